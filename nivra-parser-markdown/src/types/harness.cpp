/*
 * Builds nested containers from a flat run of start, content and end calls. A stack holds the open
 * ones, the section at the bottom and blocks above it; content goes to the top entry, a closed
 * block moves into its parent and a closed section into root_nodes. Line breaks between blocks are
 * owed as a count and written only when more content arrives. Nested lists are laid out one after
 * another: the outer lists are parked as empty copies and reopened by the next outer item.
 * close_all must come last, since it delivers the final section.
 */
#include "parser_markdown/types/harness.h"

#include <algorithm>
#include <filesystem>
#include <type_traits>
#include <variant>

#include "content/data/types/element_ids.h"
#include "content/utils/block.h"
#include "shared/utils/urls.h"

namespace nivra {

namespace {

bool is_section(const Container& container) {
    return holds_alternative<Box<Section>>(container);
}

bool is_block(const Container& container, std::uint16_t id) {
    const auto* block = get_if<Box<Block>>(&container);
    return block != nullptr && (*block)->id == id;
}

// Leaves out bullet_entry on purpose: start_list copies list blocks for later, while start_item
// pushes a fresh entry for each item.
bool is_list_block(const Container& container) {
    return is_block(container, block_id::bullet) || is_block(container, block_id::indent);
}

bool is_ordered(BulletStyle style) {
    switch (style) {
        case BulletStyle::Decimal:
        case BulletStyle::DecimalLeadingZero:
        case BulletStyle::LowerAlpha:
        case BulletStyle::UpperAlpha:
        case BulletStyle::LowerGreek:
        case BulletStyle::LowerRoman:
        case BulletStyle::UpperRoman:
            return true;
        default:
            return false;
    }
}

Node property_node(std::uint16_t id, ElementAttributes attributes = std::nullopt) {
    return Node(Property(Box<PropertyElement>(
        PropertyElement{.id = id, .attributes = std::move(attributes), .needs_content = false})));
}

Container new_block(std::uint16_t id, ElementAttributes attributes = std::nullopt) {
    Block block;
    block.id = id;
    block.attributes = std::move(attributes);
    return Box<Block>(std::move(block));
}

Container new_section(std::uint64_t id, std::uint8_t level) {
    Section section;
    section.id = id;
    section.level = level;
    return Box<Section>(std::move(section));
}

Node text_node(std::string_view text) {
    return Node(Content(Text{text}));
}

Node line_break_node() {
    return Node(LineBreak{.carriage_return = false});
}

// Markdown levels count from 1 and the heading's from 0, so level must be at least 1: level 2
// becomes 1.
Node heading_node(std::uint8_t markdown_level) {
    return Node(LineProperty(Heading{static_cast<std::uint8_t>(markdown_level - 1)}));
}

}  // namespace

// --- HarnessEntry -------------------------------------------------------------------------

void HarnessEntry::flush_breaks() {
    for (; pending_breaks > 0; --pending_breaks) {
        container.add_child(line_break_node());
    }
}

void HarnessEntry::append(Node node) {
    flush_breaks();
    container.add_child(std::move(node));
}

// Leaves the owed breaks pending, for nodes that must not spend them, or for callers that have
// already flushed.
void HarnessEntry::append_unflushed(Node node) {
    container.add_child(std::move(node));
}

void HarnessEntry::terminate_properties() {
    // The counter is not reset, so this may run only once per entry, when it is being closed.
    for (std::uint64_t i = 0; i < open_properties; ++i) {
        container.add_child(Node(PropertyTerminator{}));
    }
}

// Keeps what describes the container but not its children, owed breaks or open properties, so the
// copy can be reopened as a fresh continuation.
Container HarnessEntry::empty_copy() const {
    return visit(
        [](const auto& boxed) -> Container {
            using T = std::decay_t<decltype(*boxed)>;
            if constexpr (std::is_same_v<T, Block>) {
                return new_block(boxed->id, boxed->attributes);
            } else if constexpr (std::is_same_v<T, Section>) {
                Section copy;
                copy.id = boxed->id;
                copy.level = boxed->level;
                copy.name = boxed->name;
                copy.metadata = boxed->metadata;
                return Box<Section>(std::move(copy));
            } else {
                Document copy;
                copy.id = boxed->id;
                copy.name = boxed->name;
                copy.source = boxed->source;
                copy.metadata = boxed->metadata;
                return Box<Document>(std::move(copy));
            }
        },
        container);
}

// --- Stack ------------------------------------------------------------------------------

void Harness::open(HarnessEntry entry) {
    stack.push_back(std::move(entry));
    // Each path that closes an entry calls settle on its container before handing it on, matching
    // this lend. A new closing path has to do the same.
    child_lists.lend(stack.back().container);
}

void Harness::open_implicit_section() {
    // Each opened section adds one offset here and takes one id, so both run in the same order. A
    // section opened without a heading gets offset 0, wherever in the text its content began.
    section_starts.push_back(0);
    open(HarnessEntry{.container = new_section(next_id++, 0)});
}

std::size_t Harness::room() const noexcept {
    // The bottom entry is the section; a stack not yet holding it has the whole room.
    const std::size_t open_blocks = stack.empty() ? 0 : stack.size() - 1;
    // Pushing a block does not check the limit, so the stack can hold more than max_open blocks.
    // The comparison keeps the unsigned subtraction from wrapping in that case.
    return open_blocks < max_open ? max_open - open_blocks : 0;
}

bool Harness::has_room() const noexcept {
    return room() > 0;
}

HarnessEntry& Harness::current() {
    if (stack.empty()) {
        open_implicit_section();
    }
    return stack.back();
}

void Harness::push_block(std::uint16_t id) {
    if (stack.empty()) {
        open_implicit_section();
    }
    open(HarnessEntry{.container = new_block(id)});
}

void Harness::push_block_with_attributes(std::uint16_t id, std::vector<Value> attributes) {
    if (stack.empty()) {
        open_implicit_section();
    }
    open(HarnessEntry{.container = new_block(id, std::move(attributes))});
}

void Harness::close_current() {
    if (stack.empty()) {
        return;
    }
    HarnessEntry closed = std::move(stack.back());
    stack.pop_back();
    // Breaks still owed inside the closed block are dropped here, whereas close_lists writes them.
    // The parent's own owed breaks are written by append, just before the block.
    closed.terminate_properties();
    child_lists.settle(closed.container);
    current().append(Node(std::move(closed.container)));
    // Only a section owes breaks after a block; inside another block the next content follows
    // directly.
    if (is_section(stack.back().container)) {
        stack.back().pending_breaks = 2;
    }
}

void Harness::close_lists() {
    // Closes lists, items and indents from the top down, stopping at the first block of another
    // kind. The bottom entry stays open.
    while (stack.size() >= 2) {
        const Container& top = stack.back().container;
        if (!is_section(top) && !is_block(top, block_id::bullet) &&
            !is_block(top, block_id::bullet_entry) && !is_block(top, block_id::indent)) {
            return;
        }
        HarnessEntry closed = std::move(stack.back());
        stack.pop_back();
        // Must run before the terminators and before the move, so that the breaks land inside the
        // closed container and its open properties.
        closed.flush_breaks();
        closed.terminate_properties();
        child_lists.settle(closed.container);
        stack.back().append(Node(std::move(closed.container)));
    }
}

void Harness::close_all() {
    while (!stack.empty()) {
        HarnessEntry closed = std::move(stack.back());
        stack.pop_back();
        closed.terminate_properties();
        child_lists.settle(closed.container);
        if (stack.empty()) {
            // The bottom entry has no parent, so it becomes a root node. Breaks it still owes are
            // not written, which leaves no blank lines after the last content.
            root_nodes.emplace_back(std::move(closed.container));
        } else {
            stack.back().append(Node(std::move(closed.container)));
        }
    }
}

// --- Headings -----------------------------------------------------------------------------

void Harness::start_heading(std::uint8_t level, std::uint64_t offset) {
    // Inside a block a heading is only a line property: it opens no section and records no offset,
    // and end_heading returns early for it by the same test on the stack.
    if (stack.size() >= 2) {
        current().append(heading_node(level));
        return;
    }
    if (!stack.empty()) {
        HarnessEntry closed = std::move(stack.back());
        stack.pop_back();
        closed.flush_breaks();
        closed.terminate_properties();
        child_lists.settle(closed.container);
        root_nodes.emplace_back(std::move(closed.container));
    }
    section_starts.push_back(offset);
    // Section levels count from 0 like heading_node's, so a level 1 heading opens a section of
    // level 0, the same level as an implicit section.
    open(HarnessEntry{.container = new_section(next_id++, static_cast<std::uint8_t>(level - 1))});
    stack.back().append(heading_node(level));
}

void Harness::end_heading() {
    if (stack.size() > 1) {
        return;
    }
    HarnessEntry& entry = current();
    if (auto* section = get_if<Box<Section>>(&entry.container)) {
        (*section)->name = heading_text(entry.container);
    }
    // The breaks are owed rather than written, so heading_text meets none of them and the
    // following content starts after them.
    entry.pending_breaks = 2;
}

// Reads only up to the first line break and skips nodes that are neither text nor HTML, such as
// the leading heading property, terminators and images.
std::string Harness::heading_text(const Container& container) {
    std::string text;
    for (const Node& node : container.children()) {
        if (holds_alternative<LineBreak>(node)) {
            break;
        }
        if (const auto* content = get_if<Content>(&node)) {
            if (const auto* t = get_if<Text>(content)) {
                text += t->text;
            } else if (const auto* html = get_if<Html>(content)) {
                text += html->text;
            }
        }
    }
    return text;
}

// --- Inline content -----------------------------------------------------------------------

void Harness::add_text(std::string_view text) {
    if (in_image) {
        return;
    }
    // One line feed is cut here and the loop ignores another final one, so "a\n\n" yields just
    // "a", while "a\n\nb" yields "a", a break, an empty text, a break and "b".
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
    }
    HarnessEntry& entry = current();
    // Flushed even when the text turns out empty, so a lone line feed still spends the owed
    // breaks.
    entry.flush_breaks();
    // Splits at line feeds as a line iterator does: nothing after a final line feed, no line
    // for the empty text, empty lines in the middle kept. Carriage returns are dropped.
    bool first = true;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string line(text.substr(start, end - start));
        // Most lines have no carriage return; looking for one is a library search.
        if (line.find('\r') != std::string::npos) {
            std::erase(line, '\r');
        }
        if (!first) {
            entry.append_unflushed(line_break_node());
        }
        first = false;
        entry.append_unflushed(text_node(line));
        // For the last line end is text.size(), so start passes the size and the loop ends.
        start = end + 1;
    }
}

