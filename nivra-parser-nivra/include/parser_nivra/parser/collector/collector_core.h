#pragma once

// The collector's core. Beyond `kMaxOpenBlocks` open blocks below the section, a block that
// is opened gets a stack entry of its own (so the parse states and property counts still
// follow the markup) but no place in the tree: its content goes into the innermost block
// that was built. This keeps every tree that a parse produces shallow enough to walk and
// free recursively.
//
// The children of every open container sit in one list, each container's after those of the
// containers below it, as md4c keeps its open blocks; a container gets its own list, at its
// exact size, when it closes. So a parse allocates each children list once and never grows
// one; an open container in the stack shows no children yet.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "parser_nivra/parser/collector/collector.h"

namespace nivra {

class CollectorCore final : public Collector {
  public:
    CollectorCore(NodeList& root_nodes, Metadata& root_metadata, std::vector<MarkupError>& errors,
                  std::uint64_t first_section_id, std::vector<std::uint64_t>& section_starts);

    void add(Node node) override;
    void add_block(Block block, ParseState state) override;
    void add_block_with_id(std::uint16_t id, ParseState state) override;
    void add_container(Container container, ParseState state) override;
    void add_content(Content content) override;
    void add_heading(std::uint8_t level) override;
    void add_html(std::string_view html) override;
    void add_invalid_element(InvalidElement element) override;
    void add_line_break(bool carriage_return) override;
    void add_property(Property property) override;
    void add_property_terminator() override;
    void add_section(std::uint64_t start) override;
    void add_tagline() override;
    void update_section_start(std::uint64_t start) override;
    void add_text(std::string_view text) override;
    void append_container_metadata(Metadata metadata) override;
    void append_root_metadata(Metadata metadata) override;
    void complete_current_container() override;
    void complete_section() override;
    ContainerEntry& container_in_flight() override;
    const std::vector<ContainerEntry>& container_stack() const override;
    const ContainerEntry& current_container() const override;
    bool current_has_properties() const override;
    ParseState current_state() const override;
    void delete_last() override;
    bool is_current_empty() const override;
    bool is_very_first() const override;
    void replace_current_state(ParseState state) override;
    std::size_t stack_size() const override;
    std::vector<std::string> state_stack() const override;
    void report_error(MarkupError error) override;
    void report_invalid_attribute(std::uint64_t line, std::string element,
                                  std::string value) override;
    void report_invalid_element(std::uint64_t line, std::string name) override;
    void report_missing_attribute(std::uint64_t line, std::string element) override;
    void report_unopened_terminator(std::uint64_t line) override;
    void report_unexpected_attribute(std::uint64_t line, std::string element,
                                     std::string attribute) override;
    void report_unexpected_element(std::uint64_t line, std::string name) override;
    void report_unexpected_end_of_input(std::uint64_t line) override;

  private:
    ContainerEntry& top();
    const ContainerEntry& top() const;
    // Where the children of the container that receives the current entry's nodes begin in
    // `open_children_`: its own, or for an entry beyond the nesting cap the innermost built
    // one's.
    std::size_t target_start() const;
    void append(Node node);
    // Moves the children of the top entry (which is being closed) into its container.
    void take_children(Container& container, std::size_t start);
    void push(Container container, ParseState state);
    void open_section(std::uint64_t id);

    std::vector<ContainerEntry> stack_;
    // Where each stack entry's children begin in `open_children_`.
    std::vector<std::size_t> child_starts_;
    NodeList open_children_;
    NodeList& root_nodes_;
    std::vector<MarkupError>& errors_;
    Metadata& root_metadata_;
    std::vector<std::uint64_t>& section_starts_;
    OptionalBox<Metadata> section_metadata_;
    std::uint64_t next_id_;
};

}  // namespace nivra
