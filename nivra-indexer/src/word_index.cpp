#include "indexer/word_index.h"

#include "shared/utils/strings.h"

namespace nivra {

std::string WordIndex::normalise(std::string_view word) {
    return strings::to_lower(word);
}

}  // namespace nivra
