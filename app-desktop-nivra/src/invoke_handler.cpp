/*
 * Looks an invocation up by name in a command table, gathers its JSON arguments and registered
 * state into a CommandCall, runs the command's body and answers through the reply. Dispatch
 * decides where this happens: on the calling thread, or in a task handed to the runtime. Arguments
 * are read before the body is looked at, so a body starts only when each entry of its argument
 * table has been filled. Bad arguments, missing state and exceptions from a body end as a
 * rejection, while an unknown name makes dispatch return false.
 */
#include "app_desktop_nivra/invoke_handler.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>

#include <fmt/format.h>

#include "app_desktop_nivra/modules/document_window/manager/document_windows_port.h"
#include "document_manager/modules/document/documents/wrapped_documents_arc.h"
#include "engine_app/configure/engine_factory.h"
#include "modules/json_record.h"
#include "shared/components/logging/logging.h"

namespace nivra::lib {

namespace {

constexpr std::string_view invoke_log_target = "app_desktop_nivra_lib";

namespace records = controller::frontend::records;
using Json = nlohmann::json;

// The arguments object, and for each of its members that holds an object the keys that
// object repeats (nlohmann keeps only the last of equal keys, so the raw text is walked).
struct RawArguments {
    Json object = Json::object();
    // The transparent comparator lets read_one search with argument.key as it is, without building
    // a string.
    std::map<std::string, std::vector<std::string>, std::less<>> duplicates;
};

// The callback sees each key before nlohmann merges equal ones. For {"form":{"a":1,"a":2}}, "form"
// arrives with one open container and becomes the member, then the second "a" arrives with two
// open and fails to insert, so duplicates["form"] is ["a"]. Text that does not parse, or is not an
// object, gives an empty object, and required keys are then reported as missing.
RawArguments parse_arguments(const std::string& text) {
    RawArguments raw;
    struct Frame {
        bool object;
        std::set<std::string> keys;
    };
    std::vector<Frame> stack;
    std::string member;
    const auto callback = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                stack.push_back(Frame{true, {}});
                break;
            case Json::parse_event_t::array_start:
                stack.push_back(Frame{false, {}});
                break;
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                if (!stack.empty()) {
                    stack.pop_back();
                }
                break;
            case Json::parse_event_t::key: {
                auto key = parsed.get<std::string>();
                // With one container open the key names an argument, and deeper keys belong to it
                // until the next such key.
                if (stack.size() == 1) {
                    member = key;
                }
                // A key event comes only inside an open object, so the stack has a top here.
                const bool repeated = !stack.back().keys.insert(key).second;
                // Repeats among the argument names themselves, or more than one object down, are
                // not recorded. A top-level array of objects also reaches depth two, but has no
                // member name, hence the test on stack[0]. A key seen three times is listed twice.
                if (repeated && stack.size() == 2 && stack[0].object && stack[1].object) {
                    raw.duplicates[member].push_back(std::move(key));
                }
                break;
            }
            default:
                break;
        }
        // Returning false would make the parser discard the value.
        return true;
    };
    // The last argument turns parse exceptions off; a failed parse gives a discarded value, which
    // is not an object.
    auto value = Json::parse(text, callback, false);
    if (value.is_object()) {
        raw.object = std::move(value);
    } else {
        // The callback may have recorded repeats before the parse failed.
        raw.duplicates.clear();
    }
    return raw;
}

// Stops at the first item that is not a string and returns its error, so a partly read list never
// gets out. An empty array is valid and gives an empty list.
std::expected<std::vector<std::string>, std::string> read_texts(const Json& value) {
    if (!value.is_array()) {
        return std::unexpected(json_record::invalid_type(value, "a sequence"));
    }
    std::vector<std::string> texts;
    texts.reserve(value.size());
    for (const auto& item : value) {
        auto text = json_record::read_string(item);
        if (!text) {
            return std::unexpected(text.error());
        }
        texts.push_back(std::move(*text));
    }
    return texts;
}

template <typename T>
std::expected<ArgValue, std::string> as_value(std::expected<T, std::string> read) {
    if (!read) {
        return std::unexpected(std::move(read.error()));
    }
    return ArgValue(std::move(*read));
}

// Duplicates matter only to the record readers. State kinds have no JSON form and are settled by
// read_one beforehand, so reaching the throw means a kind was added without a reader.
std::expected<ArgValue, std::string> read_value(ArgKind kind, const Json& value,
                                                std::span<const std::string> duplicates) {
    switch (kind) {
        case ArgKind::text:
            return as_value(json_record::read_string(value));
        case ArgKind::u64:
            return as_value(json_record::read_u64(value));
        case ArgKind::texts:
            return as_value(read_texts(value));
        case ArgKind::current_document:
            return as_value(records::read_current_document(value, duplicates));
        case ArgKind::document_link:
            return as_value(records::read_document_link(value, duplicates));
        case ArgKind::submit_feedback:
            return as_value(records::read_submit_feedback(value, duplicates));
        case ArgKind::submit_user_settings:
            return as_value(records::read_submit_user_settings(value, duplicates));
        default:
            break;
    }
    throw std::logic_error("not a JSON argument kind");
}

std::string not_registered(std::string_view key, std::string_view command) {
    return fmt::format("state `{}` of command `{}` is not registered", key, command);
}

// Runs one taken command and answers it once.
void run_command(const Command& command, shell::Invocation invocation);

}  // namespace

// Reads a call's arguments in table order; the first failure is the rejection text.
class ArgumentReader {
  public:
    static std::expected<CommandCall, std::string> read(const Command& command,
                                                        const shell::Invocation& invocation) {
        CommandCall call(command.name, shell::AppHandle(invocation.shell()), invocation.label());
        const auto raw = parse_arguments(invocation.arguments());
        for (const auto& argument : command.arguments) {
            if (auto error = read_one(call, command, argument, raw)) {
                return std::unexpected(std::move(*error));
            }
        }
        return call;
    }

