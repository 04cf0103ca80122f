/*
 * Checks the reader and writer variant of the poisoning lock: readers may overlap, a writer
 * changes the value, and only a writer that fails poisons it. Failures are made by throwing while
 * a guard is alive, so that unwinding ends the guard.
 */
#include "shared/components/sync/poison_shared_mutex.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace nivra {
namespace {

TEST(PoisonSharedMutex, ReadersShareAndAWriterChangesTheValue) {
    PoisonSharedMutex<int> lock(1);
    {
        auto first = lock.read();
        // Taken while the first reader is still held. With an exclusive lock the test would hang
        // here.
        auto second = lock.read();
        ASSERT_TRUE(first && second);
        EXPECT_EQ(**first + **second, 2);
    }
    {
        auto writer = lock.write();
        ASSERT_TRUE(writer);
        **writer = 5;
    }
    EXPECT_EQ(**lock.read(), 5);
}

// A failed reader can't have left the value half changed, so the lock stays usable. After a failed
// writer, reads and writes are both refused.
TEST(PoisonSharedMutex, OnlyAFailedWriterPoisons) {
    PoisonSharedMutex<int> lock(0);
    try {
        auto reader = lock.read();
        throw std::runtime_error("failed while reading");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(lock.is_poisoned());
    // The guard is a temporary that ends with this statement, so the writer below does not wait
    // for it.
    ASSERT_TRUE(lock.write().has_value());

    try {
        auto writer = lock.write("store");
        **writer = 3;
        throw std::runtime_error("failed while writing");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(lock.is_poisoned());
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto reader = lock.read("read()");
        ASSERT_FALSE(reader);
        EXPECT_EQ(reader.error().label, "read()");
        EXPECT_EQ(reader.error().to_string(), "poisoned lock: another task failed inside");
        EXPECT_FALSE(lock.write("write()").has_value());
    }
}

}  // namespace
}  // namespace nivra
