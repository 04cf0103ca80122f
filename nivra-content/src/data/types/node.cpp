#include "content/data/types/node.h"

#include <array>
#include <utility>
#include <vector>

#include "content/data/types/element_ids.h"
#include "content/utils/split.h"
#include "debug_writer.h"
#include "shared/utils/overloaded.h"
#include "shared/utils/strings.h"

namespace nivra {

// --- Containers --------------------------------------------------------------------------

const NodeList& Container::children() const noexcept {
    return visit([](const auto& boxed) -> const NodeList& { return boxed->children; }, *this);
}

NodeList& Container::children() noexcept {
    return visit([](auto& boxed) -> NodeList& { return boxed->children; }, *this);
}

void Container::add_child(Node node) {
    children().push_back(std::move(node));
}

bool Container::is_empty() const noexcept {
    return children().empty();
}

namespace {

// Calls `visit` for every node below `nodes` that is not a container, in document order,
// descending into containers. The explicit stack stands in for recursion: a tree is as deep as
// its input makes it, the stack is not. A list without containers (every line of a log) is
// walked without one.
template <typename Visit>
void for_each_leaf(const NodeList& nodes, Visit&& visit) {
    struct Frame {
        const NodeList* nodes;
        std::size_t next;
    };
    std::size_t first_container = 0;
    while (first_container < nodes.size() &&
           !holds_alternative<Container>(nodes[first_container])) {
        visit(nodes[first_container++]);
    }
    if (first_container == nodes.size()) {
        return;
    }
    std::vector<Frame> frames{{&nodes, first_container}};
    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (frame.next == frame.nodes->size()) {
            frames.pop_back();
            continue;
        }
        const Node& node = (*frame.nodes)[frame.next++];
        if (const auto* container = get_if<Container>(&node)) {
            frames.push_back({&container->children(), 0});
        } else {
            visit(node);
        }
    }
}

// The plain text of one node that is not a container.
void append_leaf_text(const Node& node, std::string& out) {
    if (const auto* content = get_if<Content>(&node)) {
        content->append_text(out);
    } else if (holds_alternative<LineBreak>(node)) {
        out += '\n';
    }
}

void append_children_text(const NodeList& children, std::string& out) {
    for_each_leaf(children, [&out](const Node& node) { append_leaf_text(node, out); });
}

// The children of a container, or none for a container whose box was moved from.
NodeList* children_of(Container& container) noexcept {
    return visit(
        [](auto& boxed) -> NodeList* { return boxed.has_value() ? &boxed->children : nullptr; },
        container);
}

// The children of a container, when it has any.
NodeList* nonempty_children_of(Node& node) noexcept {
    auto* container = get_if<Container>(&node);
    NodeList* children = container != nullptr ? children_of(*container) : nullptr;
    return children != nullptr && !children->empty() ? children : nullptr;
}

// The node lists being taken apart, innermost last. Documents nest a handful of levels, which
// the fixed part holds, so that the common teardown allocates nothing; only a deeper tree
// spills into the heap.
class ListStack {
  public:
    struct Frame {
        NodeList* nodes;
        std::size_t next;
    };

    bool empty() const noexcept { return size_ == 0; }
    Frame& top() noexcept { return size_ <= near_.size() ? near_[size_ - 1] : far_.back(); }
    void push(Frame frame) {
        if (size_ < near_.size()) {
            near_[size_] = frame;
        } else {
            far_.push_back(frame);
        }
        ++size_;
    }
    void pop() noexcept {
        if (size_ > near_.size()) {
            far_.pop_back();
        }
        --size_;
    }

  private:
    std::array<Frame, 16> near_;
    std::vector<Frame> far_;
    std::size_t size_ = 0;
};

// Empties every container below `children`, innermost lists first, so that each container is
// deleted with no children left: its own release finds nothing to do and nothing recurses.
// A list is dropped right after its containers were emptied, while it is still in the cache.
void release_children(NodeList& children) noexcept {
    std::size_t first = 0;
    while (first < children.size() && nonempty_children_of(children[first]) == nullptr) {
        ++first;
    }
    if (first == children.size()) {
        return;
    }
    ListStack lists;
    lists.push({&children, first});
    while (!lists.empty()) {
        ListStack::Frame& frame = lists.top();
        if (frame.next == frame.nodes->size()) {
            NodeList* done = frame.nodes;
            lists.pop();
            // The caller drops the outermost list itself.
            if (done != &children) {
                done->clear();
            }
            continue;
        }
        if (NodeList* inner = nonempty_children_of((*frame.nodes)[frame.next++])) {
            lists.push({inner, 0});
        }
    }
}

}  // namespace

void release_nested(Block& block) noexcept {
    release_children(block.children);
}

