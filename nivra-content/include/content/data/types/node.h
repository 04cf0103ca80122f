#pragma once

// The nodes of the content tree. The tree types refer to one another (a block holds nodes, a
// node holds a block), so this header declares the node kinds and, at its end, includes the
// headers of the containers and elements: including any one of them gives all of them.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/types/box.h"
#include "content/data/types/debug_format.h"
#include "content/data/types/node_memory.h"
#include "content/data/types/node_text.h"
#include "content/data/types/packed_variant.h"
#include "content/data/types/source.h"

namespace nivra {

struct Block;
struct Document;
struct Section;
struct PropertyElement;
struct InvalidElement;
class Node;

// The children of a container. Their buffers come from the node memory while a parser's
// scope is open (see node_memory.h), from the heap otherwise.
using NodeList = std::vector<Node, NodeListAllocator<Node>>;

// Take the container's descendants apart without recursion before the container is deleted
// (see `Box`): a tree is as deep as its input makes it, the stack is not.
void release_nested(Block& block) noexcept;
void release_nested(Document& document) noexcept;
void release_nested(Section& section) noexcept;

// Variants in this order: Block, Document, Section.
class Container : public PackedVariant<0, Box<Block>, Box<Document>, Box<Section>> {
  public:
    using PackedVariant::PackedVariant;

    // Appends the node to the container's children.
    void add_child(Node node);
    bool is_empty() const noexcept;
    const NodeList& children() const noexcept;
    NodeList& children() noexcept;
    // The plain text of the children: content texts, a line feed per line break.
    void append_text(std::string& out) const;
};

struct Check {
    bool checked;
    bool operator==(const Check&) const = default;
};
struct DividerLine {
    bool operator==(const DividerLine&) const = default;
};
// Raw HTML to be passed through. Held in place, as a text is.
struct Html {
    static constexpr bool kMovesAsBytes = NodeText::kMovesAsBytes;
    NodeText text;
    bool operator==(const Html&) const = default;
};
static_assert(sizeof(Html) <= sizeof(void*));
struct Image {
    Source source;
    bool operator==(const Image&) const = default;
};
// Held in place, not boxed: a text is one word, and documents hold more of them than of
// anything else.
struct Text {
    static constexpr bool kMovesAsBytes = NodeText::kMovesAsBytes;
    NodeText text;
    bool operator==(const Text&) const = default;
};
static_assert(sizeof(Text) <= sizeof(void*));

// Variants in this order: Check, DividerLine, Html, Image, Text.
class Content : public PackedVariant<1, Check, DividerLine, Html, Box<Image>, Text> {
  public:
    using PackedVariant::PackedVariant;

    // The text of `Html` and `Text`; nothing for the other kinds.
    void append_text(std::string& out) const;
};

struct Heading {
    std::uint8_t level;
    bool operator==(const Heading&) const = default;
};
struct Tagline {
    bool operator==(const Tagline&) const = default;
};

// A property of the current line, lasting until the next line break of the same list.
// Variants in this order: Heading, Tagline.
class LineProperty : public PackedVariant<2, Heading, Tagline> {
  public:
    using PackedVariant::PackedVariant;
};

struct LineBreak {
    // The line ended with a carriage return before its line feed.
    bool carriage_return;
    bool operator==(const LineBreak&) const = default;
};

// The start of an inline element, lasting until its matching terminator later in the same
// list. Variants in this order: Element, InvalidElement.
class Property : public PackedVariant<4, Box<PropertyElement>, Box<InvalidElement>> {
  public:
    using PackedVariant::PackedVariant;
};

// The end of the innermost open property.
struct PropertyTerminator {
    bool operator==(const PropertyTerminator&) const = default;
};

// One child of a document, section or block. Variants in this order: Container, Content,
// LineProperty, LineBreak, Property, PropertyTerminator.
class Node : public PackedVariant<kNodeLevel, Container, Content, LineProperty, LineBreak, Property,
                                  PropertyTerminator> {
  public:
    using PackedVariant::PackedVariant;

    // The plain text: content texts, a line feed for a line break, containers' children.
    void append_text(std::string& out) const;

    // The collections walk the tree without recursion, so any depth is safe.
    // Every non-empty `Html` and `Text` content text, depth first, one entry each.
    static std::vector<std::string> collect_texts(const NodeList& nodes);
    // The same texts, in the same order, handed to `visit` without copying them: the indexer
    // reads each text once and keeps none.
    static void for_each_text(const NodeList& nodes,
                              const std::function<void(std::string_view)>& visit);
    // The tag words: the text of every tagline and every "tag" property, trimmed and split
    // at a white-space character with an optional "," or "." before it.
    static std::vector<std::string> collect(const NodeList& nodes);
};
// A document holds hundreds of thousands of nodes.
static_assert(sizeof(Node) == 2 * sizeof(void*) && Node::kMovesAsBytes);

void write_debug(std::string& out, const Container& container);
void write_debug(std::string& out, const Content& content);
void write_debug(std::string& out, const LineProperty& property);
void write_debug(std::string& out, const LineBreak& line_break);
void write_debug(std::string& out, const Property& property);
void write_debug(std::string& out, const Node& node);

}  // namespace nivra

NIVRA_DEBUG_FORMATTER(nivra::Container);
NIVRA_DEBUG_FORMATTER(nivra::Content);
NIVRA_DEBUG_FORMATTER(nivra::LineProperty);
NIVRA_DEBUG_FORMATTER(nivra::LineBreak);
NIVRA_DEBUG_FORMATTER(nivra::Property);
NIVRA_DEBUG_FORMATTER(nivra::Node);

#include "content/data/types/block.h"
#include "content/data/types/document.h"
#include "content/data/types/property_element.h"
#include "content/data/types/section.h"
