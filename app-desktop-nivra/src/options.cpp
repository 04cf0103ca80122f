/*
 * Turns the command line into an Options value. An argument that starts with a dash is lowered and
 * looked up as a long option first; without a match it is read as a row of single letters.
 * Arguments without a dash are collected as documents. Parsing goes on after a bad argument, which
 * is kept in invalid_argument for the caller to act on, so the flags around it still count.
 */
#include "app_desktop_nivra/options.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "shared/utils/cli.h"
#include "shared/utils/strings.h"

namespace nivra::lib {

namespace {

enum class Field {
    help,
    app_info,
    debug,
    metrics,
    trace,
    version,
    log_file,
    log_console,
    show_private
};

struct LongOption {
    std::string_view name;
    Field field;
};

// Several spellings may share a field: --log, --lf and --l reach log_file. Names must be in lower
// case, since they are compared with a lowered argument.
constexpr std::array long_options{
    LongOption{"--help", Field::help},
    LongOption{"--app-info", Field::app_info},
    LongOption{"--ai", Field::app_info},
    LongOption{"--debug", Field::debug},
    LongOption{"--metrics", Field::metrics},
    LongOption{"--trace", Field::trace},
    LongOption{"--version", Field::version},
    LongOption{"--ver", Field::version},
    LongOption{"--log-file", Field::log_file},
    LongOption{"--log", Field::log_file},
    LongOption{"--log-to", Field::log_file},
    LongOption{"--lf", Field::log_file},
    LongOption{"--l", Field::log_file},
    LongOption{"--log-console", Field::log_console},
    LongOption{"--lc", Field::log_console},
    LongOption{"--show-private", Field::show_private},
    LongOption{"--private", Field::show_private},
    LongOption{"--priv", Field::show_private},
    LongOption{"--sp", Field::show_private},
    LongOption{"--p", Field::show_private},
};

// The log file, console and show-private fields have no letter, so "-l" is invalid although "--l"
// is a known long option.
std::optional<Field> short_option(char letter) {
    switch (letter) {
        case 'h':
            return Field::help;
        case 'a':
            return Field::app_info;
        case 'd':
            return Field::debug;
        case 'm':
            return Field::metrics;
        case 't':
            return Field::trace;
        case 'v':
            return Field::version;
        default:
            return std::nullopt;
    }
}

// Sets a field that takes no value.
void set_flag(Options& options, Field field) {
    switch (field) {
        case Field::help:
            options.help = true;
            break;
        case Field::app_info:
            options.app_info = true;
            break;
        case Field::debug:
            options.debug = true;
            break;
        case Field::metrics:
            options.metrics = true;
            break;
        case Field::trace:
            options.trace = true;
            break;
        case Field::version:
            options.version = true;
            break;
        case Field::log_console:
            options.log_console = true;
            break;
        case Field::show_private:
            options.show_private = show_private_on;
            break;
        // This field needs a value, so parse_options stores it itself.
        case Field::log_file:
            break;
    }
}

// The whole name has to match, with no search by prefix: "--deb" gives nullopt.
std::optional<Field> find_long_option(std::string_view lowered) {
    const auto found = std::ranges::find(long_options, lowered, &LongOption::name);
    if (found == long_options.end()) {
        return std::nullopt;
    }
    return found->field;
}

// Letters combine ("-dt"); the first letter that is no option makes the whole argument
// invalid, but the flags of the letters before it stay set.
void parse_letters(Options& options, const std::string& argument, std::string_view lowered) {
    for (const char letter : lowered.substr(1)) {
        const auto field = short_option(letter);
        if (!field) {
            options.invalid_argument = argument;
            return;
        }
        set_flag(options, *field);
    }
}

}  // namespace

Options parse_options() {
    const auto arguments = cli::args();
    // Without this check, std::next would step past the end of an empty list. Otherwise the first
    // entry, the program's own name, is dropped.
    if (arguments.empty()) {
        return Options{};
    }
    return parse_options(std::vector<std::string>(std::next(arguments.begin()), arguments.end()));
}

// The last one wins when a log file or an invalid argument occurs twice.
Options parse_options(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto& argument = arguments[i];
        if (!argument.starts_with('-')) {
            options.documents.push_back(argument);
            continue;
        }
        // Matching ignores case, while invalid_argument keeps the spelling that was typed.
        const auto lowered = strings::to_lower(argument);
        if (lowered.starts_with("--")) {
            if (const auto field = find_long_option(lowered)) {
                if (*field != Field::log_file) {
                    set_flag(options, *field);
                } else if (i + 1 < arguments.size()) {
                    // The value is taken as it stands and the loop skips it, even if it starts
                    // with a dash: "--log -d" gives a log file named "-d" and leaves debug unset.
                    options.log_file = arguments[++i];
                } else {
                    options.invalid_argument = argument;
                }
                continue;
            }
        }
        // A lone "-" is ignored: it is neither a document nor an invalid argument.
        if (lowered.size() == 1) {
            continue;
        }
        // Unknown long options arrive here too. In "--foo" the first letter read is the second
        // dash, which is no option, so the argument is invalid before a flag is set.
        parse_letters(options, argument, lowered);
    }
    return options;
}

}  // namespace nivra::lib
