/*
 * Pins the element catalogue and the name table built on it to fixed values. The first test walks
 * the block and property definitions by id. The next tests count what the table's names open and
 * check that the shared table is one object. The lookup tests then turn written names into entries
 * and compare them with entries that small helpers build from the same definitions, so a
 * renumbered or renamed definition shows up in the first test, not in the lookups.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "content/data/types/element_ids.h"
#include "parser_nivra/catalogue/element_definition.h"
#include "parser_nivra/catalogue/element_name_table.h"
#include "testing/content/print.h"

namespace nivra {
namespace {

TEST(ElementDefinitions, CanonicalNamesById) {
    // The place in each list is the expected id: "card" stands at index 4 and must have block id
    // 4. Other tests write these ids as bare numbers, so a new name belongs at the end; one put in
    // the middle shifts the ids after it.
    const std::vector<std::string_view> blocks = {"block",
                                                  "block-quote",
                                                  "bullet",
                                                  "bullet-entry",
                                                  "card",
                                                  "codebox",
                                                  "indent",
                                                  "table",
                                                  "table-row",
                                                  "table-entry",
                                                  "table-heading",
                                                  "table-heading-row",
                                                  "table-heading-entry",
                                                  "standalone-heading"};
    // The three document names are separate definitions with ids 24, 25 and 26, told apart by the
    // last character of the name.
    const std::vector<std::string_view> properties = {
        "bold",          "caution",    "code",        "dim",       "font-name", "font-size",
        "highlight",     "important",  "italic",      "monospace", "note",      "small",
        "strikethrough", "subscript",  "superscript", "underline", "variable",  "warning",
        "tag",           "background", "badge",       "color",     "address",   "coordinates",
        "document",      "document?",  "document#",   "email",     "link",      "telephone",
        "fixed"};
    // The sizes are compared first because the loops below run over the expected lists: an extra
    // definition at the end would otherwise go unnoticed.
    ASSERT_EQ(block_definitions().size(), blocks.size());
    ASSERT_EQ(property_definitions().size(), properties.size());
    for (std::uint16_t id = 0; id < blocks.size(); ++id) {
        // A fatal check, since the next two lines read through the pointer.
        ASSERT_NE(block_definition(id), nullptr);
        EXPECT_EQ(block_definition(id)->name, blocks[id]);
        EXPECT_EQ(block_definition(id)->id, id);
    }
    for (std::uint16_t id = 0; id < properties.size(); ++id) {
        ASSERT_NE(property_definition(id), nullptr);
        EXPECT_EQ(property_definition(id)->name, properties[id]);
        EXPECT_EQ(property_definition(id)->id, id);
    }
    // One past the last id must give null and not read beyond the definitions: 14 blocks have ids
    // 0 to 13, 31 properties have ids 0 to 30.
    EXPECT_EQ(block_definition(14), nullptr);
    EXPECT_EQ(property_definition(31), nullptr);
    // Compares the whole printed form, so the requirement and the two kinds of this definition are
    // held as well as its name and id.
    EXPECT_EQ(fmt::format("{}", *property_definition(property_id::document)),
              "ElementDefinition { name: \"document\", id: 24, requirement: OptionalOrContent, "
              "value_kind: DocLink, container_kind: Plain }");
}

// What each kind of entry opens, counted over the whole table.
TEST(ElementNameTable, HoldsEveryNameOnce) {
    const ElementNameTable table = ElementNameTable::build();
    // This total is the sum of the counts per kind below, so a name added to the table changes
    // both this number and one of those.
    EXPECT_EQ(table.size(), 513u);

    std::map<std::string, int> per_kind;
    std::set<std::uint16_t> opened_blocks;
    // The kind is read off the printed entry, up to the first parenthesis. An entry printed
    // without one makes find return npos, and substr then keeps the whole text.
    for (const auto& [name, entry] : table.entries()) {
        std::string debug = fmt::format("{}", entry);
        per_kind[debug.substr(0, debug.find('('))] += 1;
        // Gathers ids in a set because several names may open one block: the 40 block names lead
        // to just eight ids.
        if (const auto* block = std::get_if<name_entry::Block>(&entry)) {
            opened_blocks.insert(block->definition->id);
        }
    }
    EXPECT_EQ(per_kind, (std::map<std::string, int>{{"Block", 40},
                                                    {"Check", 3},
                                                    {"DividerLine", 6},
                                                    {"HtmlBlock", 3},
                                                    {"Image", 2},
                                                    {"IndentLevel", 16},
                                                    {"Metadata", 2},
                                                    {"PresetColor", 338},
                                                    {"Property", 99},
                                                    {"TableEntry", 3},
                                                    {"TableEntrySeparator", 1}}));
    // Rows and entries of lists and tables (3, 8, 9, 11, 12) and the standalone heading (13) are
    // absent: no name in the table opens them as a Block entry.
    EXPECT_EQ(opened_blocks, (std::set<std::uint16_t>{0, 1, 2, 4, 5, 6, 7, 10}));
}

TEST(ElementNameTable, SharedTableIsBuiltOnce) {
    // Compares addresses, not contents, as two equal tables built separately would also hold 513
    // names.
    EXPECT_EQ(&ElementNameTable::shared(), &ElementNameTable::shared());
    EXPECT_EQ(ElementNameTable::shared().size(), 513u);
}

// The entry holds a pointer to the definition, so an id past the end would give an entry with a
// null definition.
ElementNameEntry block(std::uint16_t id) {
    return name_entry::Block{block_definition(id)};
}
ElementNameEntry property(std::uint16_t id) {
    return name_entry::Property{property_definition(id)};
}
// A colour name is the color property with its value already filled in, so the entry carries both
// the value and that property's definition.
ElementNameEntry color(Value value) {
    return name_entry::PresetColor{{std::move(value), property_definition(property_id::color)}};
}
// The level is stored as a 64-bit integer value beside the indent block's definition, so "in-3"
// and indent(3) can be compared directly.
ElementNameEntry indent(std::int64_t level) {
    return name_entry::IndentLevel{{Value{level}, block_definition(block_id::indent)}};
}

TEST(ElementNameTable, Lookup) {
    struct Case {
        std::string name;
        ElementNameEntry expected;
    };
    // A miss is an entry of its own kind, so hits and misses go through the same comparison below.
    const ElementNameEntry unknown = name_entry::Unknown{};
    // Case does not matter, and "_" stands for "-" in "Alice_Blue", but a blank does not. Indent
    // levels end at 8 and do not include 0. A colour code needs three or six hex digits and is
    // kept in lower case, so "#A1b2C3" gives "a1b2c3", while four or eight digits, a bare "#" or
    // the letter G miss. The last case ends in a lone UTF-8 lead byte and must miss, not match
    // "bold".
    const Case cases[] = {
        {"bold", property(property_id::bold)},
        {"BOLD", property(property_id::bold)},
        {"Bold", property(property_id::bold)},
        {"heading", block(block_id::table_heading)},
        {"TH", block(block_id::table_heading)},
        {"doc:?", property(property_id::document_filter)},
        {"Document:#", property(property_id::document_select)},
        {"in-3", indent(3)},
        {"Indent-8", indent(8)},
        {"in-9", unknown},
        {"in-0", unknown},
        {"indent-9", unknown},
        {"red", color(Value{ColorName::Red})},
        {"alice-blue", color(Value{ColorName::AliceBlue})},
        {"Alice_Blue", color(Value{ColorName::AliceBlue})},
        {"alice blue", unknown},
        {"mid-green-yellow", color(Value{ColorName::MidYellowGreen})},
        {"grey", unknown},
        {"#ABC", color(Value::custom_color("abc"))},
        {"#A1b2C3", color(Value::custom_color("a1b2c3"))},
        {"#ABCD", unknown},
        {"#12345678", unknown},
        {"#", unknown},
        {"#ABG", unknown},
        {"{", block(block_id::block)},
        {"{}", block(block_id::block)},
        {"*", block(block_id::bullet)},
        {"!", property(property_id::important)},
        {"!!", property(property_id::warning)},
        {"-", property(property_id::strikethrough)},
        {"^", property(property_id::superscript)},
        {"_", property(property_id::underline)},
        {"@", property(property_id::tag)},
        {"---", name_entry::DividerLine{}},
        {"||", name_entry::TableEntry{}},
        {"|", name_entry::TableEntrySeparator{}},
        {"X", name_entry::Check{}},
        {"IMG", name_entry::Image{}},
        {"meta", name_entry::Metadata{}},
        {"html_block", name_entry::HtmlBlock{}},
        {"", unknown},
        {"bold\xF0", unknown},
    };
    const ElementNameTable& table = ElementNameTable::shared();
    for (const Case& c : cases) {
        EXPECT_EQ(table.lookup(c.name), c.expected) << c.name;
    }
}

// Names are lower-cased in a buffer when short and ASCII, by ICU otherwise; both must find
// what the other would.
TEST(ElementNameTable, LookupLowerCasesEveryName) {
    struct Case {
        std::string name;
        ElementNameEntry expected;
    };
    const ElementNameEntry unknown = name_entry::Unknown{};
    // "Light-Goldenrod-Yellow" has 22 characters, so the padding of 10 and 11 blanks makes names
    // of 32 and 33 bytes, the same lengths as the two runs of "B". Those padded names miss at both
    // lengths because trailing blanks are not trimmed. The full-width B lower-cases to a
    // full-width b, which is not the ASCII letter, so that name misses too.
    const Case cases[] = {
        {"Light-Goldenrod-YELLOW", color(Value{ColorName::LightGoldenrodYellow})},
        {"Co-Ordinates", property(property_id::coordinates)},
        // The Kelvin sign lower-cases to "k".
        {"blac\u212A", color(Value{ColorName::Black})},
        {"BLAC\u212A", color(Value{ColorName::Black})},
        {"\u212Aey", unknown},
        {"\uFF22old", unknown},
        {"b\u00D6ld", unknown},
        {std::string(32, 'B'), unknown},
        {std::string(33, 'B'), unknown},
        {"Light-Goldenrod-Yellow" + std::string(10, ' '), unknown},
        {"Light-Goldenrod-Yellow" + std::string(11, ' '), unknown},
    };
    const ElementNameTable& table = ElementNameTable::shared();
    for (const Case& c : cases) {
        EXPECT_EQ(table.lookup(c.name), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace nivra
