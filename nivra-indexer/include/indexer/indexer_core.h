#pragma once

// The indexer itself: the document's default depth and scope, which sections may change for
// themselves through their metadata.

#include "indexer/index_settings.h"
#include "indexer/indexer.h"

namespace nivra {

class IndexerCore final : public Indexer {
  public:
    IndexerCore(IndexTo depth, IndexScope scope) : depth_(depth), scope_(scope) {}

    WordIndex index() const override;
    WordIndex index_document(const Document& document) const override;

    IndexTo depth() const noexcept { return depth_; }
    IndexScope scope() const noexcept { return scope_; }

  private:
    IndexTo depth_;
    IndexScope scope_;
};

}  // namespace nivra
