#pragma once

// Writes the service-layer entry and exit lines of every call of the inner indexer
// (category "indexer").

#include <memory>

#include "indexer/indexer.h"

namespace nivra {

class IndexerTrace final : public Indexer {
  public:
    explicit IndexerTrace(std::unique_ptr<Indexer> inner) : inner_(std::move(inner)) {}

    WordIndex index() const override;
    WordIndex index_document(const Document& document) const override;

    const Indexer& inner() const noexcept { return *inner_; }

  private:
    std::unique_ptr<Indexer> inner_;
};

}  // namespace nivra
