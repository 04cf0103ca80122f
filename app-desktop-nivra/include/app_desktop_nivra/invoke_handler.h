#pragma once

// The single entry point of the pages' commands. Each invocation is matched by its exact
// name against the command table, its arguments are read by key in table order, and the
// command's body runs inside the call (quick commands) or as a task on the shell's runtime.
// Every taken invocation is answered exactly once: with the body's compact JSON, or rejected
// with an argument text, a body's error value, or the internal-error text when a body throws.

#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app_desktop_nivra/controller/frontend/records.h"
#include "content/data/types/document_link.h"
#include "window_shell/app_handle.h"
#include "window_shell/invocation.h"

namespace nivra {
class EngineFactory;
class WrappedDocumentsArc;
namespace document_window {
class DocumentWindowsPort;
}
}  // namespace nivra

namespace nivra::lib {

// Where a command runs: inside the dispatch call, on the runtime's workers, or on its
// blocking pool (file dialogs and network posts).
enum class Run { sync, worker, blocking };

enum class ArgKind {
    text,
    u64,
    texts,
    current_document,
    document_link,
    submit_feedback,
    submit_user_settings,
    // Shared states, found by type; they read no JSON value.
    engine,
    documents,
    document_windows,
};

struct Argument {
    std::string_view key;
    ArgKind kind;
};

using ArgValue = std::variant<std::string, std::uint64_t, std::vector<std::string>,
                              controller::frontend::records::CurrentDocument, DocumentLink,
                              controller::frontend::records::SubmitFeedback,
                              controller::frontend::records::SubmitUserSettings>;

// A body's answer: compact JSON text, or the value the call is rejected with.
using CommandResult = std::expected<std::string, nlohmann::json>;

// The arguments of one call, read and checked; a body asks for them by key.
class CommandCall {
  public:
    CommandCall(std::string_view name, shell::AppHandle app, std::string label)
        : name_(name), app_(std::move(app)), label_(std::move(label)) {}

    std::string_view name() const { return name_; }
    const shell::AppHandle& app() const { return app_; }
    // The label of the calling window.
    const std::string& label() const { return label_; }

    const std::string& text(std::string_view key) const;
    std::uint64_t u64(std::string_view key) const;
    const std::vector<std::string>& texts(std::string_view key) const;
    template <typename Record>
    const Record& record(std::string_view key) const {
        return std::get<Record>(value(key));
    }

    const EngineFactory& engine() const { return *engine_; }
    const WrappedDocumentsArc& documents() const { return *documents_; }
    document_window::DocumentWindowsPort& document_windows() const { return *windows_; }

  private:
    friend class ArgumentReader;
    const ArgValue& value(std::string_view key) const;

    std::string_view name_;
    shell::AppHandle app_;
    std::string label_;
    std::vector<std::pair<std::string_view, ArgValue>> values_;
    std::shared_ptr<EngineFactory> engine_;
    std::shared_ptr<WrappedDocumentsArc> documents_;
    std::shared_ptr<document_window::DocumentWindowsPort> windows_;
};

using Body = CommandResult (*)(const CommandCall& call);

struct Command {
    std::string_view name;
    Run run;
    std::vector<Argument> arguments;
    // None until the command's body exists: the call is then rejected with the internal
    // error text.
    Body body = nullptr;
};

// The program's 35 commands, built once.
const std::vector<Command>& command_table();

// Takes the invocation when its name is in the table (and answers it, now or from a task)
// and gives true; false for any other name.
bool dispatch(shell::Invocation& invocation, const std::vector<Command>& table);

// `dispatch` over the program's table; the shell's invoke handler.
bool invoke_handler(shell::Invocation& invocation);

}  // namespace nivra::lib
