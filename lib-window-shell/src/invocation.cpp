/*
 * Carries the answer to one page command back through a sink, at most once. Resolving, rejecting,
 * destroying or overwriting a reply all end in answer(), which stops the timer, logs the outcome
 * and sends the JSON envelope.
 */
#include "window_shell/invocation.h"

#include <utility>

#include "shared/components/logging/logging.h"
#include "window_shell/json_text.h"

namespace nivra::shell {

namespace {
constexpr std::string_view bridge_target = "window_shell::bridge";
}

// Kept on the heap because an atomic cannot be moved, while the reply itself must be.
struct InvokeReply::State {
    std::string command;
    std::string label;
    AnswerSink sink;
    std::atomic<bool> answered{false};
    Timer timer = Timer::start();
};

InvokeReply::InvokeReply(std::string command, std::string label, AnswerSink sink)
    : state_(std::make_unique<State>()) {
    state_->command = std::move(command);
    state_->label = std::move(label);
    state_->sink = std::move(sink);
}

InvokeReply::InvokeReply(InvokeReply&&) noexcept = default;

InvokeReply& InvokeReply::operator=(InvokeReply&& other) noexcept {
    if (this != &other) {
        // The reply being overwritten is rejected first if still open, so its caller is not left
        // waiting.
        if (state_) {
            answer(Answer{false, std::string(internal_error_text)});
        }
        state_ = std::move(other.state_);
    }
    return *this;
}

InvokeReply::~InvokeReply() {
    // A moved-from reply has no state and sends nothing.
    if (state_) {
        answer(Answer{false, std::string(internal_error_text)});
    }
}

// Text that does not parse becomes a rejection carrying the parser's message.
void InvokeReply::resolve(std::string_view json_text) {
    try {
        resolve_value(nlohmann::json::parse(json_text));
    } catch (const nlohmann::json::exception& error) {
        reject(error.what());
    }
}

void InvokeReply::resolve_value(const nlohmann::json& value) {
    answer(Answer{true, value});
}

void InvokeReply::reject(const nlohmann::json& value) {
    answer(Answer{false, value});
}

bool InvokeReply::answered() const {
    return !state_ || state_->answered.load();
}

void InvokeReply::answer(Answer answer) {
    // The exchange lets a single caller through, even across threads; later answers are ignored.
    if (!state_ || state_->answered.exchange(true)) {
        return;
    }
    state_->timer.stop();
    logging::debug(bridge_target, "invoke {} from {}: {} in {}", state_->command, state_->label,
                   answer.ok ? "ok" : "rejected", state_->timer.format_elapsed());
    if (state_->sink) {
        state_->sink(envelope_text(answer));
    }
}

std::string envelope_text(const Answer& answer) {
    return to_json_text(nlohmann::json{{"ok", answer.ok}, {"value", answer.value}});
}

}  // namespace nivra::shell
