#pragma once

// The documents the writer benchmarks share: a generated markup text of a given size, made
// of sections with headings, metadata, prose with properties, lists, tables and cards, and a
// tree of nested properties that take their content.
//
// A blank line comes before each section, as authors write them. It also keeps the text fair
// to cmark-gfm in the parse comparison: without one, the opening "<metadata>" line starts a
// raw HTML block that runs to the next blank line, and cmark-gfm would pass over the whole
// text as one block.

#include <cstddef>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/data/types.h"
#include "parser_nivra/parser/nivra_parser.h"

namespace nivra::bench {

inline std::string generated_markup(std::size_t bytes) {
    std::string text;
    text.reserve(bytes + 1024);
    text += "<metadata>\ntitle: Generated\nauthor: Bench\n<>\n";
    for (std::size_t i = 0; text.size() < bytes; ++i) {
        fmt::format_to(std::back_inserter(text),
                       "\n# Section {0}\n"
                       "<metadata>index: {0}<>\n"
                       "Plain words with <bold>bold<> and <link https://example.com/{0}>a "
                       "link<>, an escaped \\< and a <highlight>mark<>.\n"
                       "@ tag{1} words\n"
                       "<bullet decimal 3>first entry\n"
                       "second <italic>entry<>\n"
                       "third<>\n"
                       "<table grid>\n"
                       "<heading>Name<|>Value<>\n"
                       "alpha<|>{0}\n"
                       "<col>multi\nline<><|>2<>\n"
                       "<card red>A card with <color blue>colour<> text.<>\n"
                       "<indent 2>indented\nlines<>\n",
                       i, i % 7);
    }
    return text;
}

inline Document parsed_document(const std::string& text) {
    ParsedContent content = NivraParser(false, CommentMode::Keep).parse_str(text);
    Document document;
    document.name = "Generated";
    document.metadata = std::move(content.metadata);
    document.children = std::move(content.children);
    return document;
}

// One section holding `count` link elements without a word inside one another around one
// text: each takes its content, which is everything up to its terminator.
inline Document nested_links(std::size_t count) {
    Section section;
    section.children.reserve(2 * count + 1);
    for (std::size_t i = 0; i < count; ++i) {
        section.children.push_back(
            Property{PropertyElement{property_id::link, std::nullopt, true}});
    }
    section.children.push_back(Content{Text{"x"}});
    for (std::size_t i = 0; i < count; ++i) {
        section.children.push_back(PropertyTerminator{});
    }
    Document document;
    document.children.push_back(Container{std::move(section)});
    return document;
}

inline constexpr std::size_t kTenMegabytes = 10 * 1024 * 1024;

// The generated markup of 10 MB and its parse, each made once per process and shared by the
// benchmarks that compare a writer with the parse.
inline const std::string& ten_megabyte_markup() {
    static const std::string text = generated_markup(kTenMegabytes);
    return text;
}
inline const Document& ten_megabyte_document() {
    static const Document parsed = parsed_document(ten_megabyte_markup());
    return parsed;
}

}  // namespace nivra::bench
