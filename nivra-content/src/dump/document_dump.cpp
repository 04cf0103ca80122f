/*
 * Renders a document as a markup-like dump in which closing tags carry notes naming the tag and
 * line they close. DumpBuilder works in two passes: dump_document walks the tree and records lines
 * as ranges of two text buffers, then write() adds indents, aligns the notes and copies everything
 * out. Content gathers on one pending line until a break, a tag or a row ends it. The pending
 * line, the depth and the stack of open properties are shared by all levels of the walk, so a
 * nested list can affect what its parent has open.
 */
#include "content/dump/document_dump.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "content/data/types.h"
#include "content/render_objects/output_size.h"
#include "element_names.h"
#include "shared/utils/overloaded.h"
#include "shared/utils/strings.h"
#include "shared/utils/utf8.h"

namespace nivra::document_dump {
namespace {

// An annotation starts at this character when the line leaves room for it.
constexpr std::size_t kAnnotationColumn = 44;
// Lines up to 41 characters are padded to the column and keep at least 3 blanks before the note;
// longer ones get 2 blanks. This must not exceed kAnnotationColumn, or the unsigned subtraction in
// write() would wrap around.
constexpr std::size_t kLongestPaddedLine = 41;

// A line's text and annotation are ranges of the builder's two text buffers, so that building
// the lines costs no allocation per line.
struct DumpLine {
    // Offsets and not views, as the buffers may reallocate while later lines are appended.
    std::size_t text_begin = 0;
    std::size_t text_end = 0;
    std::size_t note_begin = 0;
    std::size_t note_end = 0;
    bool annotated = false;
    // The indent level when the line began; later changes to the builder's depth don't move it.
    std::size_t depth = 0;
};

struct OpenProperty {
    std::string name;
    // Number of the opening tag's line, from 1, counted within this dump and not from the start of
    // the output string.
    std::size_t line;
};

// Decoding moves `pos` past a whole character, so the test never sees the single bytes of a
// multi-byte one.
bool has_white_space(std::string_view text) noexcept {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (strings::is_white_space(utf8::decode(text, pos))) {
            return true;
        }
    }
    return false;
}

// One blank and the value's form for every attribute.
void append_attributes(const ElementAttributes& attributes, std::string& out) {
    if (!attributes) {
        return;
    }
    for (const Value& value : *attributes) {
        out += ' ';
        if (const auto* string = std::get_if<Box<value::String>>(&value)) {
            const std::string& text = (*string)->text;
            // Quotes are added only where blanks would make the value look like several: a b is
            // quoted, ab stays bare. An empty string leaves just the blank before it.
            if (has_white_space(text)) {
                out += '"';
                out += text;
                out += '"';
            } else {
                out += text;
            }
        } else if (const auto* invalid = std::get_if<Box<value::Invalid>>(&value)) {
            out += "\u26A0\"";
            out += (*invalid)->text;
            out += '"';
        } else {
            // The empty prefix writes a custom colour without "#".
            value.append_text("", out);
        }
    }
}

class DumpBuilder {
  public:
    explicit DumpBuilder(std::size_t size_hint) {
        texts_.reserve(size_hint);
        lines_.reserve(size_hint / 8);
    }

    void dump_document(const Document& document) {
        dump_metadata(document.metadata);
        dump_nodes(document.children, 0);
        // The last line may have no LineBreak after it and would be lost without this.
        flush_pending();
    }

    void write(std::string& out) const {
        for (const DumpLine& line : lines_) {
            // Taken before the indent, so that the width used for aligning the note includes it.
            const std::size_t start = out.size();
            for (std::size_t i = 0; i < line.depth; ++i) {
                out += "    ";
            }
            out.append(texts_, line.text_begin, line.text_end - line.text_begin);
            if (line.annotated) {
                const std::size_t width =
                    dump_text::code_points(std::string_view(out).substr(start));
                if (width <= kLongestPaddedLine) {
                    out.append(kAnnotationColumn - width, ' ');
                } else {
                    out += "  ";
                }
                out += "\u2190 ";
                out.append(notes_, line.note_begin, line.note_end - line.note_begin);
            }
            out += '\n';
        }
    }

  private:
    void flush_pending() {
        if (pending_) {
            pending_->text_end = texts_.size();
            lines_.push_back(*pending_);
            pending_.reset();
        }
    }

    // Starts a finished line at the current depth; its text is what is appended to `texts_`
    // until `end_line`.
    std::string& begin_line() {
        // The pending range ends wherever texts_ ends when it is flushed, so flushing later would
        // pull the new line's text into it and also put the two lines in the wrong order.
        flush_pending();
        lines_.push_back(DumpLine{texts_.size(), texts_.size(), 0, 0, false, depth_});
        return texts_;
    }

