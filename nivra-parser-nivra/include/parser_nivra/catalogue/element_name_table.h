#pragma once

// The names and aliases by which a document opens an element: 513 lower-case names, each
// mapped to what it opens.

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "content/data/types/debug_format.h"
#include "content/data/types/value.h"
#include "parser_nivra/catalogue/element_definition.h"
#include "parser_nivra/catalogue/text_index.h"
#include "parser_nivra/catalogue/text_map.h"

namespace nivra {

// A value an element opened through this name starts with, ahead of the attributes written
// in the document, and the definition it belongs to.
struct PresetAttribute {
    Value value;
    const ElementDefinition* definition;  // never null; static

    bool operator==(const PresetAttribute&) const = default;
};

namespace name_entry {
struct Block {
    const ElementDefinition* definition;  // never null; static
    bool operator==(const Block&) const = default;
};
struct IndentLevel {
    PresetAttribute preset;
    bool operator==(const IndentLevel&) const = default;
};
struct Check {
    bool operator==(const Check&) const = default;
};
struct DividerLine {
    bool operator==(const DividerLine&) const = default;
};
struct Image {
    bool operator==(const Image&) const = default;
};
// The lookup's answer for a name that is not in the table; never stored.
struct Unknown {
    bool operator==(const Unknown&) const = default;
};
struct HtmlBlock {
    bool operator==(const HtmlBlock&) const = default;
};
struct Metadata {
    bool operator==(const Metadata&) const = default;
};
struct Property {
    const ElementDefinition* definition;  // never null; static
    bool operator==(const Property&) const = default;
};
struct PresetColor {
    PresetAttribute preset;
    bool operator==(const PresetColor&) const = default;
};
struct TableEntry {
    bool operator==(const TableEntry&) const = default;
};
struct TableEntrySeparator {
    bool operator==(const TableEntrySeparator&) const = default;
};
}  // namespace name_entry

class ElementNameEntry
    : public std::variant<name_entry::Block, name_entry::IndentLevel, name_entry::Check,
                          name_entry::DividerLine, name_entry::Image, name_entry::Unknown,
                          name_entry::HtmlBlock, name_entry::Metadata, name_entry::Property,
                          name_entry::PresetColor, name_entry::TableEntry,
                          name_entry::TableEntrySeparator> {
  public:
    using variant::variant;
};

class ElementNameTable {
  public:
    // Fills a new table from the catalogue.
    static ElementNameTable build();
    // One immutable table, built on first use by whichever thread comes first and shared
    // read-only by every parse.
    static const ElementNameTable& shared();

    // The entry of the lower-cased name (with its own copy of a preset attribute). A name
    // not in the table that is "#" and 3 or 6 hexadecimal digits opens a colour property
    // with the digits lower-cased; anything else is `Unknown`.
    ElementNameEntry lookup(std::string_view name) const;

    std::size_t size() const noexcept { return entries_.size(); }
    const TextMap<ElementNameEntry>& entries() const noexcept { return entries_; }

  private:
    ElementNameTable() = default;
    // Indexes the entries once they are all in.
    void index_entries();

    TextMap<ElementNameEntry> entries_;
    // The same names again, in the form every lookup reads: `index_` gives a name's place
    // in `indexed_`.
    TextIndex index_;
    std::vector<ElementNameEntry> indexed_;
};

void write_debug(std::string& out, const PresetAttribute& preset);
void write_debug(std::string& out, const ElementNameEntry& entry);

}  // namespace nivra

NIVRA_DEBUG_FORMATTER(nivra::PresetAttribute);
NIVRA_DEBUG_FORMATTER(nivra::ElementNameEntry);
