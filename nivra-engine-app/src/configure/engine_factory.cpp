/*
 * Assembles the engine's services from a few run flags. create starts a real file monitor and
 * hands over to create_with, which takes the starter as a parameter, builds the document store and
 * registers a listener for changed files. The finished factory keeps the flags and the shared
 * metrics registry, and from them derives the options of the searches, readers and renderers it
 * creates later.
 */
#include "engine_app/configure/engine_factory.h"

#include "document_manager/modules/document/documents/documents_factory.h"
#include "document_manager/modules/document_file_listener/document_file_listener.h"
#include "document_manager/modules/document_reader/document_reader_factory.h"
#include "parser_markdown/parser.h"
#include "render_core/html/html_renderer.h"
#include "shared/components/layers/layer_stack.h"
#include "shared/components/logging/logging.h"

#include "indexer/search/search_core.h"
#include "indexer/search/search_meter.h"
#include "indexer/search/search_trace.h"

namespace nivra::engine_factory {

// A null metrics handle leaves out the timing layer and a false trace the trace layer; with both,
// the order from the outside in is trace, meter, core.
std::unique_ptr<Search> build_search(const SharedMetrics& metrics, bool trace) {
    return layer_stack::wrap<Search, SearchMeter, SearchTrace>(std::make_unique<SearchCore>(),
                                                               metrics, trace);
}

}  // namespace nivra::engine_factory

namespace nivra {

std::expected<EngineFactory, file_monitor::FileMonitorStartError> EngineFactory::create(
    bool debug, bool metrics, bool trace, std::uint8_t show_private, std::string asset_base) {
    return create_with(debug, metrics, trace, show_private, std::move(asset_base),
                       [] { return file_monitor::FileMonitor::start(); });
}

std::expected<EngineFactory, file_monitor::FileMonitorStartError> EngineFactory::create_with(
    bool debug, bool metrics, bool trace, std::uint8_t show_private, std::string asset_base,
    const MonitorStart& start_monitor) {
    // A null registry is how "metrics off" reaches the layers.
    SharedMetrics registry = metrics ? metrics::create_shared() : nullptr;
    auto monitor = start_monitor();
    // Without a monitor nothing else is built, and the caller gets the starter's error.
    if (!monitor) {
        return std::unexpected(monitor.error());
    }
    EngineOptions options;
    options.metrics = registry;
    options.debug = debug;
    options.trace = trace;
    WrappedDocumentsArc documents = documents_factory::create(options, *monitor);

    // Set only after the store was created, so the caller's value reaches the listener's reader,
    // while the store was built with the option's default.
    options.show_private = show_private;
    SharedDocumentReader reader = document_reader_factory::create_shared(options);
    // documents is not moved here because the factory takes it below: listener and factory work on
    // the same store.
    auto registered =
        monitor->register_listener(DocumentFileListener::create(documents, std::move(reader)));
    // Not fatal: the engine runs on, but changed files are not refreshed.
    if (!registered) {
        logging::error(engine_factory::log_target,
                       "Could not register document file listener. Refresh not available: {}",
                       registered.error().to_string());
    }
    return EngineFactory(
        std::move(registry), std::make_shared<const file_monitor::FileMonitor>(std::move(*monitor)),
        std::move(documents), show_private, debug, metrics, trace, std::move(asset_base));
}

// Leaves show_private at its default; create_document_reader fills it in for itself.
EngineOptions EngineFactory::options() const {
    EngineOptions options;
    options.metrics = metrics_;
    options.debug = debug_;
    options.trace = trace_;
    return options;
}

std::unique_ptr<Search> EngineFactory::create_search() const {
    return engine_factory::build_search(metrics_, trace_);
}

file_monitor::FileMonitor EngineFactory::file_monitor() const {
    return *file_monitor_;
}

std::unique_ptr<Renderer> EngineFactory::create_html_renderer(const Document& document) const {
    return nivra_render_core_static::create_renderer(options(), document, asset_base_);
}

std::unique_ptr<DocumentReader> EngineFactory::create_document_reader() const {
    EngineOptions reader_options = options();
    reader_options.show_private = show_private_;
    return document_reader_factory::create(reader_options);
}

std::unique_ptr<Parser> EngineFactory::create_markdown_parser() const {
    return MarkdownParser::new_plain();
}

}  // namespace nivra
