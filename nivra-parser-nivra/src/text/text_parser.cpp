#include "parser_nivra/text/text_parser.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/data/types/element_ids.h"
#include "content/data/types/node_memory.h"
#include "parser_nivra/parser/parser_factory.h"
#include "shared/utils/strings.h"
#include "shared/utils/utf8.h"

namespace nivra {

namespace {

// One section per line: the line inside the fixed property, or one empty text for an empty
// line.
Node line_section(std::uint64_t id, std::string_view line) {
    Section section;
    section.id = id;
    if (line.empty()) {
        section.children.reserve(1);
        section.children.emplace_back(Content(Text{}));
    } else {
        section.children.reserve(3);
        section.children.emplace_back(Property(Box<PropertyElement>(
            PropertyElement{.id = property_id::fixed, .attributes = {}, .needs_content = false})));
        section.children.emplace_back(Content(Text{line}));
        section.children.emplace_back(PropertyTerminator{});
    }
    return Node(Container(Box<Section>(std::move(section))));
}

// The lines of a well-formed text, each copied once into its section; the lists are sized
// from a count of the line feeds first, so that none of them grows by doubling.
ParsedContent parse_lines(std::string_view text) {
    const NodeMemoryScope node_scope;
    const std::size_t lines = strings::count_line_feeds(text) + 1;
    NodeList sections;
    sections.reserve(lines);
    std::vector<std::uint64_t> starts;
    starts.reserve(lines);
    std::size_t offset = 0;
    for (;;) {
        const std::size_t end = text.find('\n', offset);
        const std::string_view line = text.substr(
            offset, end == std::string_view::npos ? std::string_view::npos : end - offset);
        starts.push_back(offset);
        sections.push_back(line_section(sections.size(), line));
        if (end == std::string_view::npos) {
            break;
        }
        offset = end + 1;
    }
    ParsedContent content;
    content.children = std::move(sections);
    return std::move(content).with_offsets(
        SectionOffsets{.section_starts = std::move(starts), .hidden_spans = {}});
}

}  // namespace

std::unique_ptr<Parser> TextParser::create(const ParserOptions& options) {
    return parser_factory::with_layers(std::make_unique<TextParser>(), options);
}

ParsedContent TextParser::parse_chars(std::unique_ptr<CharSource> source) const {
    const std::string text = source->rest();
    source.reset();
    return parse_str(text);
}

// Offsets count the bytes of the text as a character source reads it, where each ill-formed
// sequence is one U+FFFD: the repaired text.
ParsedContent TextParser::parse_str(std::string_view text) const {
    if (const std::optional<std::string> repaired = utf8::repaired(text)) {
        return parse_lines(*repaired);
    }
    return parse_lines(text);
}

}  // namespace nivra
