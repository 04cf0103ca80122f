/*
 * Chooses where log lines go and how they look. build() turns the options into targets, opens a
 * sink for each and adds the level and formatter, but registers nothing; install() then hands the
 * opened sinks to the logging facade. A target whose file failed to open stays in the list with a
 * null sink. Default paths come from the environment, with the user database as a fallback for the
 * home folder.
 */
#include "shared_shell/component/log_builder.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string_view>

#include <spdlog/details/log_msg.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "shared/utils/files.h"

namespace nivra::shared_shell {

namespace {

constexpr std::string_view product_folder = "Nivra";
constexpr std::string_view log_extension = ".log";

// Without both limits the facility keeps a single file that grows without bound.
constexpr std::optional<FileRotation> facility_default_rotation = std::nullopt;

// An empty HOME counts as unset. The user database is asked next, and "/" is the last resort, so
// the result is never empty on the fallback paths.
std::string home_folder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    std::array<char, 4096> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    // The lookup returns 0 even when the user has no entry, so the found pointer needs its own
    // check. The entry's strings lie in the local buffer and are copied into the returned string.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return "/";
}

std::string state_home() {
    // The XDG rules ignore a relative value.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/') {
        return state;
    }
    return files::join_path(home_folder(), ".local/state");
}

std::string with_log_extension(std::string_view name) {
    std::string result(name);
    // "app" becomes "app.log" and "app.log" stays as it is. The comparison is case-sensitive, so
    // "app.LOG" becomes "app.LOG.log".
    if (!name.ends_with(log_extension)) {
        result += log_extension;
    }
    return result;
}

// Leaves the sink empty; build() opens it once all targets are known.
LogTarget file_target(std::string folder, std::string_view name,
                      std::optional<FileRotation> rotation) {
    LogTarget target;
    target.kind = LogTarget::Kind::file;
    target.folder = std::move(folder);
    target.file_name = with_log_extension(name);
    target.rotation = rotation;
    return target;
}

std::shared_ptr<spdlog::sinks::sink> open_sink(const LogTarget& target) {
    if (target.kind == LogTarget::Kind::console) {
        return std::make_shared<spdlog::sinks::stdout_sink_mt>();
    }
    try {
        if (target.rotation) {
            return std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
                target.path(), static_cast<std::size_t>(target.rotation->max_file_size),
                target.rotation->files);
        }
        return std::make_shared<spdlog::sinks::basic_file_sink_mt>(target.path());
    } catch (const spdlog::spdlog_ex& error) {
        // Goes to standard error because the logging sinks are not installed yet at this point.
        std::cerr << "Unable to open log file '" << target.path() << "': " << error.what() << '\n';
        return nullptr;
    }
}

std::string_view level_name(spdlog::level::level_enum level) {
    switch (level) {
        case spdlog::level::trace:
            return "TRACE";
        case spdlog::level::debug:
            return "DEBUG";
        case spdlog::level::info:
            return "INFO";
        case spdlog::level::warn:
            return "WARN";
        case spdlog::level::err:
        // Critical shares the name ERROR, as the line format has no separate word for it.
        case spdlog::level::critical:
            return "ERROR";
        default:
            return "OFF";
    }
}

class LineFormatter final : public spdlog::formatter {
  public:
    void format(const spdlog::details::log_msg& msg, spdlog::memory_buf_t& dest) override {
        log_builder::format_line(dest, msg);
    }
    // The formatter has no state, so a new object serves as a full copy.
    std::unique_ptr<spdlog::formatter> clone() const override {
        return std::make_unique<LineFormatter>();
    }
};

}  // namespace

std::string LogTarget::path() const {
    return files::join_path(folder, file_name);
}

void LogPlugin::install() const {
    for (const auto& target : targets) {
        if (!target.sink) {
            continue;
        }
        // A sink takes ownership of its formatter, hence one clone per target; the plugin keeps
        // the original.
        target.sink->set_formatter(formatter->clone());
        logging::add_sink(target.sink);
    }
    logging::set_max_level(level);
}

namespace log_builder {

std::string log_folder() {
    return files::join_path(files::join_path(state_home(), product_folder), "logs");
}

LogPlugin build(const LogOptions& options) {
    LogPlugin plugin;
    if (options.console) {
        // A default LogTarget is already the console one.
        plugin.targets.push_back(LogTarget{});
    }
    if (options.file) {
        auto rotation = facility_default_rotation;
        // Both limits are needed. A size without a count, or a count without a size, leaves the
        // file unrotated.
        if (options.max_file_size && options.rotation) {
            rotation = FileRotation{*options.max_file_size, *options.rotation};
        }
        const std::string_view file = *options.file;
        const auto folder = files::parent_str(file);
        // A name with a folder, such as "/tmp/app", gives app.log in /tmp; a bare "app" gives
        // app.log in the application's log folder.
        if (folder && !folder->empty()) {
            const auto name = files::file_name_str(file);
            plugin.targets.push_back(
                file_target(std::string(*folder), name.value_or(default_file_name), rotation));
        } else {
            plugin.targets.push_back(
                file_target(log_folder(), file.empty() ? default_file_name : file, rotation));
        }
    } else if (!options.console) {
        // Reached when neither a file nor the console was asked for, so the plugin has at least
        // one target in every case.
        plugin.targets.push_back(
            file_target(log_folder(), default_file_name, facility_default_rotation));
    }
    for (auto& target : plugin.targets) {
        target.sink = open_sink(target);
    }
    plugin.level = options.level;
    plugin.formatter = line_formatter();
    return plugin;
}

void format_line(spdlog::memory_buf_t& out, const spdlog::details::log_msg& record) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    std::array<char, 32> stamp{};
    // strftime returns the length without the terminator, so exactly the visible characters are
    // appended.
    const auto length = std::strftime(stamp.data(), stamp.size(), "%Y-%m-%d %H:%M:%S", &local);
    out.append(stamp.data(), stamp.data() + length);
    // Padding keeps the messages aligned: "INFO" is followed by two blanks and "ERROR" by one.
    fmt::format_to(std::back_inserter(out), " {:<5} ", level_name(record.level));
    out.append(record.payload.begin(), record.payload.end());
    out.push_back('\n');
}

std::unique_ptr<spdlog::formatter> line_formatter() {
    return std::make_unique<LineFormatter>();
}

}  // namespace log_builder
}  // namespace nivra::shared_shell
