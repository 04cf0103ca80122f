/*
 * A decorator that owns one listener and a shared metrics handle; being a listener itself, it can
 * be registered in place of the one it wraps.
 */
#pragma once

// Times every call of the inner listener as "documents_change_listener.on_change".

#include <memory>

#include "document_manager/modules/documents_change_listener/documents_change_listener.h"
#include "shared/components/metrics/metrics.h"

namespace nivra {

class DocumentsChangeListenerMeter final : public DocumentsChangeListener {
  public:
    // The inner listener must not be null, because inner() dereferences it without a check.
    DocumentsChangeListenerMeter(std::unique_ptr<DocumentsChangeListener> inner,
                                 SharedMetrics metrics)
        : inner_(std::move(inner)), metrics_(std::move(metrics)) {}

    void on_change(std::uint64_t id) override;

    const DocumentsChangeListener& inner() const noexcept { return *inner_; }

  private:
    std::unique_ptr<DocumentsChangeListener> inner_;
    SharedMetrics metrics_;
};

}  // namespace nivra
