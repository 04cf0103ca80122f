#include "parser_nivra/parser/collector/collector_core.h"

#include <stdexcept>
#include <utility>

namespace nivra {

namespace {

[[noreturn]] void no_container() {
    throw std::logic_error("No container to pop 💩!");
}

}  // namespace

CollectorCore::CollectorCore(std::vector<Node>& root_nodes, Metadata& root_metadata,
                             std::vector<MarkupError>& errors, std::uint64_t first_section_id,
                             std::vector<std::uint64_t>& section_starts)
    : root_nodes_(root_nodes),
      errors_(errors),
      root_metadata_(root_metadata),
      section_starts_(section_starts),
      next_id_(first_section_id) {
    section_starts_.push_back(0);
    open_section(next_id_++);
}

ContainerEntry& CollectorCore::top() {
    if (stack_.empty()) {
        no_container();
    }
    return stack_.back();
}

const ContainerEntry& CollectorCore::top() const {
    if (stack_.empty()) {
        no_container();
    }
    return stack_.back();
}

Container& CollectorCore::target() {
    if (stack_.empty()) {
        no_container();
    }
    return stack_.size() > kMaxOpenBlocks + 1 ? stack_[kMaxOpenBlocks].container
                                              : stack_.back().container;
}

const Container& CollectorCore::target() const {
    if (stack_.empty()) {
        no_container();
    }
    return stack_.size() > kMaxOpenBlocks + 1 ? stack_[kMaxOpenBlocks].container
                                              : stack_.back().container;
}

void CollectorCore::append(Node node) {
    target().add_child(std::move(node));
}

void CollectorCore::push(Container container, ParseState state) {
    stack_.push_back(ContainerEntry{std::move(container), std::move(state), 0});
    child_lists_.lend(stack_.back().container);
}

void CollectorCore::open_section(std::uint64_t id) {
    push(Container{Section{id, 0, std::nullopt, std::nullopt, {}}}, parse_state::Default{});
}

void CollectorCore::add(Node node) {
    if (std::holds_alternative<Container>(node)) {
        return;
    }
    if (std::holds_alternative<Property>(node)) {
        add_property(std::get<Property>(std::move(node)));
    } else if (std::holds_alternative<PropertyTerminator>(node)) {
        add_property_terminator();
    } else {
        append(std::move(node));
    }
}

void CollectorCore::add_block(Block block, ParseState state) {
    push(Container{std::move(block)}, std::move(state));
}

void CollectorCore::add_block_with_id(std::uint16_t id, ParseState state) {
    push(Container{Block{id, std::nullopt, {}}}, std::move(state));
}

void CollectorCore::add_container(Container container, ParseState state) {
    push(std::move(container), std::move(state));
}

void CollectorCore::add_content(Content content) {
    append(Node{std::move(content)});
}

void CollectorCore::add_heading(std::uint8_t level) {
    append(Node{LineProperty{Heading{level}}});
}

void CollectorCore::add_html(std::string html) {
    append(Node{Content{Html{std::move(html)}}});
}

void CollectorCore::add_invalid_element(InvalidElement element) {
    add_property(Property{std::move(element)});
}

void CollectorCore::add_line_break(bool carriage_return) {
    append(Node{LineBreak{carriage_return}});
}

void CollectorCore::add_property(Property property) {
    ContainerEntry& entry = top();
    append(Node{std::move(property)});
    ++entry.open_properties;
}

void CollectorCore::add_property_terminator() {
    ContainerEntry& entry = top();
    append(Node{PropertyTerminator{}});
    // The parser never terminates a property that is not open; if it did, the count stays
    // at zero rather than wrapping.
    if (entry.open_properties > 0) {
        --entry.open_properties;
    }
}

void CollectorCore::add_section(std::uint64_t start) {
    section_starts_.push_back(start);
    open_section(next_id_++);
}

void CollectorCore::add_tagline() {
    append(Node{LineProperty{Tagline{}}});
}

void CollectorCore::update_section_start(std::uint64_t start) {
    if (!section_starts_.empty()) {
        section_starts_.back() = start;
    }
}

void CollectorCore::add_text(std::string text) {
    append(Node{Content{Text{std::move(text)}}});
}

void CollectorCore::append_container_metadata(Metadata metadata) {
    if (!section_metadata_) {
        section_metadata_.emplace();
    }
    section_metadata_->append(std::move(metadata));
}

void CollectorCore::append_root_metadata(Metadata metadata) {
    root_metadata_.append(std::move(metadata));
}

void CollectorCore::complete_current_container() {
    if (stack_.size() < 2) {
        no_container();
    }
    ContainerEntry entry = std::move(stack_.back());
    stack_.pop_back();
    const bool flattened = stack_.size() > kMaxOpenBlocks;
    if (flattened) {
        // Its nodes went into the innermost built container; so do its terminators.
        for (std::uint64_t i = 0; i < entry.open_properties; ++i) {
            append(Node{PropertyTerminator{}});
        }
        return;
    }
    for (std::uint64_t i = 0; i < entry.open_properties; ++i) {
        entry.container.add_child(Node{PropertyTerminator{}});
    }
    child_lists_.settle(entry.container);
    stack_.back().container.add_child(Node{std::move(entry.container)});
}

void CollectorCore::complete_section() {
    if (stack_.empty()) {
        no_container();
    }
    while (stack_.size() > 1) {
        complete_current_container();
    }
    ContainerEntry entry = std::move(stack_.back());
    stack_.pop_back();
    for (std::uint64_t i = 0; i < entry.open_properties; ++i) {
        entry.container.add_child(Node{PropertyTerminator{}});
    }
    if (auto* section = std::get_if<Box<Section>>(&entry.container)) {
        (*section)->finish();
        (*section)->metadata = std::move(section_metadata_);
        section_metadata_.reset();
        child_lists_.settle(entry.container);
        root_nodes_.push_back(Node{std::move(entry.container)});
    }
}

ContainerEntry& CollectorCore::container_in_flight() {
    return top();
}

const std::vector<ContainerEntry>& CollectorCore::container_stack() const {
    return stack_;
}

const ContainerEntry& CollectorCore::current_container() const {
    return top();
}

bool CollectorCore::current_has_properties() const {
    return top().open_properties != 0;
}

ParseState CollectorCore::current_state() const {
    return top().state;
}

void CollectorCore::delete_last() {
    if (!stack_.empty()) {
        stack_.pop_back();
    }
}

bool CollectorCore::is_current_empty() const {
    return target().is_empty();
}

bool CollectorCore::is_very_first() const {
    return stack_.size() == 1 && root_nodes_.empty() && stack_.front().container.is_empty();
}

void CollectorCore::replace_current_state(ParseState state) {
    top().state = std::move(state);
}

std::size_t CollectorCore::stack_size() const {
    return stack_.size();
}

std::vector<std::string> CollectorCore::state_stack() const {
    std::vector<std::string> names;
    names.reserve(stack_.size());
    for (const ContainerEntry& entry : stack_) {
        names.emplace_back(parse_state::name(entry.state));
    }
    return names;
}

void CollectorCore::report_error(MarkupError error) {
    errors_.push_back(std::move(error));
}

void CollectorCore::report_invalid_attribute(std::uint64_t line, std::string element,
                                             std::string value) {
    report_error({MarkupErrorKind::InvalidAttribute, line, std::move(element), std::move(value)});
}

void CollectorCore::report_invalid_element(std::uint64_t line, std::string name) {
    report_error({MarkupErrorKind::InvalidElement, line, std::move(name), {}});
}

void CollectorCore::report_missing_attribute(std::uint64_t line, std::string element) {
    report_error({MarkupErrorKind::MissingAttribute, line, std::move(element), {}});
}

void CollectorCore::report_unopened_terminator(std::uint64_t line) {
    report_error({MarkupErrorKind::UnexpectedTerminator, line, {}, {}});
}

void CollectorCore::report_unexpected_attribute(std::uint64_t line, std::string element,
                                                std::string attribute) {
    report_error(
        {MarkupErrorKind::UnexpectedAttribute, line, std::move(element), std::move(attribute)});
}

void CollectorCore::report_unexpected_element(std::uint64_t line, std::string name) {
    report_error({MarkupErrorKind::UnexpectedElement, line, std::move(name), {}});
}

void CollectorCore::report_unexpected_end_of_input(std::uint64_t line) {
    report_error({MarkupErrorKind::UnexpectedEndOfInput, line, {}, {}});
}

}  // namespace nivra
