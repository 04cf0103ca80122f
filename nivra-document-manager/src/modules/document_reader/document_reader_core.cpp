/*
 * Turns a source into a StoredDocument that is parsed, named, divided into sections and indexed.
 * retrieve() reads the text through source_reader_, while retrieve_from_text() is given it; both
 * then call parse_document() and index_document() in that order, because the index needs the
 * parsed content and metadata. A failed read returns an error, but errors in the markup are only
 * logged and kept with the document. The document id stays 0 throughout.
 */
#include "document_manager/modules/document_reader/document_reader_core.h"

#include <optional>
#include <string>

#include "document_manager/modules/document_reader/default_name.h"
#include "document_manager/modules/document_reader/document_kind.h"
#include "document_manager/modules/document_reader/section_hierarchy.h"
#include "indexer/indexer_factory.h"
#include "parser_markdown/parser.h"
#include "parser_nivra/parser/nivra_parser.h"
#include "parser_nivra/parser/parser_factory.h"
#include "parser_nivra/text/text_parser.h"
#include "shared/components/logging/logging.h"
#include "shared/utils/utf8.h"

namespace nivra {
namespace document_reader {

ParserOptions parser_options(const EngineOptions& options) {
    ParserOptions parser;
    parser.metrics = options.metrics;
    parser.debug = options.debug;
    parser.trace = options.trace;
    // Four arrangements exist; a byte beyond them keeps the default one.
    parser.comment_mode =
        options.show_private <= static_cast<std::uint8_t>(CommentMode::HidePrivate)
            ? static_cast<CommentMode>(options.show_private)
            : CommentMode::HidePrivate;
    return parser;
}

std::unique_ptr<Parser> choose_parser(const Source& source, const ParserOptions& parser_options,
                                      const EngineOptions& layers) {
    std::unique_ptr<Parser> parser;
    // A new kind needs a case here, or a null parser would go on to with_layers().
    switch (document_kind::from_extension(source.extension())) {
        case DocumentKind::Markdown:
            parser = MarkdownParser::create(parser_options);
            break;
        case DocumentKind::Markup:
            parser = NivraParser::create(parser_options);
            break;
        case DocumentKind::PlainText:
            parser = TextParser::create(parser_options);
            break;
    }
    // Only the metrics and trace switches matter for the layers; the other parser options have
    // already gone to the parser itself.
    ParserOptions layer_options;
    layer_options.metrics = layers.metrics;
    layer_options.trace = layers.trace;
    return parser_factory::with_layers(std::move(parser), layer_options);
}

}  // namespace document_reader

namespace {

// A missing index value and one that does not parse both give All.
IndexScope document_scope(const Metadata& metadata) {
    const auto value = metadata.index();
    const auto scope = value ? index_scope::parse(*value) : std::nullopt;
    // Only a section can switch itself off; "none" for the whole document means all.
    return scope && *scope != IndexScope::None ? *scope : IndexScope::All;
}

// A missing or unparsable value gives SubWord; unlike in document_scope(), no parsed value is
// turned down.
IndexTo document_depth(const Metadata& metadata) {
    const auto value = metadata.index_to();
    return (value ? index_to::parse(*value) : std::nullopt).value_or(IndexTo::SubWord);
}

void warn_parse_errors(const Source& source, const std::vector<std::string>& errors) {
    if (const auto location = source.location()) {
        logging::warn(document_reader::log_target, "The source contains errors: {}:", *location);
    } else {
        logging::warn(document_reader::log_target, "The source contains errors:");
    }
    for (const std::string& error : errors) {
        logging::warn(document_reader::log_target, "  {}", error);
    }
}

}  // namespace

DocumentReaderCore::DocumentReaderCore(std::unique_ptr<SourceReader> source_reader,
                                       const EngineOptions& options)
    : source_reader_(std::move(source_reader)),
      options_(options),
      parser_options_(document_reader::parser_options(options)) {}

// The blank document gets a section list and a word index too, so its fields are filled like those
// of a document that was read. Headings are switched on directly, as there is no extension to
// judge by.
StoredDocument DocumentReaderCore::new_document() const {
    StoredDocument stored;
    stored.document.id = 0;
    stored.document.name = "New Document";
    stored.sections = section_hierarchy::build(stored.document);
    stored.word_index = indexer_factory::create(options_)->index();
    stored.headings = true;
    return stored;
}

std::expected<StoredDocument, SourceError> DocumentReaderCore::retrieve(
    const Source& source) const {
    auto text = source_reader_->read(source);
    if (!text) {
        return std::unexpected(std::move(text.error()));
    }
    StoredDocument stored = parse_document(source, *text);
    // Frees the raw text before indexing, so that the two need not share memory at the peak;
    // clear() could keep the capacity. The parsed document must therefore hold no views into the
    // text.
    std::string().swap(*text);
    index_document(stored);
    return stored;
}

StoredDocument DocumentReaderCore::retrieve_from_text(const Source& source,
                                                      std::string_view text) const {
    StoredDocument stored = parse_document(source, text);
    index_document(stored);
    return stored;
}

StoredDocument DocumentReaderCore::parse_document(const Source& source,
                                                  std::string_view text) const {
    // The parsers take valid UTF-8; text handed in from outside may not be. The markdown
    // import repairs its own input, so its text is left to that one check.
    std::optional<std::string> repaired;
    if (document_kind::from_extension(source.extension()) != DocumentKind::Markdown) {
        repaired = utf8::repaired(text);
        // An empty result leaves text as it was. When there is a repaired copy, text points into
        // it, which is why it is declared outside this block and lives until parse_str() has run.
        if (repaired) {
            text = *repaired;
        }
    }
    ParsedContent parsed =
        document_reader::choose_parser(source, parser_options_, options_)->parse_str(text);
    // An absent list and an empty one both count as no errors.
    const bool has_errors = parsed.errors && !parsed.errors->empty();
    if (has_errors) {
        warn_parse_errors(source, *parsed.errors);
    }

    StoredDocument stored;
    Document& document = stored.document;
    document.id = 0;
    document.source = source;
    document.metadata = std::move(parsed.metadata);
    document.children = std::move(parsed.children);
    // A title in the metadata wins over the source: "my_notes.md" is called "My Notes" only when
    // it has no title.
    const auto title = document.metadata.title();
    document.name = title ? std::string(*title) : document_reader::default_name(source);

    stored.modified = source.file_info();
    // Reads document.children, so it must follow the move that fills them.
    stored.sections = section_hierarchy::build(document);
    // A source without an extension gets no headings, whatever has_headings() says of plain text,
    // the kind from_extension() would give it.
    stored.headings =
        source.extension().has_value() &&
        document_kind::has_headings(document_kind::from_extension(source.extension()));
    if (has_errors) {
        // Empties the error list, so the warnings above have to be written first.
        stored.errors.push_back(ParseError{std::move(*parsed.errors)}.fmt());
    }
    return stored;
}

void DocumentReaderCore::index_document(StoredDocument& stored) const {
    const Document& document = stored.document;
    // The document's own metadata sets the scope and depth of its index, so two documents read
    // with the same options may be indexed differently.
    stored.word_index = indexer_factory::create_with(options_, document_scope(document.metadata),
                                                     document_depth(document.metadata))
                            ->index_document(document);
}

}  // namespace nivra
