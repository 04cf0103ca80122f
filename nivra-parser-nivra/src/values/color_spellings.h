#pragma once

// The written forms of the named colours: the words of each name, and for the four mid
// colours the same words with the two colour words swapped.

#include <string>
#include <utility>
#include <vector>

#include "content/data/types/color_name.h"

namespace nivra::color_spellings {

// Every spelling in colour order: a one-word name as it is; the words of a longer name run
// together and joined by " ", "_" and "-". 432 in all, 94 of them with a blank.
std::vector<std::pair<std::string, ColorName>> all();

}  // namespace nivra::color_spellings
