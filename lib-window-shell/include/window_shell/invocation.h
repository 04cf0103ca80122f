// One command invoked by a page: its name, its arguments, the calling window and the one-shot
// reply. Every invocation is answered exactly once: a reply dropped unanswered rejects the
// call with the internal-error text, so a page never waits for ever.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shared/components/trace/timer.h"

namespace nivra::shell {

class Shell;

inline constexpr std::string_view internal_error_text = "An internal error occured.";

// The answer that reaches the page: {"ok": bool, "value": JSON}.
struct Answer {
    bool ok = false;
    nlohmann::json value;
};

// Delivers the finished envelope text to the page; called once, from any thread.
using AnswerSink = std::function<void(std::string envelope)>;

// Thread-safe and callable from any thread; the first answer wins, later ones are ignored.
class InvokeReply {
  public:
    InvokeReply() = default;
    InvokeReply(std::string command, std::string label, AnswerSink sink);
    InvokeReply(InvokeReply&&) noexcept;
    InvokeReply& operator=(InvokeReply&& other) noexcept;
    InvokeReply(const InvokeReply&) = delete;
    InvokeReply& operator=(const InvokeReply&) = delete;
    ~InvokeReply();

    // Resolves with a JSON text ("null" for no result). A text that is not JSON rejects the
    // call with the parser's message instead.
    void resolve(std::string_view json_text);
    void resolve_value(const nlohmann::json& value);
    void reject(const nlohmann::json& value);
    bool answered() const;

  private:
    struct State;
    void answer(Answer answer);

    std::unique_ptr<State> state_;
};

// {"ok":true,"value":…} as compact text.
std::string envelope_text(const Answer& answer);

class Invocation {
  public:
    Invocation(std::string name, std::string arguments, std::string label, InvokeReply reply,
               std::shared_ptr<Shell> shell = nullptr)
        : name_(std::move(name)),
          arguments_(std::move(arguments)),
          label_(std::move(label)),
          reply_(std::move(reply)),
          shell_(std::move(shell)) {}
    Invocation(Invocation&&) noexcept = default;
    Invocation& operator=(Invocation&&) noexcept = default;

    const std::string& name() const { return name_; }
    // The arguments object as JSON text.
    const std::string& arguments() const { return arguments_; }
    // The label of the window whose page invoked.
    const std::string& label() const { return label_; }
    InvokeReply& reply() { return reply_; }
    // The shell that received the call, from which a handler makes its application handle;
    // empty only for an invocation made outside a shell.
    const std::shared_ptr<Shell>& shell() const { return shell_; }

  private:
    std::string name_;
    std::string arguments_;
    std::string label_;
    InvokeReply reply_;
    std::shared_ptr<Shell> shell_;
};

// Takes an invocation (moving it out to answer later) and returns true, or returns false
// for a name it does not know; the shell then rejects with "Command <name> not found".
using InvokeHandler = std::function<bool(Invocation& invocation)>;

}  // namespace nivra::shell
