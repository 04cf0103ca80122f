/*
 * Writes a document as an indented tree for reading, with one output line per node and four blanks
 * per level. DisplayWriter appends straight to the caller's string: write_document puts out a
 * header, then metadata and children one level deeper, and write_nodes and write_container call
 * each other down the tree. The depth is passed as an argument and serves both as the indent and
 * as the limit on recursion. Texts are written without escaping, so a quote or line end inside
 * them appears as it is.
 */
#include "content/dump/display_text.h"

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

namespace nivra {
namespace {

// Counted in code points. Values in one metadata group line up unless a key is longer than this.
constexpr std::size_t kKeyWidth = 20;

// Each value is led by a blank and, except for strings, by a word for its type, so the integer 3
// (Integer 3) and the string 3 ("3") can be told apart. Absent attributes add nothing.
void append_display_attributes(const ElementAttributes& attributes, std::string& out) {
    if (!attributes) {
        return;
    }
    for (const Value& value : *attributes) {
        out += ' ';
        std::visit(Overloaded{
                       [&](bool flag) { out += flag ? "Boolean true" : "Boolean false"; },
                       [&](BulletStyle style) {
                           out += "Bullet ";
                           out += bullet_style::text(style);
                       },
                       [&](const ColorValue& color) {
                           if (const auto name = color.name()) {
                               out += "Color-Name ";
                               out += color_name::name(*name);
                           } else {
                               out += "Color ";
                               out += color.custom().text;
                           }
                       },
                       [&](const Box<DocumentLink>& link) {
                           out += "DocLink ";
                           out += link->to_link_text();
                       },
                       [&](std::int64_t number) {
                           fmt::format_to(std::back_inserter(out), "Integer {}", number);
                       },
                       [&](const Box<value::String>& text) {
                           out += '"';
                           out += text->text;
                           out += '"';
                       },
                       [&](const Box<value::Invalid>& text) {
                           // Together with the blank added for every value, this leaves two blanks
                           // before the mark.
                           out += " [:invalid:] \"";
                           out += text->text;
                           out += '"';
                       },
                   },
                   static_cast<const Value::variant&>(value));
    }
}

class DisplayWriter {
  public:
    explicit DisplayWriter(std::string& out) : out_(out) {}

    // Also called by write_container for a nested document, whose header then sits at the same
    // depth as its sibling nodes.
    void write_document(const Document& document, std::size_t depth) {
        line(depth);
        out_ += "[Document : id: ";
        fmt::format_to(std::back_inserter(out_), "{}, name: \"{}\"]\n", document.id, document.name);
        write_metadata(document.metadata, depth + 1);
        write_nodes(document.children, depth + 1);
    }

  private:
    void line(std::size_t depth) {
        for (std::size_t i = 0; i < depth; ++i) {
            out_ += "    ";
        }
    }

    void write_metadata(const Metadata& metadata, std::size_t depth) {
        const auto entries = metadata.sorted_entries();
        // Without entries the header is left out too, so empty metadata leaves no trace in the
        // output.
        if (entries.empty()) {
            return;
        }
        line(depth);
        out_ += "[Metadata : ]\n";
        for (const auto& [key, value] : entries) {
            line(depth + 1);
            out_ += key;
            // Bytes would overcount a key with non-ASCII letters and pad it too little. "title"
            // has 5 code points, gets 15 blanks and then the 2 below, so its value starts 22
            // columns after the indent.
            const std::size_t width = dump_text::code_points(key);
            if (width < kKeyWidth) {
                out_.append(kKeyWidth - width, ' ');
            }
            out_ += "  ";
            out_ += value;
            out_ += '\n';
        }
    }

