#pragma once

// The indexer itself: the document's default depth and scope, which sections may change for
// themselves through their metadata.

#include <cstddef>

#include "indexer/index_settings.h"
#include "indexer/indexer.h"

namespace nivra {

class IndexerCore final : public Indexer {
  public:
    // A document of at least this many top-level sections is indexed in parts, in
    // parallel: below it, threads cost more than they save.
    static constexpr std::size_t parted_from_sections = 4096;
    static constexpr std::size_t default_max_parts = 8;

    // `max_parts` bounds the parts (and threads) of a large document, also by the
    // hardware's threads; 1 indexes every document in one pass. The index is the same.
    IndexerCore(IndexTo depth, IndexScope scope, std::size_t max_parts = default_max_parts)
        : depth_(depth), scope_(scope), max_parts_(max_parts) {}

    WordIndex index() const override;
    WordIndex index_document(const Document& document) const override;

    IndexTo depth() const noexcept { return depth_; }
    IndexScope scope() const noexcept { return scope_; }

  private:
    IndexTo depth_;
    IndexScope scope_;
    std::size_t max_parts_;
};

}  // namespace nivra
