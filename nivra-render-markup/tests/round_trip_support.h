#pragma once

// Comparing a parsed document with the parse of its markup form. Two trees count as equal
// when they hold the same metadata, the same sections (id, level, name, metadata) and the
// same nodes, with adjacent texts joined, empty texts dropped and the line breaks that end a
// section dropped: the line feed that starts a section on its own line, or that comes before
// a section's metadata block, reads back as one.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "content/data/types.h"
#include "parser_nivra/parser/nivra_parser.h"

namespace nivra::round_trip {

struct Parsed {
    NodeList children;
    Metadata metadata;
    bool has_errors = false;
    std::vector<std::string> errors;
};

inline Parsed parse(std::string_view text, CommentMode mode) {
    ParsedContent content = NivraParser(false, mode).parse_str(text);
    const bool has_errors = content.errors.has_value();
    return Parsed{std::move(content.children), std::move(content.metadata), has_errors,
                  std::move(content.errors).value_or(std::vector<std::string>{})};
}

NodeList normalized(const NodeList& nodes);

inline OptionalBox<Metadata> normalized(const OptionalBox<Metadata>& metadata) {
    if (!metadata || metadata->data.empty()) {
        return std::nullopt;
    }
    return metadata;
}

inline Container normalized(const Container& container) {
    if (const auto* block = get_if<Box<Block>>(&container)) {
        return Block{(*block)->id, (*block)->attributes, normalized((*block)->children)};
    }
    if (const auto* section = get_if<Box<Section>>(&container)) {
        Section copy;
        copy.id = (*section)->id;
        copy.level = (*section)->level;
        copy.name = (*section)->name;
        copy.metadata = normalized((*section)->metadata);
        copy.children = normalized((*section)->children);
        while (!copy.children.empty() && holds_alternative<LineBreak>(copy.children.back())) {
            copy.children.pop_back();
        }
        return copy;
    }
    const Document& document = *get<Box<Document>>(container);
    Document copy;
    copy.metadata = document.metadata;
    copy.children = normalized(document.children);
    return copy;
}

inline NodeList normalized(const NodeList& nodes) {
    NodeList out;
    for (const Node& node : nodes) {
        if (const auto* container = get_if<Container>(&node)) {
            out.emplace_back(normalized(*container));
            continue;
        }
        const auto* content = get_if<Content>(&node);
        const auto* text = content != nullptr ? get_if<Text>(content) : nullptr;
        if (text == nullptr) {
            out.push_back(node);
            continue;
        }
        if (text->text.empty()) {
            continue;
        }
        if (!out.empty()) {
            if (auto* last = get_if<Content>(&out.back())) {
                if (auto* previous = get_if<Text>(last)) {
                    previous->text = previous->text.str() + text->text.str();
                    continue;
                }
            }
        }
        out.push_back(node);
    }
    return out;
}

// Whether the tree holds what the markup form cannot carry, as its writer intends: an empty
// attribute text or image location (only the blank before it is written) and a link whose
// document part holds ":?" or ":#" (it reads back as a filter or a selection).
inline bool holds_unwritable(const NodeList& nodes) {
    const auto values_unwritable = [](const ElementAttributes& attributes) {
        if (!attributes) {
            return false;
        }
        for (const Value& value : *attributes) {
            if (const auto* text = std::get_if<Box<value::String>>(&value)) {
                if ((*text)->text.empty()) {
                    return true;
                }
            } else if (const auto* invalid = std::get_if<Box<value::Invalid>>(&value)) {
                if ((*invalid)->text.empty()) {
                    return true;
                }
            } else if (const auto* link = std::get_if<Box<DocumentLink>>(&value)) {
                const auto& document = (*link)->document;
                if (document && (document->find(":?") != std::string::npos ||
                                 document->find(":#") != std::string::npos)) {
                    return true;
                }
            }
        }
        return false;
    };
    for (const Node& node : nodes) {
        if (const auto* container = get_if<Container>(&node)) {
            if (const auto* block = get_if<Box<Block>>(container)) {
                if (values_unwritable((*block)->attributes)) {
                    return true;
                }
            }
            if (holds_unwritable(container->children())) {
                return true;
            }
        } else if (const auto* content = get_if<Content>(&node)) {
            if (const auto* image = get_if<Box<Image>>(content)) {
                if ((*image)->source.location_or_empty().empty()) {
                    return true;
                }
            }
        } else if (const auto* property = get_if<Property>(&node)) {
            if (const auto* element = get_if<Box<PropertyElement>>(property)) {
                if (values_unwritable((*element)->attributes)) {
                    return true;
                }
            } else if (values_unwritable(get<Box<InvalidElement>>(*property)->attributes)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace nivra::round_trip