void Harness::add_plain_text(std::string_view text) {
    current().append(text_node(text));
}

void Harness::add_html(std::string_view text) {
    current().append(Node(Content(Html{text})));
}

void Harness::add_code(std::string_view text) {
    HarnessEntry& entry = current();
    entry.append(property_node(property_id::code));
    entry.append(text_node(text));
    // The property is opened and ended here, so open_properties stays untouched and a later
    // end_property cannot end it twice.
    entry.append(Node(PropertyTerminator{}));
}

void Harness::start_property(std::uint16_t id) {
    HarnessEntry& entry = current();
    // Owed breaks stay pending: with two owed, a property followed by text gives the property, two
    // breaks, then the text. A property without content spends none.
    entry.append_unflushed(property_node(id));
    ++entry.open_properties;
}

void Harness::end_property() {
    HarnessEntry& entry = current();
    // The count belongs to the entry, and closing an entry already ends its properties. An end
    // that arrives afterwards finds 0 in the new top entry and adds no stray terminator.
    if (entry.open_properties > 0) {
        entry.append_unflushed(Node(PropertyTerminator{}));
        --entry.open_properties;
    }
}

void Harness::start_link(std::string_view destination) {
    std::vector<Value> attributes;
    attributes.push_back(Value::string(urls::decode(destination)));
    HarnessEntry& entry = current();
    entry.append_unflushed(property_node(property_id::link, std::move(attributes)));
    ++entry.open_properties;
}

