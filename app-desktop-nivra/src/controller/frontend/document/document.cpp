#include "app_desktop_nivra/controller/frontend/document/document.h"

#include <algorithm>
#include <variant>

#include "app_desktop_nivra/controller/log.h"
#include "content/data/types/section.h"
#include "document_manager/utils/internal_error.h"
#include "document_manager/utils/mutex.h"
#include "indexer/section_depths.h"
#include "shared/components/trace/timer.h"
#include "shared/components/trace/trace_log.h"

namespace nivra::controller::frontend::document {

namespace {

constexpr std::string_view object = "document";

std::uint8_t level_of(std::uint8_t depth) {
    return static_cast<std::uint8_t>(std::min(depth, section_depths::max_depth) + 1);
}

const Section* section_of(const Node& node) {
    const auto* container = std::get_if<Container>(&node);
    if (container == nullptr) {
        return nullptr;
    }
    const auto* section = std::get_if<Box<Section>>(container);
    return section != nullptr ? &**section : nullptr;
}

}  // namespace

std::vector<records::SectionContent> document_contents(const WrappedDocumentsArc& documents,
                                                       const EngineFactory& engine,
                                                       std::uint64_t document_id) {
    auto timer = Timer::start();
    trace_log::enter(object, "document_contents");
    const auto handle = documents.get(document_id);
    if (!handle) {
        return {};
    }
    std::vector<records::SectionContent> sections;
    {
        auto guard = mutex::lock_with_label(handle->mutex(), "documents.on_document_contents()");
        if (!guard) {
            return {};
        }
        const StoredDocument& stored = **guard;
        const auto renderer = engine.create_html_renderer(stored.document);
        auto texts = renderer->render_children(stored.document.children);
        SectionDepthWalker walker;
        std::size_t text = 0;
        for (const auto& child : stored.document.children) {
            if (!std::holds_alternative<Container>(child)) {
                continue;
            }
            const auto position = text++;
            const auto* section = section_of(child);
            if (section == nullptr || position >= texts.size()) {
                continue;
            }
            const auto depth = section_depths::next(walker, stored.sections, section->id).depth;
            sections.push_back(records::SectionContent{section->id, level_of(depth), section->name,
                                                       std::move(texts[position])});
        }
    }
    timer.stop();
    trace_log::exit(object, "document_contents", timer);
    return sections;
}

std::vector<records::SearchHit> document_search(const WrappedDocumentsArc& documents,
                                                const EngineFactory& engine,
                                                std::uint64_t document_id,
                                                std::string_view search) {
    auto timer = Timer::start();
    trace_log::enter(object, "document_search");
    const auto handle = documents.get(document_id);
    if (!handle) {
        return {};
    }
    std::vector<records::SearchHit> hits;
    {
        const auto searcher = engine.create_search();
        try {
            for (const auto& found : handle->search(search, *searcher)) {
                hits.push_back(records::SearchHit{found.position, level_of(found.depth)});
            }
        } catch (const InternalError&) {
            // A poisoned document: the lock has logged it, and the page gets no hits.
            hits.clear();
        }
    }
    if (const auto& metrics = engine.metrics_registry()) {
        log::log_and_clear_metrics_later(metrics);
    }
    timer.stop();
    trace_log::exit(object, "document_search", timer);
    return hits;
}

std::optional<std::string> document_source(const shell::AppHandle& app, std::uint64_t document_id) {
    auto timer = Timer::start();
    trace_log::enter(object, "document_source");
    auto path = file_path_of_id(app, document_id);
    timer.stop();
    trace_log::exit(object, "document_source", timer);
    return path;
}

Source source_of_id(const shell::AppHandle& app, std::uint64_t document_id) {
    const auto documents = app.state<WrappedDocumentsArc>();
    if (!documents) {
        return source::None{};
    }
    return documents->document_source(document_id).value_or(Source(source::None{}));
}

std::optional<std::string> file_path_of_id(const shell::AppHandle& app, std::uint64_t document_id) {
    const auto source = source_of_id(app, document_id);
    if (!std::holds_alternative<source::File>(source)) {
        return std::nullopt;
    }
    return source.location();
}

}  // namespace nivra::controller::frontend::document