    // Ends the line begun last and answers its number.
    std::size_t end_line() {
        lines_.back().text_end = texts_.size();
        // The size after the push is the line's number counted from 1, which is what the (L…)
        // notes quote.
        return lines_.size();
    }

    // The annotation of the line ended last is what is appended to `notes_` until
    // `end_note`.
    std::string& begin_note() {
        lines_.back().note_begin = notes_.size();
        lines_.back().annotated = true;
        return notes_;
    }
    void end_note() { lines_.back().note_end = notes_.size(); }

    std::size_t add_line(std::string_view text) {
        begin_line() += text;
        return end_line();
    }

    void add_closing_line(std::string_view text, std::string_view name, std::size_t opened) {
        add_line(text);
        fmt::format_to(std::back_inserter(begin_note()), "closes <{}> (L{})", name, opened);
        end_note();
    }

    std::size_t add_element_line(std::string_view name, const ElementAttributes& attributes) {
        std::string& text = begin_line();
        text += '<';
        text += name;
        append_attributes(attributes, text);
        text += '>';
        return end_line();
    }

    // The pending line's text: everything appended to `texts_` while the line is pending.
    std::string& pending_text() {
        if (!pending_) {
            pending_ = DumpLine{texts_.size(), texts_.size(), 0, 0, false, depth_};
        }
        return texts_;
    }

    void lower_depth() {
        // The depth is unsigned; a step below 0 would wrap to a huge indent.
        if (depth_ > 0) {
            --depth_;
        }
    }

    void dump_metadata(const Metadata& metadata) {
        const auto entries = metadata.sorted_entries();
        if (entries.empty()) {
            return;
        }
        const std::size_t opened = add_line("<metadata>");
        ++depth_;
        for (const auto& [key, value] : entries) {
            fmt::format_to(std::back_inserter(begin_line()), "{} = {}", key, value);
            end_line();
        }
        lower_depth();
        add_closing_line("<>", "metadata", opened);
    }

    void dump_content(const Content& content) {
        // From a line property up to the next LineBreak, text is written bare behind the "#" or
        // "@" mark. Other content keeps its markup even there.
        if (in_line_property_) {
            if (const auto* text = get_if<Text>(&content)) {
                pending_text() += text->text;
                return;
            }
        }
        std::string& line = pending_text();
        visit(Overloaded{
                  [&](const Check& check) { line += check.checked ? "<x true>" : "<x false>"; },
                  [&](const DividerLine&) { line += "<--->"; },
                  [&](const Html& html) {
                      line += "[html \"";
                      line += html.text;
                      line += "\"]";
                  },
                  [&](const Box<Image>& image) {
                      line += "<image ";
                      write_debug(line, image->source);
                      line += '>';
                  },
                  [&](const Text& text) {
                      line += '"';
                      line += text.text;
                      line += '"';
                  },
              },
              content);
    }

    void dump_line_property(const LineProperty& property) {
        // A heading or tagline starts a line of its own, even when no break came before it.
        flush_pending();
        in_line_property_ = true;
        std::string& line = pending_text();
        if (const auto* heading = get_if<Heading>(&property)) {
            // Level 0 gives "#" and level 2 gives "###".
            line.append(static_cast<std::size_t>(heading->level) + 1, '#');
            line += ' ';
        } else {
            line += "@ ";
        }
    }

    void open_property(const Property& property) {
        std::string name;
        std::size_t line = 0;
        if (const auto* element = get_if<Box<PropertyElement>>(&property)) {
            name = dump_text::property_name((*element)->id);
            line = add_element_line(name, (*element)->attributes);
        } else {
            const InvalidElement& invalid = *get<Box<InvalidElement>>(property);
            name = invalid.name;
            line = add_element_line(name, invalid.attributes);
            begin_note() += "\u26A0 invalid element - markup dropped, content kept";
            end_note();
        }
        // Invalid elements are pushed as well, so that their terminator finds a partner and isn't
        // reported as stray.
        property_stack_.push_back(OpenProperty{std::move(name), line});
        ++depth_;
    }

    void close_property() {
        // The stack is shared by all nesting levels, so a terminator inside a block can close a
        // property opened outside it. Only an entirely empty stack makes it stray.
        if (property_stack_.empty()) {
            add_line("<>");
            begin_note() += "\u26A0 closes NOTHING - stray terminator";
            end_note();
            return;
        }
        OpenProperty open = std::move(property_stack_.back());
        property_stack_.pop_back();
        // Lowered before the line is added, so that a "<>" in the same list lines up with its
        // opening tag.
        lower_depth();
        add_closing_line("<>", open.name, open.line);
    }

