#include "shared/utils/console.h"

#include <iostream>
#include <string>

namespace nivra::console {

// The whole heading goes out in one write, so it is never interleaved with other output.
void print_heading(std::ostream& out, std::string_view title) {
    std::string text = "\x1b[92m──  ";
    text += title;
    text += "  ──────\x1b[0m\n\n";
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
}

void print_heading(std::string_view title) {
    print_heading(std::cout, title);
}

void print_line_break(std::ostream& out) {
    out.put('\n');
    out.flush();
}

void print_line_break() {
    print_line_break(std::cout);
}

}  // namespace nivra::console
