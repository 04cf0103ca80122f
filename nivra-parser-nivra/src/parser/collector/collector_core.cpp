/*
 * Builds the node tree while elements are reported one by one. stack_ holds the open containers
 * with the section at the bottom, and the nodes of all of them lie in one flat list,
 * open_children_, where child_starts_ marks the position at which each container's nodes begin.
 * Closing a container moves its tail of that list into it and puts the container back as one node
 * of its parent; a closed section goes to the root nodes. stack_ and child_starts_ must grow and
 * shrink together. The constructor opens the first section; later ones need complete_section
 * before add_section.
 */
#include "parser_nivra/parser/collector/collector_core.h"

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace nivra {

namespace {

// For calls made in the wrong order, such as adding text after complete_section. Errors in the
// markup go to errors_ instead.
[[noreturn]] void no_container() {
    throw std::logic_error("No container to pop 💩!");
}

// Whether lower-casing changes no key: plain ASCII without capitals. Other keys are left to
// `Metadata::append`, which lower-cases them.
bool has_lower_case_keys(const Metadata& metadata) noexcept {
    for (const auto& entry : metadata.data) {
        for (const char c : entry.first) {
            // The cast matters where char is signed: a byte of 0x80 or more would be negative and
            // pass as ASCII. A non-ASCII key gives false even when it has no capitals.
            if ((c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// Keeps references to the caller's lists, which must outlive the collector. With a
// first_section_id of 5 the opening section gets 5 and the next one 6.
CollectorCore::CollectorCore(NodeList& root_nodes, Metadata& root_metadata,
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

// Start of the nodes of the container that new nodes end up in. Were kMaxOpenBlocks 2, the section
// and two blocks would be built; a third open block makes 4 stack entries, more than 3, and the
// second block's start, child_starts_[2], is returned.
std::size_t CollectorCore::target_start() const {
    if (stack_.empty()) {
        no_container();
    }
    return stack_.size() > kMaxOpenBlocks + 1 ? child_starts_[kMaxOpenBlocks]
                                              : child_starts_.back();
}

void CollectorCore::append(Node node) {
    if (stack_.empty()) {
        no_container();
    }
    open_children_.push_back(std::move(node));
}

// Moves the nodes from start to the end of open_children_ into the container and cuts them off, so
// that the list ends again where the parent's nodes do.
void CollectorCore::take_children(Container& container, std::size_t start) {
    NodeList& children = container.children();
    children.reserve(open_children_.size() - start);
    std::move(open_children_.begin() + static_cast<std::ptrdiff_t>(start), open_children_.end(),
              std::back_inserter(children));
    open_children_.erase(open_children_.begin() + static_cast<std::ptrdiff_t>(start),
                         open_children_.end());
}

void CollectorCore::push(Container container, ParseState state) {
    child_starts_.push_back(open_children_.size());
    // A container that comes with children keeps them ahead of the ones added later.
    NodeList& children = container.children();
    std::move(children.begin(), children.end(), std::back_inserter(open_children_));
    children.clear();
    stack_.push_back(ContainerEntry{std::move(container), std::move(state), 0});
}

void CollectorCore::open_section(std::uint64_t id) {
    push(Container{Section{id, 0, std::nullopt, std::nullopt, {}}}, parse_state::Default{});
}

// Sends a node to the method that keeps the property count right. A Container is ignored here;
// containers are opened with a parse state, through add_container or the add_block methods.
void CollectorCore::add(Node node) {
    if (holds_alternative<Container>(node)) {
        return;
    }
    if (holds_alternative<Property>(node)) {
        add_property(get<Property>(std::move(node)));
    } else if (holds_alternative<PropertyTerminator>(node)) {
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

void CollectorCore::add_html(std::string_view html) {
    append(Node{Content{Html{html}}});
}

// Stored as a property, so it is counted as open and gets a terminator like one.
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

// The open section must be completed first; otherwise the new one lands on top of it and is closed
// as its child.
void CollectorCore::add_section(std::uint64_t start) {
    section_starts_.push_back(start);
    open_section(next_id_++);
}

void CollectorCore::add_tagline() {
    append(Node{LineProperty{Tagline{}}});
}

// Corrects the start of the latest section: with starts 0 and 40, a call with 42 leaves 0 and 42.
void CollectorCore::update_section_start(std::uint64_t start) {
    if (!section_starts_.empty()) {
        section_starts_.back() = start;
    }
}

void CollectorCore::add_text(std::string_view text) {
    append(Node{Content{Text{text}}});
}

// Collects for the section as a whole, whatever block is open; complete_section hands the result
// over. An empty first map is kept as well, so section_metadata_ is then set but has no entries.
void CollectorCore::append_container_metadata(Metadata metadata) {
    if (!section_metadata_) {
        // A section's first metadata block, almost always its only one, is taken as it is
        // when appending it to an empty map would rebuild the same map: no second copy of its
        // entries. Keys already lower-case and at most one entry keep even the order.
        if (metadata.data.size() <= 1 && has_lower_case_keys(metadata)) {
            section_metadata_ = std::move(metadata);
            return;
        }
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
    const std::size_t start = child_starts_.back();
    stack_.pop_back();
    child_starts_.pop_back();
    // Added before the children are taken, so that they close the properties inside the container:
    // with two opened and one terminated, one is added.
    for (std::uint64_t i = 0; i < entry.open_properties; ++i) {
        open_children_.push_back(Node{PropertyTerminator{}});
    }
    if (stack_.size() > kMaxOpenBlocks) {
        // Flattened: its nodes and terminators stay with the innermost built container.
        return;
    }
    take_children(entry.container, start);
    open_children_.push_back(Node{std::move(entry.container)});
}

// Closes blocks still open from the innermost outwards, then the section itself. The stack is
// empty afterwards, so append throws until a container is opened again.
void CollectorCore::complete_section() {
    if (stack_.empty()) {
        no_container();
    }
    while (stack_.size() > 1) {
        complete_current_container();
    }
    ContainerEntry entry = std::move(stack_.back());
    const std::size_t start = child_starts_.back();
    stack_.pop_back();
    child_starts_.pop_back();
    for (std::uint64_t i = 0; i < entry.open_properties; ++i) {
        open_children_.push_back(Node{PropertyTerminator{}});
    }
    take_children(entry.container, start);
    if (auto* section = get_if<Box<Section>>(&entry.container)) {
        (*section)->finish();
        (*section)->metadata = std::move(section_metadata_);
        // A moved-from optional still counts as set; without the reset the next section would
        // append to it instead of starting anew.
        section_metadata_ = std::nullopt;
        root_nodes_.push_back(Node{std::move(entry.container)});
    }
}

// The reference points into stack_, so opening or closing a container can invalidate it. The nodes
// added to the container are not in it yet but in open_children_.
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

// Drops the innermost container with its nodes and adds no terminators. An empty stack is
// accepted, and the section itself can be removed too.
void CollectorCore::delete_last() {
    if (stack_.empty()) {
        return;
    }
    const std::size_t start = child_starts_.back();
    stack_.pop_back();
    child_starts_.pop_back();
    // A flattened entry's nodes belong to the innermost built container and stay.
    if (stack_.size() <= kMaxOpenBlocks) {
        open_children_.erase(open_children_.begin() + static_cast<std::ptrdiff_t>(start),
                             open_children_.end());
    }
}

// For a flattened block this asks about the innermost built container, since the block's nodes go
// there.
bool CollectorCore::is_current_empty() const {
    return open_children_.size() == target_start();
}

bool CollectorCore::is_very_first() const {
    return stack_.size() == 1 && root_nodes_.empty() && open_children_.empty();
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

// The other report methods end here, so errors_ keeps the order in which they were called. Each
// fills the texts that its kind of error has and leaves the rest empty.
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
