/*
 * Maps the names that can open an element to what they open: a block, a property, a preset color
 * or indent level, or a kind without a definition. build fills a map from the lists below and the
 * color spellings, then index_entries lays it out as a TextIndex plus a parallel vector of
 * entries. lookup reads only those two, so a change to the map needs a new index before it shows.
 * Names in neither the index nor the form of a hexadecimal color come back as Unknown. shared
 * hands out one table, built on first use.
 */
#include "parser_nivra/catalogue/element_name_table.h"

#include <initializer_list>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "content/data/types/element_ids.h"
#include "shared/utils/strings.h"
#include "values/color_spellings.h"
#include "values/lower_cased.h"

namespace nivra {
namespace {

// One definition id with the spellings that lead to it. Spellings must be in lower case, because
// lookup lower-cases the name it is asked for and a capital here would never match.
struct Names {
    std::uint16_t id;
    std::initializer_list<std::string_view> names;
};

// In the order of the definitions. "standalone-heading" shares the heading names but is
// never opened by name: the parser makes one of a heading met outside a table.
const std::initializer_list<Names> block_names = {
    {block_id::block, {"block", "{}", "{"}},
    {block_id::block_quote,
     {"quoteblock", "quote_block", "quote-block", "blockquote", "block_quote", "block-quote",
      "quotebox", "quote_box", "quote-box", "bq", "qb"}},
    {block_id::bullet, {"bullet", "bullets", "*"}},
    {block_id::card,
     {"card", "cardbox", "card_box", "card-box", "cardblock", "card_block", "card-block"}},
    {block_id::codebox,
     {"codebox", "code_box", "code-box", "codeblock", "code_block", "code-block", "cb"}},
    {block_id::indent, {"indent", "in"}},
    {block_id::table, {"table", "t"}},
    {block_id::table_heading, {"heading", "head", "h", "th", "thead"}},
    {block_id::standalone_heading, {"heading", "head", "h", "th", "thead"}},
};

// Names match as a whole, so "!" and "!!" lead to two different properties, and "doc", "doc?" and
// "doc#" to three. A spelling must not appear under two ids: the later one would silently take it.
const std::initializer_list<Names> property_names = {
    {property_id::bold, {"bold", "b", "strong"}},
    {property_id::caution, {"caution"}},
    {property_id::code, {"code", "c"}},
    {property_id::dim, {"dim", "d", "muted"}},
    {property_id::font_name, {"font-name", "font_name", "fontname", "fn"}},
    {property_id::font_size, {"font-size", "font_size", "fontsize", "size", "fs"}},
    {property_id::highlight, {"highlight", "hl", "mark"}},
    {property_id::important, {"important", "imp", "!"}},
    {property_id::italic, {"italic", "i", "em"}},
    {property_id::monospace, {"monospace", "mono", "m", "fixed-width", "fw"}},
    {property_id::note, {"note", "n"}},
    {property_id::small, {"small", "s"}},
    {property_id::strikethrough, {"strikethrough", "strike", "del", "-"}},
    {property_id::subscript, {"subscript", "sub"}},
    {property_id::superscript, {"superscript", "super", "sup", "^"}},
    {property_id::underline, {"underline", "u", "ins", "_"}},
    {property_id::variable, {"variable", "var", "v"}},
    {property_id::warning, {"warning", "warn", "w", "!!"}},
    {property_id::tag, {"tag", "@"}},
    {property_id::background, {"background", "bg", "on"}},
    {property_id::badge, {"badge"}},
    {property_id::color, {"color", "colour", "fg", "foreground"}},
    {property_id::address, {"address", "addr"}},
    {property_id::coordinates,
     {"coordinates", "co_ordinates", "co-ordinates", "coord", "co-ord", "co_ord", "geocoordinates",
      "geo_coordinates", "geo-coordinates", "geo_co_ordinates", "geo-co-ordinates", "geo"}},
    {property_id::document, {"doc", "document"}},
    {property_id::document_filter, {"doc?", "doc:?", "document?", "document:?"}},
    {property_id::document_select, {"doc#", "doc:#", "document#", "document:#"}},
    {property_id::email, {"email", "mailto"}},
    {property_id::link, {"link", "l"}},
    {property_id::telephone, {"telephone", "tel", "phone"}},
    {property_id::fixed, {"fixed"}},
};

// Both cases count, since lookup passes the name as written, not its lower-cased form.
bool is_hex_digit(char c) noexcept {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "#" and 3 or 6 hexadecimal digits; 4 and 8 digits open no element.
bool is_hex_color_name(std::string_view name) noexcept {
    if ((name.size() != 4 && name.size() != 7) || !name.starts_with('#')) {
        return false;
    }
    for (const char c : name.substr(1)) {
        if (!is_hex_digit(c)) {
            return false;
        }
    }
    return true;
}

const ElementDefinition* color_definition() {
    return property_definition(property_id::color);
}

}  // namespace

ElementNameTable ElementNameTable::build() {
    ElementNameTable table;
    auto& entries = table.entries_;
    // A name added again replaces the earlier entry, which makes the order of the steps below
    // count: a later list wins over an earlier one.
    const auto add = [&entries](std::string_view name, ElementNameEntry entry) {
        entries.insert_or_assign(std::string(name), std::move(entry));
    };

    for (const Names& block : block_names) {
        // Its names are those of table_heading, listed just before; adding them too would replace
        // those entries, and "th" would open a standalone heading.
        if (block.id == block_id::standalone_heading) {
            continue;
        }
        for (const std::string_view name : block.names) {
            add(name, name_entry::Block{block_definition(block.id)});
        }
    }
    add("|", name_entry::TableEntrySeparator{});
    for (const Names& property : property_names) {
        for (const std::string_view name : property.names) {
            add(name, name_entry::Property{property_definition(property.id)});
        }
    }
    for (const std::string_view name : {"column", "col", "||"}) {
        add(name, name_entry::TableEntry{});
    }
    for (const std::string_view name : {"check", "checkbox", "x"}) {
        add(name, name_entry::Check{});
    }
    for (const std::string_view name :
         {"divider-line", "divider_line", "divider", "dl", "---", "hr"}) {
        add(name, name_entry::DividerLine{});
    }
    for (const std::string_view name : {"html-block", "html_block", "htmlblock"}) {
        add(name, name_entry::HtmlBlock{});
    }
    for (const std::string_view name : {"metadata", "meta"}) {
        add(name, name_entry::Metadata{});
    }
    for (const std::string_view name : {"image", "img"}) {
        add(name, name_entry::Image{});
    }
    for (const auto& [spelling, color] : color_spellings::all()) {
        // A blank ends an element name, so spellings with one cannot name an element.
        if (spelling.find(' ') == std::string::npos) {
            add(spelling, name_entry::PresetColor{{Value{color}, color_definition()}});
        }
    }
    // Adds sixteen names, "indent-1" to "indent-8" and "in-1" to "in-8". Level 0 or 9 gets no
    // entry, and plain "indent" stays a block without a preset level.
    for (std::int64_t level = 1; level <= 8; ++level) {
        const PresetAttribute preset{Value{level}, block_definition(block_id::indent)};
        add(fmt::format("indent-{}", level), name_entry::IndentLevel{preset});
        add(fmt::format("in-{}", level), name_entry::IndentLevel{preset});
    }
    table.index_entries();
    return table;
}

// Splits the map into names and entries in one pass, so that the place TextIndex finds for a name
// is also the place of its entry in indexed_. TextIndex throws on a text listed twice, which
// unique map keys rule out.
void ElementNameTable::index_entries() {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    // Clearing first lets the index be rebuilt; entries left from an earlier run would shift the
    // places.
    indexed_.clear();
    indexed_.reserve(entries_.size());
    for (const auto& [name, entry] : entries_) {
        names.push_back(name);
        indexed_.push_back(entry);
    }
    index_ = TextIndex(std::move(names));
}

// The first call builds the table. Initialization of a local static is thread-safe in C++, and
// later calls only hand out the same const object.
const ElementNameTable& ElementNameTable::shared() {
    // Never destroyed: it is read until the process ends, and freeing it at exit only costs
    // time: one of its larger blocks freed then makes the allocator merge every small block
    // the last parse freed, tens of milliseconds after a large document.
    static const ElementNameTable* const table = new ElementNameTable(build());
    return *table;
}

ElementNameEntry ElementNameTable::lookup(std::string_view name) const {
    // The lower-cased copy lives only until find returns, which is enough, as the result is a
    // number and not a view.
    if (const std::optional<std::size_t> place = index_.find(LowerCased(name).view())) {
        return indexed_[*place];
    }
    // Reached only by names not in the table. "#FA0" gives a custom color from "fa0": the "#" is
    // cut off and the digits are lower-cased, so "#fa0" passes on the same text.
    if (is_hex_color_name(name)) {
        return name_entry::PresetColor{
            {Value::custom_color(strings::to_lower(name.substr(1))), color_definition()}};
    }
    return name_entry::Unknown{};
}

void write_debug(std::string& out, const PresetAttribute& preset) {
    out += "PresetAttribute { value: ";
    write_debug(out, preset.value);
    out += ", definition: ";
    write_debug(out, *preset.definition);
    out += " }";
}

void write_debug(std::string& out, const ElementNameEntry& entry) {
    // In the order of the alternatives of ElementNameEntry, because index() picks the name; a kind
    // added or moved there must be added or moved here.
    constexpr std::string_view names[] = {
        "Block",     "IndentLevel", "Check",    "DividerLine", "Image",      "Unknown",
        "HtmlBlock", "Metadata",    "Property", "PresetColor", "TableEntry", "TableEntrySeparator",
    };
    out += names[entry.index()];
    // Just the four kinds with a definition print a detail in brackets; the others, such as Check,
    // print the name alone.
    if (const auto* block = std::get_if<name_entry::Block>(&entry)) {
        out += '(';
        write_debug(out, *block->definition);
        out += ')';
    } else if (const auto* property = std::get_if<name_entry::Property>(&entry)) {
        out += '(';
        write_debug(out, *property->definition);
        out += ')';
    } else if (const auto* indent = std::get_if<name_entry::IndentLevel>(&entry)) {
        out += '(';
        write_debug(out, indent->preset);
        out += ')';
    } else if (const auto* color = std::get_if<name_entry::PresetColor>(&entry)) {
        out += '(';
        write_debug(out, color->preset);
        out += ')';
    }
}

}  // namespace nivra
