#pragma once

// The document reader itself: reads through its source reader, picks the parser by the
// source's extension, names the document, builds its section hierarchy and indexes it with
// the scope and depth its metadata asks for. Every call builds its own parser and indexer, so
// the reader has no state that a call changes.

#include <memory>
#include <string_view>

#include "document_manager/modules/document_reader/document_reader.h"
#include "document_manager/modules/document_reader/source_reader.h"
#include "parser_nivra/parser/parser.h"
#include "parser_nivra/parser/parser_options.h"
#include "render_core/engine_options.h"

namespace nivra {

namespace document_reader {

inline constexpr std::string_view log_target =
    "nivra_document_manager::modules::document_reader::document_reader_core";

// The options record the parser constructors get from the engine's options. The markup
// parser's comment mode is the show-private byte.
ParserOptions parser_options(const EngineOptions& options);

// The parser for the source's extension, built with `parser_options` and then wrapped in the
// reader's own timing and trace layers as `layers` asks.
std::unique_ptr<Parser> choose_parser(const Source& source, const ParserOptions& parser_options,
                                      const EngineOptions& layers);

}  // namespace document_reader

class DocumentReaderCore final : public DocumentReader {
  public:
    DocumentReaderCore(std::unique_ptr<SourceReader> source_reader, const EngineOptions& options);

    StoredDocument new_document() const override;
    std::expected<StoredDocument, SourceError> retrieve(const Source& source) const override;
    StoredDocument retrieve_from_text(const Source& source, std::string_view text) const override;

    const SourceReader& source_reader() const noexcept { return *source_reader_; }

  private:
    // The two halves of `retrieve_from_text`, apart so that `retrieve` can let the text go
    // before the index, the largest part of a large document, is built.
    StoredDocument parse_document(const Source& source, std::string_view text) const;
    void index_document(StoredDocument& stored) const;

    std::unique_ptr<SourceReader> source_reader_;
    // For the indexers and for the parser layers the reader adds itself.
    EngineOptions options_;
    ParserOptions parser_options_;
};

}  // namespace nivra