void release_nested(Document& document) noexcept {
    release_children(document.children);
}

void release_nested(Section& section) noexcept {
    release_children(section.children);
}

void Container::append_text(std::string& out) const {
    append_children_text(children(), out);
}

void Block::append_text(std::string& out) const {
    append_children_text(children, out);
}

void Section::append_text(std::string& out) const {
    append_children_text(children, out);
}

void Document::append_text(std::string& out) const {
    append_children_text(children, out);
}

// --- Plain text --------------------------------------------------------------------------

void Content::append_text(std::string& out) const {
    if (const auto* html = get_if<Html>(this)) {
        out += html->text;
    } else if (const auto* text = get_if<Text>(this)) {
        out += text->text;
    }
}

void Node::append_text(std::string& out) const {
    if (const auto* container = get_if<Container>(this)) {
        container->append_text(out);
    } else {
        append_leaf_text(*this, out);
    }
}

// --- Sections ----------------------------------------------------------------------------

void Section::finish() {
    if (children.empty()) {
        return;
    }
    const auto* line_property = get_if<LineProperty>(&children.front());
    const auto* heading = line_property ? get_if<Heading>(line_property) : nullptr;
    if (heading == nullptr) {
        return;
    }
    level = heading->level;
    std::string first_line;
    for (const Node& child : children) {
        if (holds_alternative<LineBreak>(child)) {
            break;
        }
        child.append_text(first_line);
    }
    const std::string_view trimmed = strings::trim(first_line);
    name = trimmed.empty() ? std::nullopt : std::optional<std::string>(trimmed);
}

// --- Collection for the word indexer -----------------------------------------------------

namespace {

// The `Html` or `Text` content text of a node; empty when it has none.
std::string_view content_text(const Node& node) {
    const auto* content = get_if<Content>(&node);
    if (content == nullptr) {
        return {};
    }
    if (const auto* html = get_if<Html>(content)) {
        return html->text;
    }
    if (const auto* plain = get_if<Text>(content)) {
        return plain->text;
    }
    return {};
}

std::size_t count_texts(const NodeList& nodes) {
    std::size_t count = 0;
    for_each_leaf(nodes, [&count](const Node& node) {
        if (!content_text(node).empty()) {
            ++count;
        }
    });
    return count;
}

void collect_texts_into(const NodeList& nodes, std::vector<std::string>& out) {
    for_each_leaf(nodes, [&out](const Node& node) {
        if (const std::string_view text = content_text(node); !text.empty()) {
            out.emplace_back(text);
        }
    });
}

void flush_tags(const std::string& pending, std::vector<std::string>& out) {
    const std::string_view trimmed = strings::trim(pending);
    if (!trimmed.empty()) {
        split::split_tags(trimmed, out);
    }
}

bool is_tag_property(const Property& property) {
    const auto* element = get_if<Box<PropertyElement>>(&property);
    return element != nullptr && (*element)->id == property_id::tag;
}

// Each node list is read with its own mode; a container met while idle is read as a list of
// its own before the rest of its parent's list, a container met inside a tag or tagline adds
// its plain text. The lists being read are kept on an explicit stack instead of the call stack.
void collect_tags_into(const NodeList& nodes, std::vector<std::string>& out) {
    enum class Mode { idle, tagline, tag };
    struct Frame {
        const NodeList* nodes;
        std::size_t next = 0;
        Mode mode = Mode::idle;
        std::string pending;
        // Properties opened inside the tag and not yet terminated.
        std::size_t depth = 0;
    };
    std::vector<Frame> frames;
    frames.push_back(Frame{&nodes, 0, Mode::idle, {}, 0});

    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (frame.next == frame.nodes->size()) {
            if (frame.mode != Mode::idle) {
                flush_tags(frame.pending, out);
            }
            frames.pop_back();
            continue;
        }
        const Node& node = (*frame.nodes)[frame.next++];

        if (frame.mode == Mode::idle) {
            if (const auto* container = get_if<Container>(&node)) {
                frames.push_back(Frame{&container->children(), 0, Mode::idle, {}, 0});
            } else if (const auto* line = get_if<LineProperty>(&node)) {
                if (holds_alternative<Tagline>(*line)) {
                    frame.mode = Mode::tagline;
                    frame.pending.clear();
                }
            } else if (const auto* property = get_if<Property>(&node)) {
                if (is_tag_property(*property)) {
                    frame.mode = Mode::tag;
                    frame.pending.clear();
                    frame.depth = 0;
                }
            }
            continue;
        }

        if (const auto* container = get_if<Container>(&node)) {
            frame.pending += '\n';
            container->append_text(frame.pending);
            frame.pending += '\n';
        } else if (const auto* content = get_if<Content>(&node)) {
            content->append_text(frame.pending);
        } else if (holds_alternative<LineBreak>(node)) {
            if (frame.mode == Mode::tagline) {
                flush_tags(frame.pending, out);
                frame.mode = Mode::idle;
            } else {
                frame.pending += '\n';
            }
        } else if (frame.mode == Mode::tag && holds_alternative<Property>(node)) {
            ++frame.depth;
        } else if (frame.mode == Mode::tag && holds_alternative<PropertyTerminator>(node)) {
            if (frame.depth == 0) {
                flush_tags(frame.pending, out);
                frame.mode = Mode::idle;
            } else {
                --frame.depth;
            }
        }
    }
}

}  // namespace

