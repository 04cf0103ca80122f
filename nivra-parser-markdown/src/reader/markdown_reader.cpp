// The adapter between cmark-gfm and the import: it walks the reader's node tree and sends the
// import's events.
//
// cmark-gfm builds a tree where the import expects a flat stream, so a few shapes are
// rewritten on the way:
// - paragraphs of the items of a tight list send no events of their own (their inline
//   content goes straight into the item; otherwise owed line breaks would leak into items);
// - a task item's marker is the item's first inline event;
// - an HTML block's literal becomes one event per line, each line keeping its line feed.
// The extension node types are not exported by cmark-gfm 0.29, so they are known by their
// type names.
//
// The walk reads the nodes' fields in place (cmark-gfm's node.h) rather than through the
// iterator and the accessors: the accessors copy every literal that does not own its bytes
// just to end it with a NUL, and the walk visits millions of nodes. Each top-level block is
// freed as soon as its events are sent, so cmark-gfm's tree and the import's never both
// stand at full size.

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm-extension_api.h>
#include <cmark-gfm.h>
#include <cmark-gfm/node.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "reader/markdown_event.h"
#include "reader/section_start_scan.h"

namespace nivra::markdown {

namespace {

struct ParserDeleter {
    void operator()(cmark_parser* parser) const noexcept { cmark_parser_free(parser); }
};
struct NodeDeleter {
    void operator()(cmark_node* node) const noexcept { cmark_node_free(node); }
};

// Registers the core extensions with cmark-gfm's global registry; the registry is not safe
// for concurrent first use.
void ensure_extensions_registered() {
    static std::once_flag once;
    std::call_once(once, [] { cmark_gfm_core_extensions_ensure_registered(); });
}

std::unique_ptr<cmark_node, NodeDeleter> parse_tree(std::string_view text) {
    ensure_extensions_registered();
    std::unique_ptr<cmark_parser, ParserDeleter> parser(cmark_parser_new(CMARK_OPT_DEFAULT));
    for (const char* name : {"table", "strikethrough", "tasklist"}) {
        if (cmark_syntax_extension* extension = cmark_find_syntax_extension(name)) {
            cmark_parser_attach_syntax_extension(parser.get(), extension);
        }
    }
    cmark_parser_feed(parser.get(), text.data(), text.size());
    return std::unique_ptr<cmark_node, NodeDeleter>(cmark_parser_finish(parser.get()));
}

std::string_view view(const cmark_chunk& chunk) {
    return chunk.len > 0 ? std::string_view(reinterpret_cast<const char*>(chunk.data),
                                            static_cast<std::size_t>(chunk.len))
                         : std::string_view();
}

cmark_node_type type_of(const cmark_node* node) {
    return static_cast<cmark_node_type>(node->type);
}

// The nodes that the iterator enters without ever exiting.
bool is_leaf(const cmark_node* node) {
    switch (type_of(node)) {
        case CMARK_NODE_HTML_BLOCK:
        case CMARK_NODE_THEMATIC_BREAK:
        case CMARK_NODE_CODE_BLOCK:
        case CMARK_NODE_TEXT:
        case CMARK_NODE_SOFTBREAK:
        case CMARK_NODE_LINEBREAK:
        case CMARK_NODE_CODE:
        case CMARK_NODE_HTML_INLINE:
            return true;
        default:
            return false;
    }
}

// Only nodes that an extension made or took over have a type name of their own.
bool is_type(cmark_node* node, const char* name) {
    if (node->extension == nullptr) {
        return false;
    }
    const char* type = cmark_node_get_type_string(node);
    return type != nullptr && std::strcmp(type, name) == 0;
}

bool in_tight_list(const cmark_node* item) {
    const cmark_node* list = item ? item->parent : nullptr;
    return list != nullptr && type_of(list) == CMARK_NODE_LIST && list->as.list.tight;
}

// The events of the extensions' node types, found by type name.
struct ExtensionEvents {
    EventKind start;
    EventKind end;
};

std::optional<ExtensionEvents> extension_events(cmark_node* node) {
    if (node->extension == nullptr) {
        return std::nullopt;
    }
    const char* type = cmark_node_get_type_string(node);
    if (type == nullptr) {
        return std::nullopt;
    }
    const std::string_view name(type);
    if (name == "table") {
        return ExtensionEvents{EventKind::TableStart, EventKind::TableEnd};
    }
    if (name == "table_header") {
        return ExtensionEvents{EventKind::TableHeadStart, EventKind::TableHeadEnd};
    }
    if (name == "table_row") {
        return ExtensionEvents{EventKind::TableRowStart, EventKind::TableRowEnd};
    }
    if (name == "table_cell") {
        return ExtensionEvents{EventKind::TableCellStart, EventKind::TableCellEnd};
    }
    if (name == "strikethrough") {
        return ExtensionEvents{EventKind::StrikethroughStart, EventKind::StrikethroughEnd};
    }
    return std::nullopt;
}

class Walk {
  public:
    Walk(std::string_view text, EventSink& sink) : section_starts_(text), sink_(sink) {}

    // Sends the events of every top-level block and frees the block right after, so that
    // the converted part of cmark-gfm's tree does not wait for the rest.
    void run(cmark_node* document) {
        cmark_node* block = document->first_child;
        while (block != nullptr) {
            walk(block);
            cmark_node* const next = block->next;
            cmark_node_unlink(block);
            cmark_node_free(block);
            block = next;
        }
    }

