#pragma once

// Times every call of the inner indexer as "indexer.index" or "indexer.index_document".

#include <memory>

#include "indexer/indexer.h"
#include "shared/components/metrics/metrics.h"

namespace nivra {

class IndexerMeter final : public Indexer {
  public:
    IndexerMeter(std::unique_ptr<Indexer> inner, SharedMetrics metrics)
        : inner_(std::move(inner)), metrics_(std::move(metrics)) {}

    WordIndex index() const override;
    WordIndex index_document(const Document& document) const override;

    const Indexer& inner() const noexcept { return *inner_; }

  private:
    std::unique_ptr<Indexer> inner_;
    SharedMetrics metrics_;
};

}  // namespace nivra
