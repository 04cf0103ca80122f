// The adapter between cmark-gfm and the import: it walks the reader's node tree with its
// iterator and sends the import's events.
//
// cmark-gfm builds a tree where the import expects a flat stream, so a few shapes are
// rewritten on the way:
// - paragraphs of the items of a tight list send no events of their own (their inline
//   content goes straight into the item; otherwise owed line breaks would leak into items);
// - a task item's marker is the item's first inline event;
// - an HTML block's literal becomes one event per line, each line keeping its line feed.
// The extension node types are not exported by cmark-gfm 0.29, so they are known by their
// type names.

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm-extension_api.h>
#include <cmark-gfm.h>

#include <cstring>
#include <memory>
#include <mutex>

#include "reader/line_starts.h"
#include "reader/markdown_event.h"

namespace nivra::markdown {

namespace {

struct ParserDeleter {
    void operator()(cmark_parser* parser) const noexcept { cmark_parser_free(parser); }
};
struct NodeDeleter {
    void operator()(cmark_node* node) const noexcept { cmark_node_free(node); }
};
struct IterDeleter {
    void operator()(cmark_iter* iter) const noexcept { cmark_iter_free(iter); }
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

std::string_view literal(cmark_node* node) {
    const char* text = cmark_node_get_literal(node);
    return text ? std::string_view(text) : std::string_view();
}

std::string_view url(cmark_node* node) {
    const char* text = cmark_node_get_url(node);
    return text ? std::string_view(text) : std::string_view();
}

bool is_type(cmark_node* node, const char* name) {
    const char* type = cmark_node_get_type_string(node);
    return type != nullptr && std::strcmp(type, name) == 0;
}

bool in_tight_list(cmark_node* item) {
    cmark_node* list = item ? cmark_node_parent(item) : nullptr;
    return list != nullptr && cmark_node_get_type(list) == CMARK_NODE_LIST &&
           cmark_node_get_list_tight(list) != 0;
}

class Walk {
  public:
    Walk(std::string_view text, EventSink& sink) : lines_(text), sink_(sink) {}

    void run(cmark_node* document) {
        std::unique_ptr<cmark_iter, IterDeleter> iter(cmark_iter_new(document));
        for (cmark_event_type event = cmark_iter_next(iter.get()); event != CMARK_EVENT_DONE;
             event = cmark_iter_next(iter.get())) {
            cmark_node* node = cmark_iter_get_node(iter.get());
            if (event == CMARK_EVENT_ENTER) {
                enter(node);
            } else if (event == CMARK_EVENT_EXIT) {
                exit(node);
            }
        }
    }

  private:
    void send(EventKind kind) { sink_.on(Event{.kind = kind}); }
    void send_text(EventKind kind, std::string_view text) {
        sink_.on(Event{.kind = kind, .text = text});
    }

    void enter(cmark_node* node) {
        switch (cmark_node_get_type(node)) {
            case CMARK_NODE_PARAGRAPH:
                if (!in_tight_list(cmark_node_parent(node))) {
                    send(EventKind::ParagraphStart);
                }
                if (pending_task_item_ != nullptr &&
                    cmark_node_parent(node) == pending_task_item_) {
                    send_task_marker(pending_task_item_);
                }
                break;
            case CMARK_NODE_HEADING:
                sink_.on(
                    Event{.kind = EventKind::HeadingStart,
                          .level = static_cast<std::uint8_t>(cmark_node_get_heading_level(node)),
                          .offset = lines_.of_line(cmark_node_get_start_line(node))});
                break;
            case CMARK_NODE_BLOCK_QUOTE:
                send(EventKind::BlockQuoteStart);
                break;
            case CMARK_NODE_CODE_BLOCK:
                // A leaf: the iterator sends no exit for it.
                send(EventKind::CodeBlockStart);
                send_text(EventKind::Text, literal(node));
                send(EventKind::CodeBlockEnd);
                break;
            case CMARK_NODE_HTML_BLOCK:
                send(EventKind::HtmlBlockStart);
                send_lines(literal(node));
                send(EventKind::HtmlBlockEnd);
                break;
            case CMARK_NODE_LIST: {
                Event event{.kind = EventKind::ListStart};
                if (cmark_node_get_list_type(node) == CMARK_ORDERED_LIST) {
                    event.start_number = cmark_node_get_list_start(node);
                }
                sink_.on(event);
                break;
            }
            case CMARK_NODE_ITEM:
                send(EventKind::ItemStart);
                if (is_type(node, "tasklist")) {
                    cmark_node* first = cmark_node_first_child(node);
                    if (in_tight_list(node) || first == nullptr ||
                        cmark_node_get_type(first) != CMARK_NODE_PARAGRAPH) {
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
                send_text(EventKind::LinkStart, url(node));
                break;
            case CMARK_NODE_IMAGE:
                send_text(EventKind::ImageStart, url(node));
                break;
            case CMARK_NODE_TEXT:
                send_text(EventKind::Text, literal(node));
                break;
            case CMARK_NODE_CODE:
                send_text(EventKind::Code, literal(node));
                break;
            case CMARK_NODE_HTML_INLINE:
                send_text(EventKind::InlineHtml, literal(node));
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
            case CMARK_NODE_DOCUMENT:
                break;
            default:
                enter_extension(node);
                break;
        }
    }

    void exit(cmark_node* node) {
        switch (cmark_node_get_type(node)) {
            case CMARK_NODE_PARAGRAPH:
                if (!in_tight_list(cmark_node_parent(node))) {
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
            case CMARK_NODE_DOCUMENT:
                break;
            default:
                exit_extension(node);
                break;
        }
    }

    void enter_extension(cmark_node* node) {
        if (is_type(node, "table")) {
            send(EventKind::TableStart);
        } else if (is_type(node, "table_header")) {
            send(EventKind::TableHeadStart);
        } else if (is_type(node, "table_row")) {
            send(EventKind::TableRowStart);
        } else if (is_type(node, "table_cell")) {
            send(EventKind::TableCellStart);
        } else if (is_type(node, "strikethrough")) {
            send(EventKind::StrikethroughStart);
        }
    }

    void exit_extension(cmark_node* node) {
        if (is_type(node, "table")) {
            send(EventKind::TableEnd);
        } else if (is_type(node, "table_header")) {
            send(EventKind::TableHeadEnd);
        } else if (is_type(node, "table_row")) {
            send(EventKind::TableRowEnd);
        } else if (is_type(node, "table_cell")) {
            send(EventKind::TableCellEnd);
        } else if (is_type(node, "strikethrough")) {
            send(EventKind::StrikethroughEnd);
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

    LineStarts lines_;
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