  private:
    // An empty optional means success here and in read_one; a string is the rejection text.
    template <typename T>
    static std::optional<std::string> state(const CommandCall& call, std::string_view key,
                                            std::shared_ptr<T>& target) {
        target = call.app().state<T>();
        if (!target) {
            return not_registered(key, call.name());
        }
        return std::nullopt;
    }

    static std::optional<std::string> read_one(CommandCall& call, const Command& command,
                                               const Argument& argument, const RawArguments& raw) {
        // State kinds never look at the JSON, and their key serves only to name them in the error.
        switch (argument.kind) {
            case ArgKind::engine:
                return state(call, argument.key, call.engine_);
            case ArgKind::documents:
                return state(call, argument.key, call.documents_);
            case ArgKind::document_windows:
                return state(call, argument.key, call.windows_);
            default:
                break;
        }
        const auto invalid = [&](std::string_view reason) {
            return fmt::format("invalid args `{}` for command `{}`: {}", argument.key, command.name,
                               reason);
        };
        const auto found = raw.object.find(std::string(argument.key));
        // Only an absent key is reported here; a key holding null is found and left to the reader
        // of its kind.
        if (found == raw.object.end()) {
            return invalid(
                fmt::format("command {} missing required key {}", command.name, argument.key));
        }
        // Stays empty when nothing was repeated, and otherwise views the list inside raw, which
        // outlives this call.
        std::span<const std::string> duplicates;
        if (const auto repeated = raw.duplicates.find(argument.key);
            repeated != raw.duplicates.end()) {
            duplicates = repeated->second;
        }
        auto value = read_value(argument.kind, *found, duplicates);
        if (!value) {
            return invalid(value.error());
        }
        call.values_.emplace_back(argument.key, std::move(*value));
        return std::nullopt;
    }
};

// Asking for a key outside the command's argument table is a programming error. The exception is
// caught in run_body and becomes the internal error reply.
const ArgValue& CommandCall::value(std::string_view key) const {
    const auto found = std::find_if(values_.begin(), values_.end(),
                                    [&](const auto& entry) { return entry.first == key; });
    if (found == values_.end()) {
        throw std::logic_error(fmt::format("command {} has no argument {}", name_, key));
    }
    return found->second;
}

// std::get throws if the argument was read as another kind, so each accessor must match the kind
// in the table; run_body catches that too.
const std::string& CommandCall::text(std::string_view key) const {
    return std::get<std::string>(value(key));
}

std::uint64_t CommandCall::u64(std::string_view key) const {
    return std::get<std::uint64_t>(value(key));
}

const std::vector<std::string>& CommandCall::texts(std::string_view key) const {
    return std::get<std::vector<std::string>>(value(key));
}

namespace {

// Argument errors reach the caller in full, while an exception's text goes only to the log and the
// caller gets the general internal error text.
CommandResult run_body(const Command& command, const shell::Invocation& invocation) {
    if (!invocation.shell()) {
        logging::error(invoke_log_target, "command {} was invoked outside a shell", command.name);
        return std::unexpected(Json(shell::internal_error_text));
    }
    auto call = ArgumentReader::read(command, invocation);
    if (!call) {
        return std::unexpected(Json(std::move(call.error())));
    }
    // Tested after the arguments, so a call with bad arguments gets the argument error even when
    // the command has no body.
    if (command.body == nullptr) {
        logging::error(invoke_log_target, "command {} has no handler yet", command.name);
        return std::unexpected(Json(shell::internal_error_text));
    }
    try {
        return command.body(*call);
    } catch (const std::exception& error) {
        logging::error(invoke_log_target, "command {} failed: {}", command.name, error.what());
    } catch (...) {
        logging::error(invoke_log_target, "command {} failed", command.name);
    }
    return std::unexpected(Json(shell::internal_error_text));
}

void run_command(const Command& command, shell::Invocation invocation) {
    // Taken out first because the invocation is given up before the answer is sent.
    auto reply = std::move(invocation.reply());
    auto result = run_body(command, invocation);
    // The shell is let go before the answer, so that the last share of it is never dropped
    // on a task's thread after the caller has moved on.
    { [[maybe_unused]] auto released = std::move(invocation); }
    if (result) {
        reply.resolve(*result);
    } else {
        reply.reject(result.error());
    }
}

}  // namespace

// When false is returned the invocation is untouched and the caller still has to answer it; when
// true it has been moved from. Tasks keep a reference to their table entry, so the table must
// outlive them.
bool dispatch(shell::Invocation& invocation, const std::vector<Command>& table) {
    const auto found = std::find_if(table.begin(), table.end(), [&](const Command& command) {
        return command.name == invocation.name();
    });
    if (found == table.end()) {
        return false;
    }
    const Command& command = *found;
    // Without a shell there is no runtime to spawn on, so the call runs here and run_body rejects
    // it.
    if (command.run == Run::sync || !invocation.shell()) {
        run_command(command, std::move(invocation));
        return true;
    }
    // Fetched before the invocation moves into the task, since shell() cannot be relied on after
    // the move.
    auto& runtime = invocation.shell()->runtime();
    auto task = [&command, taken = std::move(invocation)]() mutable {
        run_command(command, std::move(taken));
    };
    if (command.run == Run::blocking) {
        runtime.spawn_blocking(std::move(task));
    } else {
        runtime.spawn(std::move(task));
    }
    return true;
}

bool invoke_handler(shell::Invocation& invocation) {
    return dispatch(invocation, command_table());
}

}  // namespace nivra::lib
