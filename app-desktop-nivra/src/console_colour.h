#pragma once

// Colour for the command-line output, by the usual switches: CLICOLOR_FORCE (set and not
// "0") turns it on, otherwise NO_COLOR turns it off, otherwise it is on when CLICOLOR is not
// "0" and standard output is a terminal.

#include <ostream>
#include <string_view>

namespace nivra::lib::console_colour {

enum class Colour { bright_black, bright_red, bright_yellow, bright_magenta };

bool enabled();

// Writes the text, wrapped in the colour's escape sequence and the reset sequence when
// `colour_on` is set.
void write(std::ostream& out, Colour colour, std::string_view text, bool colour_on);

}  // namespace nivra::lib::console_colour
