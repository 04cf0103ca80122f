/*
 * Writes what the command line asked to see: the version line, an invalid argument, the help and
 * the app information, in that order. print_usage picks the sections from the options and passes
 * one Printer through them, which carries the stream and the colour choice. When no section
 * applies, nothing is written and the stream is just flushed.
 */
#include <array>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "app_desktop_nivra/options.h"
#include "console_colour.h"
#include "shared/utils/console.h"

namespace nivra::lib {

namespace {

using console_colour::Colour;

constexpr std::string_view program_name = "nivra";

struct OptionLine {
    std::string_view long_form;
    std::string_view short_form;
    std::string_view description;
};

// The help shows neither the other log-file spellings nor the console and show-private
// options.
constexpr std::array option_lines{
    OptionLine{"--help", "-h", "Shows this help message."},
    OptionLine{"--app-info", "-a", "Show app information."},
    OptionLine{"--debug", "-d", "Enables debug mode."},
    OptionLine{"--metrics", "-m", "Enables metrics."},
    OptionLine{"--trace", "-t", "Trace internal calls."},
    OptionLine{"--version", "-v", "Shows the application version."},
};

// Chains plain and coloured pieces on one stream. It holds a reference, so the stream must outlive
// it.
class Printer {
  public:
    Printer(std::ostream& out, bool colour_on) : out_(out), colour_on_(colour_on) {}

    Printer& text(std::string_view text) {
        out_ << text;
        return *this;
    }
    Printer& paint(Colour colour, std::string_view text) {
        // The colour choice goes along with each piece, so callers use the same chain with colour
        // on or off.
        console_colour::write(out_, colour, text, colour_on_);
        return *this;
    }
    Printer& line_break() {
        out_ << '\n';
        return *this;
    }
    // For the heading helper, which writes to a stream itself and not through the Printer.
    std::ostream& stream() { return out_; }

  private:
    std::ostream& out_;
    bool colour_on_;
};

void print_help(Printer& print) {
    print.text("Usage: ")
        .paint(Colour::bright_yellow, program_name)
        .text(" ")
        .paint(Colour::bright_magenta, "<file>")
        .line_break()
        .line_break();
    print.text("Options:").line_break().line_break();
    for (const auto& line : option_lines) {
        print.text("  ")
            .paint(Colour::bright_yellow, fmt::format("{:<14}", line.long_form))
            .paint(Colour::bright_black, "|")
            .text("  ")
            .paint(Colour::bright_yellow, fmt::format("{:<2}", line.short_form))
            .text("    ")
            .text(line.description)
            .line_break();
    }
    print.line_break();
    print.text("  ")
        .paint(Colour::bright_yellow, "--log")
        .text(" ")
        .paint(Colour::bright_magenta, "<file>")
        .text("      Specifies a log file.")
        .line_break()
        .line_break();
}

// The rows are printed for app_info or debug; the document section needs debug.
void print_app_info(Printer& print, const AppInfo& info, const Options& options) {
    console::print_heading(print.stream(), info.name);
    const std::array<std::pair<std::string_view, std::string_view>, 5> rows{{
        {"Application", info.name},
        {"Version", info.version},
        {"Created", info.created},
        {"Updated", info.build_date},
        {"Build Number", info.build_number},
    }};
    for (const auto& [label, value] : rows) {
        print.text(fmt::format("  {:<14}", label)).paint(Colour::bright_yellow, value).line_break();
    }
    print.line_break();
    if (!options.debug) {
        return;
    }
    console::print_heading(print.stream(), "Document");
    // An empty list still gets one line, so the heading never stands alone.
    if (options.documents.empty()) {
        print.text("  Document:     ").paint(Colour::bright_yellow, "[None]").line_break();
    }
    for (const auto& document : options.documents) {
        // The label with its spaces is 16 characters wide, the same as the two spaces and 14-wide
        // label of the rows above, so the values line up.
        print.text("  Document:     ").paint(Colour::bright_yellow, document).line_break();
    }
    print.line_break();
}

}  // namespace

void print_usage(const AppInfo& info, const Options& options, std::ostream& out) {
    Printer print(out, console_colour::enabled());
    if (options.version) {
        print.text(info.name).text(" ").text(info.version).line_break();
    }
    // Debug alone prints just the blank line here, which sets off the information below.
    if (options.help || options.debug || options.invalid_argument) {
        print.line_break();
        if (options.invalid_argument) {
            print.text("Invalid argument: ")
                .paint(Colour::bright_red, *options.invalid_argument)
                .line_break()
                .line_break();
        }
        if (options.help) {
            print_help(print);
        }
    }
    // Debug implies the app information, even if --app-info was not given.
    if (options.app_info || options.debug) {
        print_app_info(print, info, options);
    }
    // The caller may go on to start the shell or return an exit code, so the text is pushed out
    // now.
    out.flush();
}

}  // namespace nivra::lib
