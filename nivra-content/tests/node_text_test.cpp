#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "content/data/types.h"

// A node text keeps up to seven bytes in its own word, longer texts in the parse's chunks when
// one is open and on the heap when not, and the largest texts on the heap either way.
// Whatever it came from, it must read back byte for byte, copy deeply and outlive the scope
// that made it; the sanitizer build checks that each block is given back once.

namespace nivra {
namespace {

struct TextCase {
    const char* name;
    std::string bytes;
};

std::vector<TextCase> text_cases() {
    return {
        {"empty", ""},
        {"one byte", "x"},
        {"short", "bold"},
        {"largest held in the word", "seven b"},
        {"first held outside it", "eight by"},
        {"inner NUL", std::string("a\0b", 3)},
        {"non-ASCII", "größe → ✓"},
        {"largest that fits a chunk piece", std::string(1016, 'c')},
        {"first that does not", std::string(1017, 'h')},
        {"long", std::string(100000, 'l')},
    };
}

void expect_reads_back(const NodeText& text, const std::string& bytes, const char* name) {
    EXPECT_EQ(text.view(), bytes) << name;
    EXPECT_EQ(text.size(), bytes.size()) << name;
    EXPECT_EQ(text.empty(), bytes.empty()) << name;
    EXPECT_EQ(text.str(), bytes) << name;
    EXPECT_EQ(std::string(text.begin(), text.end()), bytes) << name;
    EXPECT_TRUE(text == bytes) << name;
}

TEST(NodeText, ReadsBackAndCopiesWhereverItsBytesLie) {
    for (const bool scoped : {false, true}) {
        std::vector<NodeText> made;
        {
            std::optional<NodeMemoryScope> scope;
            if (scoped) {
                scope.emplace();
            }
            for (const TextCase& c : text_cases()) {
                made.emplace_back(c.bytes);
            }
        }
        const std::vector<TextCase> cases = text_cases();
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(scoped ? "made in a scope" : "made on the heap");
            expect_reads_back(made[i], cases[i].bytes, cases[i].name);

            NodeText copy = made[i];
            expect_reads_back(copy, cases[i].bytes, cases[i].name);
            NodeText moved = std::move(copy);
            expect_reads_back(moved, cases[i].bytes, cases[i].name);
            EXPECT_TRUE(copy.empty()) << cases[i].name;

            // Assigning over a text gives its old block back and takes the new one's bytes.
            moved = NodeText("replaced");
            EXPECT_EQ(moved, "replaced") << cases[i].name;
            moved = made[i];
            expect_reads_back(moved, cases[i].bytes, cases[i].name);
        }
    }
}

TEST(NodeText, ComparesByItsBytes) {
    const NodeText apple("apple");
    EXPECT_EQ(apple, NodeText("apple"));
    EXPECT_NE(apple, NodeText("apples"));
    EXPECT_NE(NodeText(std::string("a\0b", 3)), NodeText("a"));
    EXPECT_LT(apple, NodeText("banana"));
    EXPECT_LT(apple, NodeText("apple pie"));
    EXPECT_GT(NodeText("apple pie"), apple);
    EXPECT_LT(NodeText(), apple);
    EXPECT_EQ(NodeText(), NodeText(""));
    EXPECT_EQ(apple, std::string_view("apple"));
    EXPECT_EQ(apple, std::string("apple"));
}

// Texts made in a scope may be dropped on another thread while the scope goes on filling the
// same chunk.
TEST(NodeText, TextsOutliveTheirScopeAndDropOnAnyThread) {
    std::vector<Node> nodes;
    {
        const NodeMemoryScope scope;
        for (int i = 0; i < 20000; ++i) {
            nodes.emplace_back(Content(Text{"line " + std::to_string(i) + " of the log"}));
        }
        std::vector<Node> dropped(std::make_move_iterator(nodes.begin() + 10000),
                                  std::make_move_iterator(nodes.end()));
        nodes.erase(nodes.begin() + 10000, nodes.end());
        std::thread dropper([list = std::move(dropped)]() mutable { list.clear(); });
        for (int i = 0; i < 5000; ++i) {
            nodes.emplace_back(Content(Text{"later " + std::to_string(i)}));
        }
        dropper.join();
    }
    for (int i = 0; i < 10000; ++i) {
        const auto& text = get<Text>(get<Content>(nodes[static_cast<std::size_t>(i)]));
        ASSERT_EQ(text.text, "line " + std::to_string(i) + " of the log");
    }
    EXPECT_EQ(get<Text>(get<Content>(nodes.back())).text, "later 4999");
}

}  // namespace
}  // namespace nivra
