/*
 * Wraps another collector and passes every call on unchanged, inside a trace scope named after the
 * called method. The scope is a local object, so it lasts until the forwarded call has returned or
 * thrown. Nodes, containers and texts taken by value are moved on, and results are handed back as
 * the inner collector gives them. Calls that the inner collector makes to its own methods do not
 * come back through here and open no scopes in this class.
 */
#include "parser_nivra/parser/collector/collector_trace.h"

#include <string_view>
#include <utility>

#include "shared/components/layers/layer_scope.h"

namespace nivra {

namespace {

// First argument of each scope, shared so that all of them carry the same object name.
constexpr std::string_view object = "collector";

}  // namespace

// Takes ownership of the inner collector, which must not be null: each method calls through it.
TracedCollector::TracedCollector(std::unique_ptr<Collector> inner) : inner_(std::move(inner)) {}

// With a CollectorCore inside, a property passed here shows as "add" alone, not followed by
// "add_property".
void TracedCollector::add(Node node) {
    // The scope needs a variable: an unnamed temporary would end before the inner call starts.
    layer_scope::Trace scope(object, "add");
    inner_->add(std::move(node));
}

void TracedCollector::add_block(Block block, ParseState state) {
    layer_scope::Trace scope(object, "add_block");
    inner_->add_block(std::move(block), std::move(state));
}

void TracedCollector::add_block_with_id(std::uint16_t id, ParseState state) {
    layer_scope::Trace scope(object, "add_block_with_id");
    inner_->add_block_with_id(id, std::move(state));
}

void TracedCollector::add_container(Container container, ParseState state) {
    layer_scope::Trace scope(object, "add_container");
    inner_->add_container(std::move(container), std::move(state));
}

void TracedCollector::add_content(Content content) {
    layer_scope::Trace scope(object, "add_content");
    inner_->add_content(std::move(content));
}

void TracedCollector::add_heading(std::uint8_t level) {
    layer_scope::Trace scope(object, "add_heading");
    inner_->add_heading(level);
}

void TracedCollector::add_html(std::string_view html) {
    layer_scope::Trace scope(object, "add_html");
    inner_->add_html(html);
}

// CollectorCore turns this into a property, but the trace still shows the name called here.
void TracedCollector::add_invalid_element(InvalidElement element) {
    layer_scope::Trace scope(object, "add_invalid_element");
    inner_->add_invalid_element(std::move(element));
}

void TracedCollector::add_line_break(bool carriage_return) {
    layer_scope::Trace scope(object, "add_line_break");
    inner_->add_line_break(carriage_return);
}

void TracedCollector::add_property(Property property) {
    layer_scope::Trace scope(object, "add_property");
    inner_->add_property(std::move(property));
}

void TracedCollector::add_property_terminator() {
    layer_scope::Trace scope(object, "add_property_terminator");
    inner_->add_property_terminator();
}

void TracedCollector::add_section(std::uint64_t start) {
    layer_scope::Trace scope(object, "add_section");
    inner_->add_section(start);
}

void TracedCollector::add_tagline() {
    layer_scope::Trace scope(object, "add_tagline");
    inner_->add_tagline();
}

void TracedCollector::update_section_start(std::uint64_t start) {
    layer_scope::Trace scope(object, "update_section_start");
    inner_->update_section_start(start);
}

void TracedCollector::add_text(std::string_view text) {
    layer_scope::Trace scope(object, "add_text");
    inner_->add_text(text);
}

// The map is moved, not copied, through this layer, so CollectorCore can still take a section's
// first one as it is.
void TracedCollector::append_container_metadata(Metadata metadata) {
    layer_scope::Trace scope(object, "append_container_metadata");
    inner_->append_container_metadata(std::move(metadata));
}

void TracedCollector::append_root_metadata(Metadata metadata) {
    layer_scope::Trace scope(object, "append_root_metadata");
    inner_->append_root_metadata(std::move(metadata));
}

void TracedCollector::complete_current_container() {
    layer_scope::Trace scope(object, "complete_current_container");
    inner_->complete_current_container();
}

// CollectorCore closes the blocks still open by itself, so they fall within this scope and do not
// appear as complete_current_container calls.
void TracedCollector::complete_section() {
    layer_scope::Trace scope(object, "complete_section");
    inner_->complete_section();
}

// The reference points into the inner collector. The scope ends at the return, so changes made
// through the reference fall outside it.
ContainerEntry& TracedCollector::container_in_flight() {
    layer_scope::Trace scope(object, "container_in_flight");
    return inner_->container_in_flight();
}

// Queries are traced as well as changes, and reading the stack copies nothing here.
const std::vector<ContainerEntry>& TracedCollector::container_stack() const {
    layer_scope::Trace scope(object, "container_stack");
    return inner_->container_stack();
}

const ContainerEntry& TracedCollector::current_container() const {
    layer_scope::Trace scope(object, "current_container");
    return inner_->current_container();
}

bool TracedCollector::current_has_properties() const {
    layer_scope::Trace scope(object, "current_has_properties");
    return inner_->current_has_properties();
}

// The result is built before the scope ends, so any copy made for it falls inside.
ParseState TracedCollector::current_state() const {
    layer_scope::Trace scope(object, "current_state");
    return inner_->current_state();
}

void TracedCollector::delete_last() {
    layer_scope::Trace scope(object, "delete_last");
    inner_->delete_last();
}

bool TracedCollector::is_current_empty() const {
    layer_scope::Trace scope(object, "is_current_empty");
    return inner_->is_current_empty();
}

bool TracedCollector::is_very_first() const {
    layer_scope::Trace scope(object, "is_very_first");
    return inner_->is_very_first();
}

void TracedCollector::replace_current_state(ParseState state) {
    layer_scope::Trace scope(object, "replace_current_state");
    inner_->replace_current_state(std::move(state));
}

std::size_t TracedCollector::stack_size() const {
    layer_scope::Trace scope(object, "stack_size");
    return inner_->stack_size();
}

std::vector<std::string> TracedCollector::state_stack() const {
    layer_scope::Trace scope(object, "state_stack");
    return inner_->state_stack();
}

// Shows only for direct calls; the specific report methods of CollectorCore reach its own
// report_error without passing here.
void TracedCollector::report_error(MarkupError error) {
    layer_scope::Trace scope(object, "report_error");
    inner_->report_error(std::move(error));
}

// The line number is passed as it came; just the two texts are moved.
void TracedCollector::report_invalid_attribute(std::uint64_t line, std::string element,
                                               std::string value) {
    layer_scope::Trace scope(object, "report_invalid_attribute");
    inner_->report_invalid_attribute(line, std::move(element), std::move(value));
}

void TracedCollector::report_invalid_element(std::uint64_t line, std::string name) {
    layer_scope::Trace scope(object, "report_invalid_element");
    inner_->report_invalid_element(line, std::move(name));
}

void TracedCollector::report_missing_attribute(std::uint64_t line, std::string element) {
    layer_scope::Trace scope(object, "report_missing_attribute");
    inner_->report_missing_attribute(line, std::move(element));
}

void TracedCollector::report_unopened_terminator(std::uint64_t line) {
    layer_scope::Trace scope(object, "report_unopened_terminator");
    inner_->report_unopened_terminator(line);
}

void TracedCollector::report_unexpected_attribute(std::uint64_t line, std::string element,
                                                  std::string attribute) {
    layer_scope::Trace scope(object, "report_unexpected_attribute");
    inner_->report_unexpected_attribute(line, std::move(element), std::move(attribute));
}

void TracedCollector::report_unexpected_element(std::uint64_t line, std::string name) {
    layer_scope::Trace scope(object, "report_unexpected_element");
    inner_->report_unexpected_element(line, std::move(name));
}

// A method added to Collector needs the same two steps here, scope and forward. Its name is
// spelled out by hand, and nothing checks that text against the method.
void TracedCollector::report_unexpected_end_of_input(std::uint64_t line) {
    layer_scope::Trace scope(object, "report_unexpected_end_of_input");
    inner_->report_unexpected_end_of_input(line);
}

}  // namespace nivra
