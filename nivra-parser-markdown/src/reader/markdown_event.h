#pragma once

// The events that the markdown import consumes, in document order, every start matched by
// its end. They are what the CommonMark reader knows of the text, reduced to what the import
// needs: heading levels, the byte offset where a heading's section starts (just after the last
// line feed before the heading's line), list start numbers, task states,
// link and image destinations, and the texts.

#include <cstdint>
#include <optional>
#include <string_view>

namespace nivra::markdown {

enum class EventKind : std::uint8_t {
    ParagraphStart,
    ParagraphEnd,
    HeadingStart,  // level, offset: where its section starts
    HeadingEnd,
    BlockQuoteStart,
    BlockQuoteEnd,
    CodeBlockStart,
    CodeBlockEnd,
    HtmlBlockStart,
    HtmlBlockEnd,
    ListStart,  // start_number for an ordered list
    ListEnd,
    ItemStart,
    ItemEnd,
    TableStart,
    TableEnd,
    TableHeadStart,
    TableHeadEnd,
    TableRowStart,
    TableRowEnd,
    TableCellStart,
    TableCellEnd,
    EmphasisStart,
    EmphasisEnd,
    StrongStart,
    StrongEnd,
    StrikethroughStart,
    StrikethroughEnd,
    LinkStart,  // text: the destination
    LinkEnd,
    ImageStart,  // text: the destination
    ImageEnd,
    Text,        // text
    Code,        // text: the inline code
    Html,        // text: one line of an HTML block, with its line feed
    InlineHtml,  // text
    SoftBreak,
    HardBreak,
    Rule,
    TaskMarker,  // checked
};

struct Event {
    EventKind kind;
    // Valid only during the call that receives the event.
    std::string_view text = {};
    std::optional<std::int64_t> start_number = std::nullopt;
    std::uint8_t level = 0;
    bool checked = false;
    std::uint64_t offset = 0;
};

class EventSink {
  public:
    virtual ~EventSink() = default;
    virtual void on(const Event& event) = 0;
};

// Reads valid UTF-8 markdown with the table, strikethrough and task-list extensions and sends
// its events to the sink.
void read_events(std::string_view text, EventSink& sink);

}  // namespace nivra::markdown