void Harness::add_image(std::string_view destination) {
    Source source = source::File{std::filesystem::path(urls::decode(destination))};
    current().append(Node(Content(Box<Image>(Image{std::move(source)}))));
    // add_text drops everything while this is set, which keeps the image's description out of the
    // content. It must be cleared when the image ends, or later text is lost too.
    in_image = true;
}

void Harness::add_task_marker(bool checked) {
    HarnessEntry& entry = current();
    entry.append(Node(Content(Check{checked})));
    entry.append(text_node("  "));
}

void Harness::add_rule() {
    HarnessEntry& entry = current();
    entry.append(Node(Content(DividerLine{})));
    entry.append(line_break_node());
}

// --- Tables and lists ---------------------------------------------------------------------

void Harness::start_table() {
    std::vector<Value> attributes;
    attributes.push_back(Value::string("striped"));
    attributes.push_back(Value::string("grid"));
    push_block_with_attributes(block_id::table, std::move(attributes));
}

bool Harness::start_list(std::optional<std::int64_t> start) {
    // Called for its effect: it makes sure a section lies at the bottom before the stack is
    // inspected.
    current();
    bool all_built = true;
    if (list_depth > 0) {
        // The outer lists close here and continue after the nested one in new blocks; keep
        // empty copies of them, numbered where the next outer item goes on.
        std::vector<HarnessEntry> segment;
        for (const HarnessEntry& entry : stack) {
            if (!is_list_block(entry.container)) {
                continue;
            }
            Container copy = entry.empty_copy();
            auto& copy_block = *get<Box<Block>>(copy);
            // The children are counted on the original, as the copy has none. They are the
            // finished items; the item that holds the nested list is still open.
            const auto& block = *get<Box<Block>>(entry.container);
            if (copy_block.id == block_id::bullet && copy_block.attributes &&
                !copy_block.attributes->empty()) {
                const Value first = copy_block.attributes->front();
                const auto* style = std::get_if<BulletStyle>(&first);
                if (style != nullptr && is_ordered(*style)) {
                    // Numbers from documents wrap rather than overflow.
                    const std::optional<std::int64_t> started = block::list_start(block);
                    // The extra 1 stands for the open item. A list starting at 5 with two finished
                    // items goes on at 5 + 1 + 2 = 8; without a start number it counts from 1, so
                    // one finished item gives 2 + 1 = 3.
                    const std::uint64_t base =
                        started ? static_cast<std::uint64_t>(*started) + 1 : 2;
                    const std::uint64_t next = base + block.children.size();
                    std::vector<Value> attributes{first};
                    // A number of 1 is left out, as it is for new lists below. It arises when a
                    // list starting at 0 is interrupted in its first item: 0 + 1 + 0.
                    if (next != 1) {
                        attributes.emplace_back(static_cast<std::int64_t>(next));
                    }
                    copy_block.attributes = std::move(attributes);
                }
            }
            segment.push_back(HarnessEntry{.container = std::move(copy)});
        }
        parked.push_back(std::move(segment));
        // The copies must be taken first, because this closes the outer lists along with the open
        // item. The nested list then follows them as a sibling, set off by indents instead of
        // being a child of the item.
        close_lists();
        // One indent per enclosing list, cut to the room left: depth 3 with room for 2 builds two
        // indents and returns false. The bullet block is pushed either way.
        const std::uint64_t indents = std::min<std::uint64_t>(list_depth, room());
        all_built = indents == list_depth;
        for (std::uint64_t i = 0; i < indents; ++i) {
            push_block_with_attributes(block_id::indent, {Value(std::int64_t{2})});
        }
    }
    if (!start) {
        push_block(block_id::bullet);
    } else if (*start == 1) {
        push_block_with_attributes(block_id::bullet, {Value(BulletStyle::Decimal)});
    } else {
        push_block_with_attributes(block_id::bullet, {Value(BulletStyle::Decimal), Value(*start)});
    }
    ++list_depth;
    return all_built;
}

