#pragma once

// The state of one markdown conversion: a stack of open containers, the finished top-level
// sections and the bookkeeping of headings, lists, tables and images. The converter feeds it
// one reader event at a time; nothing survives from one conversion to the next.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/data/types/node.h"
#include "parser_nivra/parser/child_list_pool.h"

namespace nivra {

struct HarnessEntry {
    // A `Block`, `Section` or `Document`; it becomes a node of its parent when closed.
    Container container;
    // Property elements started in this container and not yet terminated.
    std::uint64_t open_properties = 0;
    // Line breaks owed to this container, 0 to 2.
    std::uint8_t pending_breaks = 0;

    // Writes the owed line breaks into the container.
    void flush_breaks();
    // Flushes the owed line breaks, then adds the node.
    void append(Node node);
    // Adds the node without writing the owed line breaks.
    void append_unflushed(Node node);
    // Adds one terminator per open property, without writing the owed line breaks.
    void terminate_properties();
    // A container of the same kind and with the same identity, without children.
    Container empty_copy() const;
};

struct Harness {
    // The most blocks open below the section. The nesting limit counts quotes, lists and
    // items only, yet a nested list also opens an indent per open list and an item reopens
    // the lists it continues; whatever would open beyond this many is not built, its content
    // landing in the innermost block that is, so that no input builds a deeper tree. One
    // list or item start may still add its own block on top.
    static constexpr std::size_t max_open = 256;

    // Empty copies of the list blocks that a nested list interrupted, one segment per
    // nested list.
    std::vector<std::vector<HarnessEntry>> parked;
    // Bottom first; when not empty, the bottom entry is a `Section`.
    std::vector<HarnessEntry> stack;
    // One per section created, in creation order.
    std::vector<std::uint64_t> section_starts;
    // The import hides nothing; kept for the shape of the result.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> hidden_spans;
    NodeList root_nodes;
    std::uint64_t next_id = 0;
    std::uint64_t list_depth = 0;
    bool in_image = false;
    bool in_table_head = false;
    bool resume_parked = false;
    ChildListPool child_lists;

    // The top entry; opens an implicit section when the stack is empty.
    HarnessEntry& current();
    // Whether another block may open below the section without passing `max_open`.
    bool has_room() const noexcept;
    void push_block(std::uint16_t id);
    void push_block_with_attributes(std::uint16_t id, std::vector<Value> attributes);
    void close_current();
    void close_lists();
    void close_all();

    // `level` is the markdown level, 1 to 6; `offset` where the section starts: the byte
    // offset just after the last line feed before the heading's line.
    void start_heading(std::uint8_t level, std::uint64_t offset);
    void end_heading();
    // The plain text of the first line of a container's children.
    static std::string heading_text(const Container& container);

    void add_text(std::string_view text);
    void add_plain_text(std::string_view text);
    void add_html(std::string_view text);
    void add_code(std::string_view text);
    void start_property(std::uint16_t id);
    // The end of emphasis, strong emphasis, strikethrough or a link.
    void end_property();
    void start_link(std::string_view destination);
    void add_image(std::string_view destination);
    void add_task_marker(bool checked);
    void add_rule();
    void start_table();
    // False when some of the indent blocks of a nested list were not built because the
    // stack already held `max_open` containers.
    bool start_list(std::optional<std::int64_t> start);
    // False when some of the reopened lists were not built, for want of room.
    bool start_item();
    void end_list();

  private:
    // Pushes the entry with a children list from the pool.
    void open(HarnessEntry entry);
    void open_implicit_section();
    // How many more blocks may open below the section.
    std::size_t room() const noexcept;
};

}  // namespace nivra
