#pragma once

// Wires the document engine from the run flags and hands out its services, each built with
// the same timing and trace settings.

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/data/types/document.h"
#include "document_manager/modules/document/documents/wrapped_documents_arc.h"
#include "document_manager/modules/document_reader/document_reader.h"
#include "file_monitor/file_monitor.h"
#include "indexer/search/search.h"
#include "parser_nivra/parser/parser.h"
#include "render_core/engine_options.h"
#include "render_core/renders/renderer.h"
#include "shared/components/metrics/metrics.h"

namespace nivra::engine_factory {

inline constexpr std::string_view log_target = "nivra_engine_app::configure::engine_factory";

// A search core, inside a timing layer when a metrics handle is given (non-empty) and a trace
// layer (outermost) when tracing is on. The debug flag adds nothing.
std::unique_ptr<Search> build_search(const SharedMetrics& metrics, bool trace);

}  // namespace nivra::engine_factory

namespace nivra {

// The engine parts built once at start-up, and the factory of the services handed out
// afterwards, each built with the same timing and trace settings. Read only after `create`;
// its methods may be called from any thread.
class EngineFactory {
  public:
    using MonitorStart = std::function<
        std::expected<file_monitor::FileMonitor, file_monitor::FileMonitorStartError>()>;

    // Creates the timings registry when `metrics` is set, starts the file monitor, builds the
    // store (watching the files of its documents) and the store-side reader, and registers
    // the document file listener; a failed registration is logged and only ends the reload
    // of changed files. `asset_base` is the window's URL prefix for local images.
    static std::expected<EngineFactory, file_monitor::FileMonitorStartError> create(
        bool debug, bool metrics, bool trace, std::uint8_t show_private, std::string asset_base);
    // The same over a monitor the caller starts.
    static std::expected<EngineFactory, file_monitor::FileMonitorStartError> create_with(
        bool debug, bool metrics, bool trace, std::uint8_t show_private, std::string asset_base,
        const MonitorStart& start_monitor);

    std::unique_ptr<Search> create_search() const;
    // Another client of the factory's monitor.
    file_monitor::FileMonitor file_monitor() const;
    std::unique_ptr<Renderer> create_html_renderer(const Document& document) const;
    // With the show-private mode, unlike every other service.
    std::unique_ptr<DocumentReader> create_document_reader() const;
    // The bare markdown parser, without layers.
    std::unique_ptr<Parser> create_markdown_parser() const;

    // The store's shared handle, for the application's shared state.
    const WrappedDocumentsArc& documents() const noexcept { return documents_; }
    // Empty unless the metrics flag is set.
    const SharedMetrics& metrics_registry() const noexcept { return metrics_; }
    std::uint8_t show_private() const noexcept { return show_private_; }
    bool debug() const noexcept { return debug_; }
    bool metrics() const noexcept { return metrics_flag_; }
    bool trace() const noexcept { return trace_; }

  private:
    EngineFactory(SharedMetrics metrics, std::shared_ptr<const file_monitor::FileMonitor> monitor,
                  WrappedDocumentsArc documents, std::uint8_t show_private, bool debug,
                  bool metrics_flag, bool trace, std::string asset_base)
        : metrics_(std::move(metrics)),
          file_monitor_(std::move(monitor)),
          documents_(std::move(documents)),
          show_private_(show_private),
          debug_(debug),
          metrics_flag_(metrics_flag),
          trace_(trace),
          asset_base_(std::move(asset_base)) {}

    // The options every service gets; document readers also get the show-private mode.
    EngineOptions options() const;

    SharedMetrics metrics_;
    std::shared_ptr<const file_monitor::FileMonitor> file_monitor_;
    WrappedDocumentsArc documents_;
    std::uint8_t show_private_;
    bool debug_;
    bool metrics_flag_;
    bool trace_;
    std::string asset_base_;
};

}  // namespace nivra