std::vector<std::string> Node::collect_texts(const NodeList& nodes) {
    std::vector<std::string> out;
    // Large documents give hundreds of thousands of texts; growing the list step by step
    // costs more than a second walk.
    out.reserve(count_texts(nodes));
    collect_texts_into(nodes, out);
    return out;
}

void Node::for_each_text(const NodeList& nodes,
                         const std::function<void(std::string_view)>& visit) {
    for_each_leaf(nodes, [&visit](const Node& node) {
        if (const std::string_view text = content_text(node); !text.empty()) {
            visit(text);
        }
    });
}

std::vector<std::string> Node::collect(const NodeList& nodes) {
    std::vector<std::string> out;
    collect_tags_into(nodes, out);
    return out;
}

// --- Debug texts -------------------------------------------------------------------------

void write_debug(std::string& out, const Container& container) {
    visit(Overloaded{
              [&](const Box<Block>& block) { debug::tuple(out, "Block", *block); },
              [&](const Box<Document>& document) { debug::tuple(out, "Document", *document); },
              [&](const Box<Section>& section) { debug::tuple(out, "Section", *section); },
          },
          container);
}

void write_debug(std::string& out, const Content& content) {
    visit(Overloaded{
              [&](const Check& check) { debug::tuple(out, "Check", check.checked); },
              [&](const DividerLine&) { out += "DividerLine"; },
              [&](const Html& html) { debug::tuple(out, "Html", html.text.str()); },
              [&](const Box<Image>& image) { debug::tuple(out, "Image", image->source); },
              [&](const Text& text) { debug::tuple(out, "Text", text.text.str()); },
          },
          content);
}

void write_debug(std::string& out, const LineProperty& property) {
    if (const auto* heading = get_if<Heading>(&property)) {
        debug::tuple(out, "Heading", heading->level);
    } else {
        out += "Tagline";
    }
}

void write_debug(std::string& out, const LineBreak& line_break) {
    debug::Struct(out, "LineBreak").field("carriage_return", line_break.carriage_return).end();
}

void write_debug(std::string& out, const Property& property) {
    if (const auto* element = get_if<Box<PropertyElement>>(&property)) {
        debug::tuple(out, "Element", **element);
    } else {
        debug::tuple(out, "InvalidElement", *get<Box<InvalidElement>>(property));
    }
}

void write_debug(std::string& out, const Node& node) {
    visit(Overloaded{
              [&](const Container& container) { debug::tuple(out, "Container", container); },
              [&](const Content& content) { debug::tuple(out, "Content", content); },
              [&](const LineProperty& property) { debug::tuple(out, "LineProperty", property); },
              [&](const LineBreak& line_break) { debug::tuple(out, "LineBreak", line_break); },
              [&](const Property& property) { debug::tuple(out, "Property", property); },
              [&](const PropertyTerminator&) { out += "PropertyTerminator"; },
          },
          node);
}

void write_debug(std::string& out, const Block& block) {
    debug::Struct(out, "Block")
        .field("id", block.id)
        .field("attributes", block.attributes)
        .field("children", block.children)
        .end();
}

void write_debug(std::string& out, const PropertyElement& element) {
    debug::Struct(out, "PropertyElement")
        .field("id", element.id)
        .field("attributes", element.attributes)
        .field("needs_content", element.needs_content)
        .end();
}

void write_debug(std::string& out, const InvalidElement& element) {
    debug::Struct(out, "InvalidElement")
        .field("name", element.name)
        .field("attributes", element.attributes)
        .end();
}

void write_debug(std::string& out, const Section& section) {
    debug::Struct(out, "Section")
        .field("id", section.id)
        .field("level", section.level)
        .field("name", section.name)
        .field("metadata", section.metadata)
        .field("children", section.children)
        .end();
}

void write_debug(std::string& out, const Document& document) {
    debug::Struct(out, "Document")
        .field("id", document.id)
        .field("name", document.name)
        .field("source", document.source)
        .field("metadata", document.metadata)
        .field("children", document.children)
        .end();
}

}  // namespace nivra