    // `nesting` counts containers only and guards the recursion. It is kept apart from depth_,
    // which open properties also raise and sections don't.
    void dump_nodes(const NodeList& nodes, std::size_t nesting) {
        dump_text::check_depth(nesting);
        // Properties opened by outer lists lie below this mark and stay open when this list ends.
        const std::size_t open_at_start = property_stack_.size();
        for (const Node& node : nodes) {
            visit(Overloaded{
                      [&](const Container& container) { dump_container(container, nesting); },
                      [&](const Content& content) { dump_content(content); },
                      [&](const LineProperty& property) { dump_line_property(property); },
                      [&](const LineBreak&) {
                          in_line_property_ = false;
                          flush_pending();
                      },
                      [&](const Property& property) { open_property(property); },
                      [&](const PropertyTerminator&) { close_property(); },
                  },
                  node);
        }
        // Closes what this list left open, innermost first. Each gets an empty line that carries
        // only the note; at depth 0 that note follows 44 blanks. If terminators here closed outer
        // properties, the stack may already be below the mark and nothing is left to do.
        while (property_stack_.size() > open_at_start) {
            OpenProperty open = std::move(property_stack_.back());
            property_stack_.pop_back();
            lower_depth();
            add_line({});
            fmt::format_to(std::back_inserter(begin_note()),
                           "\u26A0 <{}> (L{}) never closed - auto-closed here", open.name,
                           open.line);
            end_note();
        }
    }

    void dump_container(const Container& container, std::size_t nesting) {
        visit(Overloaded{
                  [&](const Box<Document>& document) {
                      // A nested document gets no tag or extra indent; its metadata and children
                      // continue at the current depth.
                      dump_metadata(document->metadata);
                      dump_nodes(document->children, nesting + 1);
                  },
                  [&](const Box<Section>& section) {
                      // Flushed before the test below, so that a line still pending counts as
                      // earlier output and gets the empty line after it.
                      flush_pending();
                      if (!lines_.empty()) {
                          // One empty line between sections, always at the margin.
                          const std::size_t depth = depth_;
                          depth_ = 0;
                          add_line({});
                          depth_ = depth;
                      }
                      if (section->metadata) {
                          dump_metadata(*section->metadata);
                      }
                      dump_nodes(section->children, nesting + 1);
                  },
                  [&](const Box<Block>& block) { dump_block(*block, nesting); },
              },
              container);
    }

    void dump_block(const Block& block, std::size_t nesting) {
        switch (block.id) {
            case block_id::table_row:
            case block_id::table_heading_row:
            case block_id::bullet_entry:
                // The first flush keeps earlier content out of the row, the second keeps the next
                // row from joining it. The cells in between share one pending line, and no tag or
                // attributes are written for the row.
                flush_pending();
                dump_nodes(block.children, nesting + 1);
                flush_pending();
                return;
            case block_id::table_entry:
            case block_id::table_heading_entry:
                // A pending line means that something already stands in this row. Cells with the
                // texts a and b give "a"  <|>  "b"; an empty first cell starts no line, so the
                // second gets no separator.
                if (pending_) {
                    texts_ += "  <|>  ";
                }
                dump_nodes(block.children, nesting + 1);
                return;
            default:
                break;
        }
        const std::string_view name = dump_text::block_name(block.id);
        const std::size_t opened = add_element_line(name, block.attributes);
        ++depth_;
        dump_nodes(block.children, nesting + 1);
        lower_depth();
        add_closing_line("<>", name, opened);
    }

    std::vector<DumpLine> lines_;
    std::string texts_;
    std::string notes_;
    // While this is set, its text is the tail of texts_, so nothing else may be appended there
    // before flush_pending.
    std::optional<DumpLine> pending_;
    std::size_t depth_ = 0;
    std::vector<OpenProperty> property_stack_;
    bool in_line_property_ = false;
};

}  // namespace

// The whole dump is built before `out` is touched, so an error thrown by the depth check leaves it
// unchanged.
void render(const Document& document, std::string& out) {
    const std::size_t size_hint = render_objects::output_size_hint(document.children);
    DumpBuilder builder(size_hint);
    builder.dump_document(document);
    out.reserve(out.size() + size_hint * 2);
    builder.write(out);
}

std::string render(const Document& document) {
    std::string out;
    render(document, out);
    return out;
}

}  // namespace nivra::document_dump
