#pragma once

// Console output of the command-line help.

#include <ostream>
#include <string_view>

namespace nivra::console {

// ESC[92m, "──", two blanks, the title, two blanks, "──────", ESC[0m, a line break, then an
// empty line.
void print_heading(std::string_view title);
void print_heading(std::ostream& out, std::string_view title);
void print_line_break();
void print_line_break(std::ostream& out);

}  // namespace nivra::console
