#pragma once

// What a completed element opening becomes; the parse loop places it by the state of the
// current container.

#include <string>
#include <string_view>
#include <variant>

#include "content/data/types.h"
#include "parser_nivra/catalogue/element_definition.h"

namespace nivra {

namespace outcome {
struct Block {
    std::string name;
    nivra::Block block;
    const ElementDefinition* definition;
};
struct Content {
    nivra::Content content;
};
struct Html {};
struct InvalidElement {
    nivra::InvalidElement element;
};
struct InvalidElementAndTerminator {
    nivra::InvalidElement element;
};
struct Metadata {};
struct Property {
    std::string name;
    PropertyElement element;
};
struct TableEntry {
    std::string name;
};
struct TableEntrySeparator {
    std::string name;
};
}  // namespace outcome

using ElementOutcome =
    std::variant<outcome::Block, outcome::Content, outcome::Html, outcome::InvalidElement,
                 outcome::InvalidElementAndTerminator, outcome::Metadata, outcome::Property,
                 outcome::TableEntry, outcome::TableEntrySeparator>;

// "Block", "Content", "Html", "Invalid Element", ...: the names error texts use.
inline std::string_view display_name(const ElementOutcome& outcome) noexcept {
    constexpr std::string_view names[] = {
        "Block",
        "Content",
        "Html",
        "Invalid Element",
        "Invalid Element And Terminator",
        "Metadata",
        "Property",
        "Table Entry",
        "Table Entry Separator",
    };
    return names[outcome.index()];
}

}  // namespace nivra
