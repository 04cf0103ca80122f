#pragma once

// The value vocabulary of the markup language. Keys are lower case, except the one-character
// list styles "A", "I" and "R", which are matched as written.

#include <string>

#include "content/data/types/bullet_style.h"
#include "content/data/types/color_name.h"
#include "parser_nivra/catalogue/text_map.h"

namespace nivra {

struct KeywordTables {
    TextMap<bool> booleans;
    TextMap<BulletStyle> list_styles;
    TextMap<bool> check_values;
    TextMap<ColorName> colors;
    // Every key gives "inverse".
    TextMap<std::string> inverse_aliases;
    // Key to canonical layout word: "column", "grid", "outlined", "row" or "striped".
    TextMap<std::string> table_layouts;

    // Builds the six tables.
    static KeywordTables create();
    // One immutable set, built on first use by whichever thread comes first and shared
    // read-only by every parse.
    static const KeywordTables& shared();
};

}  // namespace nivra