  private:
    // Depth first without recursion: cmark-gfm nests as deep as its input.
    void walk(cmark_node* root) {
        cmark_node* node = root;
        while (true) {
            enter(node);
            if (!is_leaf(node)) {
                if (node->first_child != nullptr) {
                    node = node->first_child;
                    continue;
                }
                exit(node);
            }
            while (node != root && node->next == nullptr) {
                node = node->parent;
                exit(node);
            }
            if (node == root) {
                return;
            }
            node = node->next;
        }
    }

    void send(EventKind kind) { sink_.on(Event{.kind = kind}); }
    void send_text(EventKind kind, std::string_view text) {
        sink_.on(Event{.kind = kind, .text = text});
    }

    void enter(cmark_node* node) {
        switch (type_of(node)) {
            case CMARK_NODE_PARAGRAPH:
                if (!in_tight_list(node->parent)) {
                    send(EventKind::ParagraphStart);
                }
                if (pending_task_item_ != nullptr && node->parent == pending_task_item_) {
                    send_task_marker(pending_task_item_);
                }
                break;
            case CMARK_NODE_HEADING:
                sink_.on(Event{.kind = EventKind::HeadingStart,
                               .level = static_cast<std::uint8_t>(node->as.heading.level),
                               .offset = section_starts_.of_line(node->start_line)});
                break;
            case CMARK_NODE_BLOCK_QUOTE:
                send(EventKind::BlockQuoteStart);
                break;
            case CMARK_NODE_CODE_BLOCK:
                // A leaf: no exit follows.
                send(EventKind::CodeBlockStart);
                send_text(EventKind::Text, view(node->as.code.literal));
                send(EventKind::CodeBlockEnd);
                break;
            case CMARK_NODE_HTML_BLOCK:
                send(EventKind::HtmlBlockStart);
                send_lines(view(node->as.literal));
                send(EventKind::HtmlBlockEnd);
                break;
            case CMARK_NODE_LIST: {
                Event event{.kind = EventKind::ListStart};
                if (node->as.list.list_type == CMARK_ORDERED_LIST) {
                    event.start_number = node->as.list.start;
                }
                sink_.on(event);
                break;
            }
            case CMARK_NODE_ITEM:
                send(EventKind::ItemStart);
                if (is_type(node, "tasklist")) {
                    const cmark_node* first = node->first_child;
                    if (in_tight_list(node) || first == nullptr ||
                        type_of(first) != CMARK_NODE_PARAGRAPH) {
                        send_task_marker(node);
                    } else {
                        pending_task_item_ = node;
                    }
                }
                break;
            case CMARK_NODE_EMPH:
                send(EventKind::EmphasisStart);
                break;
            case CMARK_NODE_STRONG:
                send(EventKind::StrongStart);
                break;
            case CMARK_NODE_LINK:
                send_text(EventKind::LinkStart, view(node->as.link.url));
                break;
            case CMARK_NODE_IMAGE:
                send_text(EventKind::ImageStart, view(node->as.link.url));
                break;
            case CMARK_NODE_TEXT:
                send_text(EventKind::Text, view(node->as.literal));
                break;
            case CMARK_NODE_CODE:
                send_text(EventKind::Code, view(node->as.literal));
                break;
            case CMARK_NODE_HTML_INLINE:
                send_text(EventKind::InlineHtml, view(node->as.literal));
                break;
            case CMARK_NODE_SOFTBREAK:
                send(EventKind::SoftBreak);
                break;
            case CMARK_NODE_LINEBREAK:
                send(EventKind::HardBreak);
                break;
            case CMARK_NODE_THEMATIC_BREAK:
                send(EventKind::Rule);
                break;
            default:
                if (const std::optional<ExtensionEvents> events = extension_events(node)) {
                    send(events->start);
                }
                break;
        }
    }

    void exit(cmark_node* node) {
        switch (type_of(node)) {
            case CMARK_NODE_PARAGRAPH:
                if (!in_tight_list(node->parent)) {
                    send(EventKind::ParagraphEnd);
                }
                break;
            case CMARK_NODE_HEADING:
                send(EventKind::HeadingEnd);
                break;
            case CMARK_NODE_BLOCK_QUOTE:
                send(EventKind::BlockQuoteEnd);
                break;
            case CMARK_NODE_LIST:
                send(EventKind::ListEnd);
                break;
            case CMARK_NODE_ITEM:
                if (pending_task_item_ == node) {
                    pending_task_item_ = nullptr;
                }
                send(EventKind::ItemEnd);
                break;
            case CMARK_NODE_EMPH:
                send(EventKind::EmphasisEnd);
                break;
            case CMARK_NODE_STRONG:
                send(EventKind::StrongEnd);
                break;
            case CMARK_NODE_LINK:
                send(EventKind::LinkEnd);
                break;
            case CMARK_NODE_IMAGE:
                send(EventKind::ImageEnd);
                break;
            default:
                if (const std::optional<ExtensionEvents> events = extension_events(node)) {
                    send(events->end);
                }
                break;
        }
    }

    void send_task_marker(cmark_node* item) {
        pending_task_item_ = nullptr;
        sink_.on(Event{.kind = EventKind::TaskMarker,
                       .checked = cmark_gfm_extensions_get_tasklist_item_checked(item)});
    }

    void send_lines(std::string_view text) {
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
            send_text(EventKind::Html, text.substr(0, length));
            text.remove_prefix(length);
        }
    }

    SectionStartScan section_starts_;
    EventSink& sink_;
    cmark_node* pending_task_item_ = nullptr;
};

}  // namespace

void read_events(std::string_view text, EventSink& sink) {
    const auto document = parse_tree(text);
    if (document == nullptr) {
        return;
    }
    Walk(text, sink).run(document.get());
}

}  // namespace nivra::markdown