bool Harness::start_item() {
    bool all_built = true;
    // Set by end_list when an inner list has ended, so only the first outer item after it reopens
    // the copies; later items join the reopened list.
    if (resume_parked && !parked.empty()) {
        std::vector<HarnessEntry> segment = std::move(parked.back());
        parked.pop_back();
        // The outermost lists first; the copies that find no room hold no content yet, so
        // leaving them out only flattens what follows into the lists that were reopened.
        const std::size_t reopened = std::min(segment.size(), room());
        all_built = reopened == segment.size();
        for (std::size_t i = 0; i < reopened; ++i) {
            open(std::move(segment[i]));
        }
        resume_parked = false;
    }
    push_block(block_id::bullet_entry);
    return all_built;
}

void Harness::end_list() {
    if (list_depth > 0) {
        --list_depth;
    }
    close_lists();
    if (list_depth == 0) {
        // Only the outermost list is followed by breaks; after a nested one the outer list may
        // still go on.
        current().pending_breaks = 2;
    }
    // Still set when no item followed the inner list, so this list's own copies are no longer
    // needed. With A holding B holding C, the end of C marks B's copies for reopening; if B then
    // ends at once, they are discarded here and the mark moves to A's.
    if (resume_parked) {
        if (!parked.empty()) {
            parked.pop_back();
        }
        resume_parked = false;
    }
    if (!parked.empty()) {
        resume_parked = true;
    }
}

}  // namespace nivra
