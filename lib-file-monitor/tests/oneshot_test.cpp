/*
 * Checks the single-value channel from both ends: a sent value reaches the receiver across
 * threads, and either end gets an error instead of hanging once the other is destroyed.
 */
#include "file_monitor/channel/oneshot.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace nivra::file_monitor {
namespace {

TEST(Oneshot, ValueReachesAWaitingReceiver) {
    auto [sender, receiver] = oneshot::channel<std::string>();
    std::thread replier(
        [sender = std::move(sender)]() mutable { EXPECT_TRUE(sender.send("answer").has_value()); });
    const auto received = receiver.recv();
    // Joined before the assertions, since an early return with a joinable thread would end the
    // program.
    replier.join();
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(*received, "answer");
}

TEST(Oneshot, EachEndLearnsThatTheOtherIsGone) {
    {
        auto [sender, receiver] = oneshot::channel<int>();
        // The thread owns the sender and destroys it unused, so after the join no value can come.
        std::thread dropper([sender = std::move(sender)] {});
        dropper.join();
        EXPECT_FALSE(receiver.recv().has_value());
    }
    {
        auto [sender, receiver] = oneshot::channel<int>();
        { auto gone = std::move(receiver); }
        const auto sent = sender.send(1);
        ASSERT_FALSE(sent.has_value());
        EXPECT_EQ(sent.error().to_string(), "sending on a disconnected channel");
    }
}

}  // namespace
}  // namespace nivra::file_monitor