    void write_nodes(const NodeList& nodes, std::size_t depth) {
        // Runs before any child is visited and so bounds the recursion through write_container.
        // The children of the top document are at depth 1.
        dump_text::check_depth(depth);
        for (const Node& node : nodes) {
            // Containers write their own indent and line end, so they must skip the shared ones in
            // this loop.
            if (const auto* container = get_if<Container>(&node)) {
                write_container(*container, depth);
                continue;
            }
            line(depth);
            // The Container arm does nothing because those nodes were handled above, but the
            // visitor must accept every alternative to compile.
            visit(Overloaded{
                      [&](const Container&) {},
                      [&](const Content& content) { write_content(content); },
                      [&](const LineProperty& property) {
                          if (const auto* heading = get_if<Heading>(&property)) {
                              fmt::format_to(std::back_inserter(out_), "<<Heading>> level: {}",
                                             heading->level);
                          } else {
                              out_ += "<<Tagline>>";
                          }
                      },
                      [&](const LineBreak& line_break) {
                          // Writes the escapes as visible characters, so a break shows up as a
                          // line of its own like any other node.
                          out_ += line_break.carriage_return ? "\\n\\r" : "\\n";
                      },
                      [&](const Property& property) { write_property(property); },
                      [&](const PropertyTerminator&) { out_ += "<>"; },
                  },
                  node);
            out_ += '\n';
        }
    }

    void write_content(const Content& content) {
        visit(Overloaded{
                  [&](const Check& check) {
                      out_ += check.checked ? "[check: true]" : "[check: false]";
                  },
                  [&](const DividerLine&) { out_ += "[divider line]"; },
                  [&](const Html& html) {
                      out_ += "[html] \"";
                      out_ += html.text;
                      out_ += '"';
                  },
                  [&](const Box<Image>& image) {
                      out_ += "[image source: ";
                      write_debug(out_, image->source);
                      out_ += ']';
                  },
                  [&](const Text& text) {
                      out_ += '"';
                      out_ += text.text;
                      out_ += '"';
                  },
              },
              content);
    }

    // Properties and their terminators are written as they come, without being paired. The depth
    // doesn't change between them, so the enclosed nodes keep the same indent as the tag.
    void write_property(const Property& property) {
        if (const auto* element = get_if<Box<PropertyElement>>(&property)) {
            out_ += '<';
            out_ += dump_text::property_name((*element)->id);
            append_display_attributes((*element)->attributes, out_);
            out_ += '>';
        } else {
            // Whatever isn't a PropertyElement is taken to be an InvalidElement; a further
            // alternative in Property would need its own branch before this one.
            const InvalidElement& invalid = *get<Box<InvalidElement>>(property);
            out_ += "< [:invalid:] ";
            out_ += invalid.name;
            append_display_attributes(invalid.attributes, out_);
            out_ += '>';
        }
    }

    void write_container(const Container& container, std::size_t depth) {
        visit(Overloaded{
                  [&](const Box<Document>& document) { write_document(*document, depth); },
                  [&](const Box<Section>& section) {
                      line(depth);
                      fmt::format_to(std::back_inserter(out_),
                                     "[Section : id: {}, level: {}, name: \"{}\"]\n", section->id,
                                     section->level,
                                     section->name ? std::string_view(*section->name)
                                                   : std::string_view("None"));
                      // Absent metadata and metadata without entries both leave no line.
                      if (section->metadata) {
                          write_metadata(*section->metadata, depth + 1);
                      }
                      write_nodes(section->children, depth + 1);
                  },
                  [&](const Box<Block>& block) {
                      line(depth);
                      out_ += "[Block : ";
                      out_ += dump_text::block_name(block->id);
                      append_display_attributes(block->attributes, out_);
                      out_ += " ]\n";
                      write_nodes(block->children, depth + 1);
                  },
              },
              container);
    }

    // Borrowed from the caller, so the string must outlive the writer.
    std::string& out_;
};

}  // namespace

// Appends after whatever `out` already holds. If the depth check throws, the text written up to
// that point stays in `out`.
void to_display_text(const Document& document, std::string& out) {
    // The doubled hint leaves room for indents and markers. It affects allocation only, not the
    // result.
    out.reserve(out.size() + render_objects::output_size_hint(document.children) * 2);
    DisplayWriter(out).write_document(document, 0);
}

std::string to_display_text(const Document& document) {
    std::string out;
    to_display_text(document, out);
    return out;
}

}  // namespace nivra
