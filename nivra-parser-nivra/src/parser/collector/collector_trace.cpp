#include "parser_nivra/parser/collector/collector_trace.h"

#include <string_view>
#include <type_traits>
#include <utility>

#include "shared/components/trace/timer.h"
#include "shared/components/trace/trace_log.h"

namespace nivra {

namespace {

constexpr std::string_view kObject = "collector";

// Timer, entry line, the call, stop, exit line; below trace level just the call.
template <typename Call>
decltype(auto) traced(std::string_view operation, Call&& call) {
    if (!trace_log::enabled()) {
        return std::forward<Call>(call)();
    }
    Timer timer = Timer::start();
    trace_log::enter_inner(kObject, operation);
    if constexpr (std::is_void_v<decltype(call())>) {
        std::forward<Call>(call)();
        timer.stop();
        trace_log::exit_inner(kObject, operation, timer);
    } else {
        decltype(auto) result = std::forward<Call>(call)();
        timer.stop();
        trace_log::exit_inner(kObject, operation, timer);
        return result;
    }
}

}  // namespace

TracedCollector::TracedCollector(std::unique_ptr<Collector> inner) : inner_(std::move(inner)) {}

void TracedCollector::add(Node node) {
    traced("add", [&] { inner_->add(std::move(node)); });
}

void TracedCollector::add_block(Block block, ParseState state) {
    traced("add_block", [&] { inner_->add_block(std::move(block), std::move(state)); });
}

void TracedCollector::add_block_with_id(std::uint16_t id, ParseState state) {
    traced("add_block_with_id", [&] { inner_->add_block_with_id(id, std::move(state)); });
}

void TracedCollector::add_container(Container container, ParseState state) {
    traced("add_container", [&] { inner_->add_container(std::move(container), std::move(state)); });
}

void TracedCollector::add_content(Content content) {
    traced("add_content", [&] { inner_->add_content(std::move(content)); });
}

void TracedCollector::add_heading(std::uint8_t level) {
    traced("add_heading", [&] { inner_->add_heading(level); });
}

void TracedCollector::add_html(std::string html) {
    traced("add_html", [&] { inner_->add_html(std::move(html)); });
}

void TracedCollector::add_invalid_element(InvalidElement element) {
    traced("add_invalid_element", [&] { inner_->add_invalid_element(std::move(element)); });
}

void TracedCollector::add_line_break(bool carriage_return) {
    traced("add_line_break", [&] { inner_->add_line_break(carriage_return); });
}

void TracedCollector::add_property(Property property) {
    traced("add_property", [&] { inner_->add_property(std::move(property)); });
}

void TracedCollector::add_property_terminator() {
    traced("add_property_terminator", [&] { inner_->add_property_terminator(); });
}

void TracedCollector::add_section(std::uint64_t start) {
    traced("add_section", [&] { inner_->add_section(start); });
}

void TracedCollector::add_tagline() {
    traced("add_tagline", [&] { inner_->add_tagline(); });
}

void TracedCollector::update_section_start(std::uint64_t start) {
    traced("update_section_start", [&] { inner_->update_section_start(start); });
}

void TracedCollector::add_text(std::string text) {
    traced("add_text", [&] { inner_->add_text(std::move(text)); });
}

void TracedCollector::append_container_metadata(Metadata metadata) {
    traced("append_container_metadata",
           [&] { inner_->append_container_metadata(std::move(metadata)); });
}

void TracedCollector::append_root_metadata(Metadata metadata) {
    traced("append_root_metadata", [&] { inner_->append_root_metadata(std::move(metadata)); });
}

void TracedCollector::complete_current_container() {
    traced("complete_current_container", [&] { inner_->complete_current_container(); });
}

void TracedCollector::complete_section() {
    traced("complete_section", [&] { inner_->complete_section(); });
}

ContainerEntry& TracedCollector::container_in_flight() {
    return traced("container_in_flight",
                  [&]() -> ContainerEntry& { return inner_->container_in_flight(); });
}

const std::vector<ContainerEntry>& TracedCollector::container_stack() const {
    return traced("container_stack", [&]() -> const std::vector<ContainerEntry>& {
        return inner_->container_stack();
    });
}

const ContainerEntry& TracedCollector::current_container() const {
    return traced("current_container",
                  [&]() -> const ContainerEntry& { return inner_->current_container(); });
}

bool TracedCollector::current_has_properties() const {
    return traced("current_has_properties", [&] { return inner_->current_has_properties(); });
}

ParseState TracedCollector::current_state() const {
    return traced("current_state", [&] { return inner_->current_state(); });
}

void TracedCollector::delete_last() {
    traced("delete_last", [&] { inner_->delete_last(); });
}

bool TracedCollector::is_current_empty() const {
    return traced("is_current_empty", [&] { return inner_->is_current_empty(); });
}

bool TracedCollector::is_very_first() const {
    return traced("is_very_first", [&] { return inner_->is_very_first(); });
}

void TracedCollector::replace_current_state(ParseState state) {
    traced("replace_current_state", [&] { inner_->replace_current_state(std::move(state)); });
}

std::size_t TracedCollector::stack_size() const {
    return traced("stack_size", [&] { return inner_->stack_size(); });
}

std::vector<std::string> TracedCollector::state_stack() const {
    return traced("state_stack", [&] { return inner_->state_stack(); });
}

void TracedCollector::report_error(MarkupError error) {
    traced("report_error", [&] { inner_->report_error(std::move(error)); });
}

void TracedCollector::report_invalid_attribute(std::uint64_t line, std::string element,
                                               std::string value) {
    traced("report_invalid_attribute",
           [&] { inner_->report_invalid_attribute(line, std::move(element), std::move(value)); });
}

void TracedCollector::report_invalid_element(std::uint64_t line, std::string name) {
    traced("report_invalid_element",
           [&] { inner_->report_invalid_element(line, std::move(name)); });
}

void TracedCollector::report_missing_attribute(std::uint64_t line, std::string element) {
    traced("report_missing_attribute",
           [&] { inner_->report_missing_attribute(line, std::move(element)); });
}

void TracedCollector::report_unopened_terminator(std::uint64_t line) {
    traced("report_unopened_terminator", [&] { inner_->report_unopened_terminator(line); });
}

void TracedCollector::report_unexpected_attribute(std::uint64_t line, std::string element,
                                                  std::string attribute) {
    traced("report_unexpected_attribute", [&] {
        inner_->report_unexpected_attribute(line, std::move(element), std::move(attribute));
    });
}

void TracedCollector::report_unexpected_element(std::uint64_t line, std::string name) {
    traced("report_unexpected_element",
           [&] { inner_->report_unexpected_element(line, std::move(name)); });
}

void TracedCollector::report_unexpected_end_of_input(std::uint64_t line) {
    traced("report_unexpected_end_of_input", [&] { inner_->report_unexpected_end_of_input(line); });
}

}  // namespace nivra
