#pragma once

// Turns a parsed document into its word index.

#include "content/data/types/document.h"
#include "indexer/word_index.h"

namespace nivra {

class Indexer {
  public:
    virtual ~Indexer() = default;

    // An empty index.
    virtual WordIndex index() const = 0;
    // The index of the document's top-level sections. Never fails.
    virtual WordIndex index_document(const Document& document) const = 0;

  protected:
    Indexer() = default;
    Indexer(const Indexer&) = default;
    Indexer& operator=(const Indexer&) = default;
};

}  // namespace nivra
