#include "parser_nivra/catalogue/text_index.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace nivra {
namespace {

// Texts of every length up to a few words, each also with one byte changed at every place, so
// that texts which share all but one byte, and texts which are prefixes of one another, are
// told apart.
std::vector<std::string> texts_differing_in_one_byte() {
    std::vector<std::string> texts;
    for (std::size_t length = 0; length <= 20; ++length) {
        const std::string base(length, 'a');
        texts.push_back(base);
        for (std::size_t place = 0; place < length; ++place) {
            std::string changed = base;
            changed[place] = 'b';
            texts.push_back(changed);
        }
    }
    return texts;
}

TEST(TextIndex, FindsEachTextAtItsPlace) {
    const std::vector<std::string> texts = texts_differing_in_one_byte();
    const TextIndex index(texts);
    EXPECT_EQ(index.size(), texts.size());
    for (std::size_t place = 0; place < texts.size(); ++place) {
        EXPECT_EQ(index.find(texts[place]), place) << '"' << texts[place] << '"';
    }
}

TEST(TextIndex, MissesTextsNotListed) {
    const TextIndex index(std::vector<std::string>{"bold", "b", "font-size", ""});
    const std::vector<std::string> missing_texts = {"bol",
                                                    "bold ",
                                                    "Bold",
                                                    "c",
                                                    "font-sizes",
                                                    "font_size",
                                                    std::string(1, '\0'),
                                                    std::string(40, 'b')};
    for (const std::string& missing : missing_texts) {
        EXPECT_EQ(index.find(missing), std::nullopt) << '"' << missing << '"';
    }
    EXPECT_EQ(index.find(""), 3u);
    EXPECT_EQ(TextIndex().find("bold"), std::nullopt);
}

TEST(TextIndex, RejectsATextListedTwice) {
    EXPECT_THROW(TextIndex(std::vector<std::string>{"b", "bold", "b"}), std::logic_error);
}

}  // namespace
}  // namespace nivra
