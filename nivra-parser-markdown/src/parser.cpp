#include "parser_markdown/parser.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "content/data/types/element_ids.h"
#include "parser_markdown/types/harness.h"
#include "parser_nivra/parser/parser_factory.h"
#include "reader/markdown_event.h"
#include "shared/utils/utf8.h"

namespace nivra {

namespace {

// Deeper block quotes, lists and list items than this are flattened into the open ones.
constexpr std::uint64_t max_nesting = 256;

// Applies the import's event table to one harness.
class Converter final : public markdown::EventSink {
  public:
    void on(const markdown::Event& event) override {
        using markdown::EventKind;
        switch (event.kind) {
            case EventKind::ParagraphStart:
                harness_.current().flush_breaks();
                break;
            case EventKind::ParagraphEnd:
                harness_.current().pending_breaks = 2;
                break;
            case EventKind::HeadingStart:
                harness_.start_heading(event.level, event.offset);
                break;
            case EventKind::HeadingEnd:
                harness_.end_heading();
                break;
            case EventKind::BlockQuoteStart:
                if (enter_nested()) {
                    harness_.push_block(block_id::block_quote);
                }
                break;
            case EventKind::BlockQuoteEnd:
                if (leave_nested()) {
                    harness_.close_current();
                }
                break;
            case EventKind::CodeBlockStart:
                harness_.push_block(block_id::codebox);
                break;
            case EventKind::CodeBlockEnd:
                harness_.close_current();
                break;
            case EventKind::HtmlBlockStart:
            case EventKind::HtmlBlockEnd:
                break;
            case EventKind::ListStart:
                if (enter_nested()) {
                    note_flattened(!harness_.start_list(event.start_number));
                }
                break;
            case EventKind::ListEnd:
                if (leave_nested()) {
                    harness_.end_list();
                }
                break;
            case EventKind::ItemStart:
                if (enter_nested()) {
                    note_flattened(!harness_.start_item());
                }
                break;
            case EventKind::ItemEnd:
                if (leave_nested() && !harness_.resume_parked) {
                    harness_.close_current();
                }
                break;
            case EventKind::TableStart:
                harness_.start_table();
                break;
            case EventKind::TableHeadStart:
                harness_.push_block(block_id::table_heading);
                harness_.push_block(block_id::table_heading_row);
                harness_.in_table_head = true;
                break;
            case EventKind::TableHeadEnd:
                harness_.close_current();
                harness_.close_current();
                harness_.in_table_head = false;
                break;
            case EventKind::TableRowStart:
                harness_.push_block(block_id::table_row);
                break;
            case EventKind::TableCellStart:
                harness_.push_block(harness_.in_table_head ? block_id::table_heading_entry
                                                           : block_id::table_entry);
                break;
            case EventKind::TableEnd:
            case EventKind::TableRowEnd:
            case EventKind::TableCellEnd:
                harness_.close_current();
                break;
            case EventKind::EmphasisStart:
                harness_.start_property(property_id::italic);
                break;
            case EventKind::StrongStart:
                harness_.start_property(property_id::bold);
                break;
            case EventKind::StrikethroughStart:
                harness_.start_property(property_id::strikethrough);
                break;
            case EventKind::LinkStart:
                harness_.start_link(event.text);
                break;
            case EventKind::EmphasisEnd:
            case EventKind::StrongEnd:
            case EventKind::StrikethroughEnd:
            case EventKind::LinkEnd:
                harness_.end_property();
                break;
            case EventKind::ImageStart:
                harness_.add_image(event.text);
                break;
            case EventKind::ImageEnd:
                harness_.in_image = false;
                break;
            case EventKind::Text:
                harness_.add_text(event.text);
                break;
            case EventKind::Code:
                harness_.add_code(event.text);
                break;
            case EventKind::Html:
            case EventKind::InlineHtml:
                harness_.add_html(event.text);
                break;
            case EventKind::SoftBreak:
                harness_.add_plain_text(" ");
                break;
            case EventKind::HardBreak: {
                HarnessEntry& entry = harness_.current();
                entry.pending_breaks = std::min<std::uint8_t>(entry.pending_breaks + 1, 2);
                break;
            }
            case EventKind::Rule:
                harness_.add_rule();
                break;
            case EventKind::TaskMarker:
                harness_.add_task_marker(event.checked);
                break;
        }
    }

    ParsedContent finish() && {
        harness_.close_all();
        NodeList children = std::move(harness_.root_nodes);
        std::vector<std::uint64_t> starts = std::move(harness_.section_starts);
        if (children.empty()) {
            Section empty;
            empty.children.emplace_back(Content(Text{}));
            children.emplace_back(Container(Box<Section>(std::move(empty))));
            starts.push_back(0);
        }
        // Every start is already where its section's line begins: the reader gives each
        // heading the offset after the last line feed before it, implicit sections 0.
        ParsedContent content;
        content.children = std::move(children);
        if (limit_passed_) {
            content.errors = std::vector<std::string>{fmt::format(
                "Nesting depth exceeded {} levels; deeper content was flattened.", max_nesting)};
        }
        return std::move(content).with_offsets(SectionOffsets{
            .section_starts = std::move(starts), .hidden_spans = std::move(harness_.hidden_spans)});
    }

  private:
    // Before the start of a block quote, list or item: whether it is built. It is not when
    // it passes the nesting limit, nor when the harness has no room for another block (the
    // indents and reopened lists of nested lists fill it without counting as nesting).
    bool enter_nested() {
        const bool built = built_.size() < max_nesting && harness_.has_room();
        note_flattened(!built);
        built_.push_back(built);
        return built;
    }

    // At the end of a block quote, list or item: whether its start was built. The reader
    // pairs every start with its end, so each end answers for its own start.
    bool leave_nested() {
        if (built_.empty()) {
            return true;
        }
        const bool built = built_.back();
        built_.pop_back();
        return built;
    }

    void note_flattened(bool flattened) { limit_passed_ = limit_passed_ || flattened; }

    Harness harness_;
    // One entry per open block quote, list or item: whether it was built.
    std::vector<bool> built_;
    bool limit_passed_ = false;
};

}  // namespace

std::unique_ptr<Parser> MarkdownParser::create(const ParserOptions& options) {
    return parser_factory::with_layers(std::make_unique<MarkdownParser>(), options);
}

std::unique_ptr<Parser> MarkdownParser::new_plain() {
    return std::make_unique<MarkdownParser>();
}

ParsedContent MarkdownParser::convert(std::string_view text) {
    // Ill-formed UTF-8 becomes U+FFFD before the reader sees it; valid text is not copied.
    const std::optional<std::string> repaired = utf8::repaired(text);
    const std::string_view valid = repaired ? std::string_view(*repaired) : text;
    Converter converter;
    markdown::read_events(valid, converter);
    return std::move(converter).finish();
}

ParsedContent MarkdownParser::parse_chars(std::unique_ptr<CharSource> source) const {
    const std::string text = source->rest();
    source.reset();
    return convert(text);
}

ParsedContent MarkdownParser::parse_str(std::string_view text) const {
    return convert(text);
}

}  // namespace nivra
