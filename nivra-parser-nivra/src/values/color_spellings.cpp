/*
 * Expands a table of color names into the spellings accepted in a document, each paired with its
 * `ColorName`. The table holds lower-case words separated by single blanks, and a row's position
 * is the numeric value of its color. `all` walks the rows in order and hands each phrase to
 * `add_spellings`, which appends one or four spellings to the shared output list. The keyword
 * tables then move these strings into their color map.
 */
#include "color_spellings.h"

#include <array>
#include <string_view>

namespace nivra::color_spellings {
namespace {

// One row of the table. Both views refer to string literals, so rows own nothing.
struct ColorWords {
    std::string_view words;
    std::string_view swapped;  // mid colours only
};

// Indexed by `ColorName`.
constexpr std::array<ColorWords, color_name_count> color_words{{
    {"mid yellow green", "mid green yellow"},
    {"mid green cyan", "mid cyan green"},
    {"mid cyan blue", "mid blue cyan"},
    {"mid magenta red", "mid red magenta"},
    {"alice blue", ""},
    {"antique white", ""},
    {"aqua", ""},
    {"aquamarine", ""},
    {"azure", ""},
    {"beige", ""},
    {"bisque", ""},
    {"black", ""},
    {"blanched almond", ""},
    {"blue violet", ""},
    {"blue", ""},
    {"brown", ""},
    {"burlywood", ""},
    {"cadet blue", ""},
    {"chartreuse", ""},
    {"chocolate", ""},
    {"coral", ""},
    {"cornflower blue", ""},
    {"cornsilk", ""},
    {"crimson", ""},
    {"cyan", ""},
    {"dark blue", ""},
    {"dark cyan", ""},
    {"dark goldenrod", ""},
    {"dark gray", ""},
    {"dark green", ""},
    {"dark khaki", ""},
    {"dark magenta", ""},
    {"dark olive green", ""},
    {"dark orange", ""},
    {"dark orchid", ""},
    {"dark red", ""},
    {"dark salmon", ""},
    {"dark sea green", ""},
    {"dark slate blue", ""},
    {"dark slate gray", ""},
    {"dark turquoise", ""},
    {"dark violet", ""},
    {"deep pink", ""},
    {"deep sky blue", ""},
    {"dim gray", ""},
    {"dodger blue", ""},
    {"firebrick", ""},
    {"floral white", ""},
    {"forest green", ""},
    {"fuchsia", ""},
    {"gainsboro", ""},
    {"ghost white", ""},
    {"gold", ""},
    {"goldenrod", ""},
    {"gray", ""},
    {"green yellow", ""},
    {"green", ""},
    {"honeydew", ""},
    {"hot pink", ""},
    {"indian red", ""},
    {"indigo", ""},
    {"ivory", ""},
    {"khaki", ""},
    {"lavender blush", ""},
    {"lavender", ""},
    {"lawn green", ""},
    {"lemon chiffon", ""},
    {"light blue", ""},
    {"light coral", ""},
    {"light cyan", ""},
    {"light goldenrod yellow", ""},
    {"light gray", ""},
    {"light green", ""},
    {"light pink", ""},
    {"light salmon", ""},
    {"light sea green", ""},
    {"light sky blue", ""},
    {"light slate gray", ""},
    {"light steel blue", ""},
    {"light yellow", ""},
    {"lime green", ""},
    {"lime", ""},
    {"linen", ""},
    {"magenta", ""},
    {"maroon", ""},
    {"medium aquamarine", ""},
    {"medium blue", ""},
    {"medium orchid", ""},
    {"medium purple", ""},
    {"medium sea green", ""},
    {"medium slate blue", ""},
    {"medium spring green", ""},
    {"medium turquoise", ""},
    {"medium violet red", ""},
    {"midnight blue", ""},
    {"mint cream", ""},
    {"misty rose", ""},
    {"moccasin", ""},
    {"navajo white", ""},
    {"navy", ""},
    {"old lace", ""},
    {"olive drab", ""},
    {"olive", ""},
    {"orange red", ""},
    {"orange", ""},
    {"orchid", ""},
    {"pale goldenrod", ""},
    {"pale green", ""},
    {"pale turquoise", ""},
    {"pale violet red", ""},
    {"papaya whip", ""},
    {"peach puff", ""},
    {"peru", ""},
    {"pink", ""},
    {"plum", ""},
    {"powder blue", ""},
    {"purple", ""},
    {"rebecca purple", ""},
    {"red", ""},
    {"rosy brown", ""},
    {"royal blue", ""},
    {"saddle brown", ""},
    {"salmon", ""},
    {"sandy brown", ""},
    {"sea green", ""},
    {"seashell", ""},
    {"sienna", ""},
    {"silver", ""},
    {"sky blue", ""},
    {"slate blue", ""},
    {"slate gray", ""},
    {"snow", ""},
    {"spring green", ""},
    {"steel blue", ""},
    {"tan", ""},
    {"teal", ""},
    {"thistle", ""},
    {"tomato", ""},
    {"turquoise", ""},
    {"violet", ""},
    {"wheat", ""},
    {"white smoke", ""},
    {"white", ""},
    {"yellow green", ""},
    {"yellow", ""},
    {"transparent", ""},
}};

// Appends the spellings of one phrase to `out`, leaving what is already there. "dark slate gray"
// gives "darkslategray", "dark slate gray", "dark_slate_gray" and "dark-slate-gray".
void add_spellings(std::string_view words, ColorName color,
                   std::vector<std::pair<std::string, ColorName>>& out) {
    // A single word has no gap to fill, so the loop below would add the same spelling four times.
    if (words.find(' ') == std::string_view::npos) {
        out.emplace_back(std::string(words), color);
        return;
    }
    // One joiner fills all the gaps of a spelling, so a mixture such as "dark_slate-gray" is not
    // produced.
    for (const char* joiner : {"", " ", "_", "-"}) {
        std::string spelling;
        for (const char c : words) {
            if (c == ' ') {
                spelling += joiner;
            } else {
                spelling += c;
            }
        }
        out.emplace_back(std::move(spelling), color);
    }
}

}  // namespace

std::vector<std::pair<std::string, ColorName>> all() {
    std::vector<std::pair<std::string, ColorName>> spellings;
    // 56 one-word names give one spelling each and 94 longer phrases, the swapped ones included,
    // give four: 56 + 94 * 4 = 432. This sets capacity only; after a change to the table a stale
    // number costs a reallocation or some memory, not correctness.
    spellings.reserve(432);
    for (std::size_t i = 0; i < color_words.size(); ++i) {
        const auto color = static_cast<ColorName>(i);
        add_spellings(color_words[i].words, color, spellings);
        // The swapped form maps to the same color, so "mid red magenta" and "mid magenta red" both
        // give the fourth row's color.
        if (!color_words[i].swapped.empty()) {
            add_spellings(color_words[i].swapped, color, spellings);
        }
    }
    return spellings;
}

}  // namespace nivra::color_spellings
