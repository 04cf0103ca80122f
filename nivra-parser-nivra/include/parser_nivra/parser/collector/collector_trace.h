/*
 * Stands between the parse and a real collector by implementing the same interface over an owned
 * instance. Its single field is that instance, so open containers, states and errors are kept
 * there and not here.
 */
#pragma once

// The collector's trace layer: an entry and an exit line, object "collector", around every
// operation of the collector it wraps. Below trace level it calls straight through and reads
// no clock, so a traced parse at warn level costs one level test per operation.

#include <memory>

#include "parser_nivra/parser/collector/collector.h"

namespace nivra {

// A `ParseContext` holds its collector as a `std::unique_ptr<Collector>`, so this layer can take
// that place without the parse loop knowing. A new virtual operation of `Collector` needs an
// override here too, or it does not reach the wrapped collector.
class TracedCollector final : public Collector {
  public:
    // Ownership moves in with the argument, so the caller has to give up its pointer.
    explicit TracedCollector(std::unique_ptr<Collector> inner);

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
    // The reference is mutable and outlives the call: what a caller changes through it happens
    // after the exit line and leaves no trace of its own.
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
    // Returned by value, unlike `container_stack()`, so the caller gets strings of its own.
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
    // Sole owner: the wrapped collector is destroyed with this layer.
    std::unique_ptr<Collector> inner_;
};

}  // namespace nivra
