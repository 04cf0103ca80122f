#include "parser_nivra/text/text_parser.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "content/data/types/element_ids.h"
#include "parser_nivra/parser/parser_factory.h"
#include "shared/utils/utf8.h"

namespace nivra {

namespace {

// One section per line: the line inside the fixed property, or one empty text for an empty
// line.
Node line_section(std::uint64_t id, std::string line) {
    Section section;
    section.id = id;
    if (line.empty()) {
        section.children.reserve(1);
        section.children.emplace_back(Content(Box<Text>(Text{})));
    } else {
        section.children.reserve(3);
        section.children.emplace_back(Property(Box<PropertyElement>(
            PropertyElement{.id = property_id::fixed, .attributes = {}, .needs_content = false})));
        section.children.emplace_back(Content(Box<Text>(Text{std::move(line)})));
        section.children.emplace_back(PropertyTerminator{});
    }
    return Node(Container(Box<Section>(std::move(section))));
}

}  // namespace

std::unique_ptr<Parser> TextParser::create(const ParserOptions& options) {
    return parser_factory::with_layers(std::make_unique<TextParser>(), options);
}

ParsedContent TextParser::parse_chars(std::unique_ptr<CharSource> source) const {
    std::vector<Node> sections;
    std::vector<std::uint64_t> starts;
    std::uint64_t offset = 0;
    std::string line;
    for (;;) {
        std::int32_t c = source->next_char();
        while (c != -1 && c != '\n') {
            if (c < 0x80) {
                line.push_back(static_cast<char>(c));
            } else {
                utf8::append(line, static_cast<char32_t>(c));
            }
            c = source->next_char();
        }
        const bool ended_by_line_feed = c == '\n';
        starts.push_back(offset);
        offset += line.size() + (ended_by_line_feed ? 1 : 0);
        sections.push_back(line_section(sections.size(), std::move(line)));
        line = std::string();
        if (!ended_by_line_feed) {
            break;
        }
    }
    source.reset();
    ParsedContent content;
    content.children = std::move(sections);
    return std::move(content).with_offsets(
        SectionOffsets{.section_starts = std::move(starts), .hidden_spans = {}});
}

ParsedContent TextParser::parse_str(std::string_view text) const {
    return parse_chars(CharSource::from_str(text));
}

}  // namespace nivra
