// nivra-step: runs one step of the engine on one file and ends, so that a whole process can be
// timed and its peak memory read (scripts/bench compare runs it under hyperfine and GNU time).
// Every step goes through the engine's public interfaces, as the application does.
//
//   nivra-step parse FILE          the parser that the reader picks for the file's extension
//   nivra-step import FILE         the markdown import, whatever the extension
//   nivra-step cmark-parse FILE    cmark-gfm's parser (tables, strikethrough, task lists), the
//                                  reference for the two above
//   nivra-step html-sections FILE  parse, then the HTML of a document window, one text per
//                                  section, written to standard output
//   nivra-step html-page FILE      parse, then a standalone HTML page to standard output
//   nivra-step retrieve FILE       the document reader: read, parse and index
//   nivra-step search FILE QUERY   retrieve, then one search; prints the matches and the time
//                                  of the search alone

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "document_manager/modules/document_reader/document_reader_core.h"
#include "document_manager/modules/document_reader/document_reader_factory.h"
#include "generated_markdown.h"
#include "indexer/search/search_core.h"
#include "parser_markdown/parser.h"
#include "render_core/html/html_page.h"
#include "render_core/html/html_renderer.h"
#include "shared/utils/files.h"

namespace {

using namespace nivra;

struct Arguments {
    std::string path;
    std::string query;
};

std::string read_or_exit(const std::string& path) {
    auto text = files::read_text(path);
    if (!text) {
        fmt::print(stderr, "nivra-step: {}: {}\n", path, text.error().to_string());
        std::exit(1);
    }
    return std::move(*text);
}

Source file_source(const std::string& path) {
    return source::File{path};
}

ParsedContent parse(const std::string& path, std::string_view text) {
    const EngineOptions options;
    return document_reader::choose_parser(file_source(path),
                                          document_reader::parser_options(options), options)
        ->parse_str(text);
}

Document parsed_document(const std::string& path) {
    const std::string text = read_or_exit(path);
    ParsedContent parsed = parse(path, text);
    Document document;
    document.source = file_source(path);
    document.metadata = std::move(parsed.metadata);
    document.children = std::move(parsed.children);
    return document;
}

void write_out(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

StoredDocument retrieve_or_exit(const std::string& path) {
    auto stored = document_reader_factory::create(EngineOptions{})->retrieve(file_source(path));
    if (!stored) {
        fmt::print(stderr, "nivra-step: {}: {}\n", path, stored.error().to_string());
        std::exit(1);
    }
    return std::move(*stored);
}

int step_parse(const Arguments& arguments) {
    const std::string text = read_or_exit(arguments.path);
    const ParsedContent parsed = parse(arguments.path, text);
    fmt::print("{} top-level nodes\n", parsed.children.size());
    return 0;
}

int step_import(const Arguments& arguments) {
    const std::string text = read_or_exit(arguments.path);
    const ParsedContent parsed = MarkdownParser::convert(text);
    fmt::print("{} top-level nodes\n", parsed.children.size());
    return 0;
}

int step_cmark_parse(const Arguments& arguments) {
    const std::string text = read_or_exit(arguments.path);
    const bench::CmarkParser parser = bench::cmark_gfm_parser();
    cmark_parser_feed(parser.get(), text.data(), text.size());
    cmark_node* document = cmark_parser_finish(parser.get());
    std::size_t children = 0;
    for (cmark_node* child = cmark_node_first_child(document); child != nullptr;
         child = cmark_node_next(child)) {
        ++children;
    }
    cmark_node_free(document);
    fmt::print("{} top-level nodes\n", children);
    return 0;
}

int step_html_sections(const Arguments& arguments) {
    const Document document = parsed_document(arguments.path);
    const std::unique_ptr<Renderer> renderer =
        nivra_render_core_static::create_renderer(EngineOptions{}, document, "asset://localhost/");
    for (const std::string& section : renderer->render_children(document.children)) {
        write_out(section);
    }
    return 0;
}

int step_html_page(const Arguments& arguments) {
    write_out(nivra_render_core_static::render_html_page(parsed_document(arguments.path)));
    return 0;
}

int step_retrieve(const Arguments& arguments) {
    const StoredDocument stored = retrieve_or_exit(arguments.path);
    fmt::print("{} sections\n", stored.sections.size());
    return 0;
}

int step_search(const Arguments& arguments) {
    const StoredDocument stored = retrieve_or_exit(arguments.path);
    const SearchCore searcher;
    const auto start = std::chrono::steady_clock::now();
    const std::vector<SectionDepth> found =
        stored_document::search(stored, arguments.query, searcher);
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    fmt::print("{} sections match \"{}\"; search {:.2f} ms\n", found.size(), arguments.query,
               elapsed.count());
    return 0;
}

int usage() {
    fmt::print(stderr,
               "usage: nivra-step parse|import|cmark-parse|html-sections|html-page|retrieve FILE\n"
               "       nivra-step search FILE QUERY\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string_view, std::function<int(const Arguments&)>> steps{
        {"parse", step_parse},
        {"import", step_import},
        {"cmark-parse", step_cmark_parse},
        {"html-sections", step_html_sections},
        {"html-page", step_html_page},
        {"retrieve", step_retrieve},
        {"search", step_search},
    };
    if (argc < 3) {
        return usage();
    }
    const std::string_view name = argv[1];
    const auto step = steps.find(name);
    const int wanted = name == "search" ? 4 : 3;
    if (step == steps.end() || argc != wanted) {
        return usage();
    }
    return step->second(Arguments{argv[2], argc > 3 ? argv[3] : ""});
}
