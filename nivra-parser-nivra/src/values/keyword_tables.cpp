/*
 * Builds the lookup tables that turn written keywords into booleans, bullet styles, colors and
 * canonical words. `create` fills a fresh set, and `shared` builds one on first use and hands out
 * that same set from then on. Readers lower-case text before looking it up, so keys are lower case
 * apart from the capital letters among the list styles.
 */
#include "parser_nivra/values/keyword_tables.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "color_spellings.h"

namespace nivra {
namespace {

// A key that is already present takes the new value, so with a repeated key the last call wins
// without notice. `V` is deduced from both the map and the value, which is why callers pass a
// `std::string` and not a bare literal.
template <typename V>
void add(TextMap<V>& map, std::initializer_list<std::string_view> keys, const V& value) {
    for (const std::string_view key : keys) {
        map.insert_or_assign(std::string(key), value);
    }
}

void add_booleans(TextMap<bool>& map) {
    add(map, {"1", "on", "t", "true", "x", "y", "yes"}, true);
    add(map, {"0", "-", "f", "false", "n", "no", "off"}, false);
}

}  // namespace

KeywordTables KeywordTables::create() {
    KeywordTables tables;

    add_booleans(tables.booleans);
    // Checks accept the boolean words plus two of their own; "checked" is therefore no valid
    // boolean.
    add_booleans(tables.check_values);
    add(tables.check_values, {"check", "checked"}, true);

    using enum BulletStyle;
    auto& styles = tables.list_styles;
    add(styles, {"asterisk", "*"}, Asterisk);
    add(styles, {"dash", "-"}, Dash);
    add(styles, {"disc", "\u2022"}, Disc);
    add(styles, {"circle", "\u25EF"}, Circle);
    add(styles, {"plus", "+"}, Plus);
    add(styles, {"square", "\u25A0", "\u25A1"}, Square);
    add(styles, {"decimal", "1"}, Decimal);
    add(styles,
        {"decimalleadingzero", "decimal leading zero", "decimal_leading_zero",
         "decimal-leading-zero", "01"},
        DecimalLeadingZero);
    // The bare family name means lower case for "alpha" and "greek", but upper case for "roman"
    // below.
    add(styles, {"alpha", "loweralpha", "lower alpha", "lower_alpha", "lower-alpha", "a"},
        LowerAlpha);
    // The capital keys "A", "I" and "R" can be found only by an exact lookup, which `read_bullet`
    // does for one-byte text before it lower-cases.
    add(styles, {"upperalpha", "upper alpha", "upper_alpha", "upper-alpha", "A"}, UpperAlpha);
    add(styles, {"greek", "lowergreek", "lower greek", "lower_greek", "lower-greek", "\u237A"},
        LowerGreek);
    add(styles, {"lowerroman", "lower roman", "lower_roman", "lower-roman", "i", "r"}, LowerRoman);
    add(styles, {"roman", "upperroman", "upper roman", "upper_roman", "upper-roman", "I", "R"},
        UpperRoman);
    add(styles, {"none"}, None);

    // The list is a temporary that lives for the whole loop, so its strings can be moved into the
    // map.
    for (auto& [spelling, color] : color_spellings::all()) {
        tables.colors.insert_or_assign(std::move(spelling), color);
    }

    add(tables.inverse_aliases,
        {"inverse", "inverse-colors", "inverse_colors", "inverse-colours", "inverse_colours",
         "invert-colors", "invert_colors", "invert-colours", "invert_colours", "inv"},
        std::string("inverse"));

    auto& layouts = tables.table_layouts;
    // Outline forms of a direction fold into the direction itself: "col-outline" gives "column",
    // while a plain "outline" gives "outlined".
    add(layouts,
        {"col", "column", "columns", "col-outline", "col_outline", "col-outlined", "col_outlined",
         "outline-col", "outline_col", "column-outline", "column_outline", "column-outlined",
         "column_outlined", "outline-column", "outline_column"},
        std::string("column"));
    add(layouts,
        {"grid", "grid-outline", "grid_outline", "grid-outlined", "grid_outlined", "outline-grid",
         "outline_grid"},
        std::string("grid"));
    add(layouts, {"outline", "outlined"}, std::string("outlined"));
    add(layouts,
        {"row", "row-outline", "row_outline", "row-outlined", "row_outlined", "outline-row",
         "outline_row"},
        std::string("row"));
    add(layouts, {"striped", "stripes", "stripe"}, std::string("striped"));

    return tables;
}

const KeywordTables& KeywordTables::shared() {
    // Initialization of a local static runs once, even when threads make the first call together;
    // the set is const afterwards.
    static const KeywordTables tables = create();
    return tables;
}

}  // namespace nivra
