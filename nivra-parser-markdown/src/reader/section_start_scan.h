#pragma once

// Where the section of a heading starts: at the beginning of the heading's line, counted the
// way the import's section offsets count it. The CommonMark reader numbers lines ending in LF,
// CR or CR LF; a section starts just after the last line feed before its heading's line (a
// line after a lone carriage return therefore starts where the line feed before it left off).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nivra::markdown {

class SectionStartScan {
  public:
    explicit SectionStartScan(std::string_view text) noexcept;

    // For a 1-based line number: the offset just after the last line feed before the line's
    // first byte, or 0 when there is none. Headings come in document order, so the scan only
    // moves forward and reads the text once; an earlier line starts it over.
    std::uint64_t of_line(int line) noexcept;

  private:
    // Moves to the start of the next line; false at the end of the text.
    bool next_line() noexcept;

    std::string_view text_;
    // Without carriage returns every line ends in a line feed, found by one library search.
    bool has_carriage_returns_;
    int line_ = 1;
    // The first byte of `line_`, and the offset after the last line feed before it.
    std::size_t line_start_ = 0;
    std::size_t after_line_feed_ = 0;
};

}  // namespace nivra::markdown
