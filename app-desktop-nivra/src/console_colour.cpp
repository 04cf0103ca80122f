/*
 * Works out from the environment whether colour is wanted, and writes text between a colour's
 * escape sequence and the reset. The caller joins the two steps: write takes the decision as an
 * argument and does not call enabled.
 */
#include "console_colour.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace nivra::lib::console_colour {

namespace {

std::string_view escape(Colour colour) {
    switch (colour) {
        case Colour::bright_black:
            return "\x1b[90m";
        case Colour::bright_red:
            return "\x1b[91m";
        case Colour::bright_yellow:
            return "\x1b[93m";
        case Colour::bright_magenta:
            return "\x1b[95m";
    }
    // Reached only for a value outside the enumerators, whose text then gets the reset but no
    // colour.
    return "";
}

constexpr std::string_view reset = "\x1b[0m";

}  // namespace

bool enabled() {
    if (const char* force = std::getenv("CLICOLOR_FORCE");
        force != nullptr && std::string_view(force) != "0") {
        // Returns before NO_COLOR is looked at, so forcing wins when both are set.
        return true;
    }
    if (std::getenv("NO_COLOR") != nullptr) {
        return false;
    }
    if (const char* clicolor = std::getenv("CLICOLOR");
        clicolor != nullptr && std::string_view(clicolor) == "0") {
        return false;
    }
    return ::isatty(STDOUT_FILENO) == 1;
}

void write(std::ostream& out, Colour colour, std::string_view text, bool colour_on) {
    if (colour_on) {
        out << escape(colour) << text << reset;
    } else {
        out << text;
    }
}

}  // namespace nivra::lib::console_colour
