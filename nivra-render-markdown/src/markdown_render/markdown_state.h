#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/data/types/bullet_style.h"

namespace nivra::markdown_render {

struct ListEntry {
    // The number of the next numbered entry; it wraps around rather than overflow.
    std::uint64_t counter = 1;
    BulletStyle style = BulletStyle::Dash;
};

// The state of one render, shared by the walks of every nested node list.
struct MarkdownState {
    // The next text written begins a new line.
    bool line_start = false;
    std::uint64_t quote_depth = 0;
    std::uint64_t code_depth = 0;
    // The indentation prefix of each open indent block.
    std::vector<std::string> indents;
    std::vector<ListEntry> lists;
    // For each open table, whether it is written as HTML.
    std::vector<bool> tables;

    // "> " per open quote, then the innermost indentation.
    void append_line_prefix(std::string& out) const {
        for (std::uint64_t i = 0; i < quote_depth; ++i) {
            out += "> ";
        }
        if (!indents.empty()) {
            out += indents.back();
        }
    }

    // Clears the line start; true when it was set.
    bool take_line_start() noexcept {
        const bool was = line_start;
        line_start = false;
        return was;
    }

    // The line prefix when the line start was set (and is now taken), else nothing.
    std::string take_prefix() {
        std::string prefix;
        if (take_line_start()) {
            append_line_prefix(prefix);
        }
        return prefix;
    }

    bool in_html_table() const noexcept { return !tables.empty() && tables.back(); }
};

}  // namespace nivra::markdown_render
