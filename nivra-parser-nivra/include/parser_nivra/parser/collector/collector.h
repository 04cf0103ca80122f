#pragma once

// The collector builds the content tree of one markup parse from the parser's events. It keeps
// the stack of open containers (the current section at the bottom, open blocks above it) with
// the parse state of each, appends every node to the innermost open container, closes
// containers and sections, gathers metadata and records the errors.
//
// The parser lends it the document's top-level node list, metadata, error list and section
// start list; the collector never builds the document itself.
//
// Calling an operation that needs an open container when there is none (or closing the last
// container with `complete_current_container`) is a programming error in the parser, not an
// input error: it throws std::logic_error.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/types.h"
#include "parser_nivra/parser/collector/markup_error.h"
#include "parser_nivra/parser/parse_state.h"

namespace nivra {

// One open container with the parse state that governs its content.
struct ContainerEntry {
    Container container;
    // Resumed by the parser when this container becomes the current one again.
    ParseState state;
    // Property elements opened in this container and not yet terminated.
    std::uint64_t open_properties = 0;
};

class Collector {
  public:
    virtual ~Collector() = default;

    // Appends the node; a container node is dropped. A property raises the current open
    // property count, a terminator lowers it.
    virtual void add(Node node) = 0;
    // Open a new current container.
    virtual void add_block(Block block, ParseState state) = 0;
    virtual void add_block_with_id(std::uint16_t id, ParseState state) = 0;
    virtual void add_container(Container container, ParseState state) = 0;
    virtual void add_content(Content content) = 0;
    virtual void add_heading(std::uint8_t level) = 0;
    virtual void add_html(std::string_view html) = 0;
    virtual void add_invalid_element(InvalidElement element) = 0;
    virtual void add_line_break(bool carriage_return) = 0;
    virtual void add_property(Property property) = 0;
    virtual void add_property_terminator() = 0;
    // Records the section's start offset and opens a new section.
    virtual void add_section(std::uint64_t start) = 0;
    virtual void add_tagline() = 0;
    // Moves the start of the last begun section.
    virtual void update_section_start(std::uint64_t start) = 0;
    virtual void add_text(std::string_view text) = 0;
    // Metadata of the section being built, given to it when it completes.
    virtual void append_container_metadata(Metadata metadata) = 0;
    virtual void append_root_metadata(Metadata metadata) = 0;
    // Closes the current container, terminating its open properties, into its parent.
    virtual void complete_current_container() = 0;
    // Closes every open container and completes the section into the document.
    virtual void complete_section() = 0;
    virtual ContainerEntry& container_in_flight() = 0;
    virtual const std::vector<ContainerEntry>& container_stack() const = 0;
    virtual const ContainerEntry& current_container() const = 0;
    virtual bool current_has_properties() const = 0;
    // A copy of the current container's state.
    virtual ParseState current_state() const = 0;
    // Drops the current container with its content.
    virtual void delete_last() = 0;
    virtual bool is_current_empty() const = 0;
    // Nothing has been produced yet.
    virtual bool is_very_first() const = 0;
    virtual void replace_current_state(ParseState state) = 0;
    virtual std::size_t stack_size() const = 0;
    // The names of the states of the open containers, bottom first.
    virtual std::vector<std::string> state_stack() const = 0;
    virtual void report_error(MarkupError error) = 0;
    virtual void report_invalid_attribute(std::uint64_t line, std::string element,
                                          std::string value) = 0;
    virtual void report_invalid_element(std::uint64_t line, std::string name) = 0;
    virtual void report_missing_attribute(std::uint64_t line, std::string element) = 0;
    virtual void report_unopened_terminator(std::uint64_t line) = 0;
    virtual void report_unexpected_attribute(std::uint64_t line, std::string element,
                                             std::string attribute) = 0;
    virtual void report_unexpected_element(std::uint64_t line, std::string name) = 0;
    virtual void report_unexpected_end_of_input(std::uint64_t line) = 0;
};

namespace collector {

// A collector over the parser's lists with the first section (id `first_section_id`, starting
// at offset 0) open; wrapped in its trace layer when `trace` is set.
std::unique_ptr<Collector> create_collector(bool trace, NodeList& root_nodes,
                                            Metadata& root_metadata,
                                            std::vector<MarkupError>& errors,
                                            std::uint64_t first_section_id,
                                            std::vector<std::uint64_t>& section_starts);

}  // namespace collector

}  // namespace nivra
