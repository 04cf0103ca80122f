/*
 * Checks the operation table, the label matching and the built-in groups together. Expected lists
 * are derived from the table by leaving out kinds, so a new operation of an existing kind needs no
 * change to them, only to the fixed count.
 */
#include "context/allow_list.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

namespace nivra::context {
namespace {

// The reverse of how the groups are built: it names what a window lacks. It sorts because
// operations_for() returns sorted ids and the vectors are compared element by element.
std::vector<std::string_view> ids_without(std::initializer_list<OperationKind> kinds) {
    std::vector<std::string_view> ids;
    for (const auto& operation : shell_operations()) {
        if (std::find(kinds.begin(), kinds.end(), operation.kind) == kinds.end()) {
            ids.push_back(operation.id);
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST(ShellOperations, AreTheHundredAndSixWithDistinctIds) {
    std::set<std::string_view> ids;
    for (const auto& operation : shell_operations()) {
        ids.insert(operation.id);
    }
    EXPECT_EQ(shell_operations().size(), 106u);
    // The set drops repeated ids, so a duplicate in the table makes it smaller than the table.
    EXPECT_EQ(ids.size(), shell_operations().size());
}

TEST(AllowList, ALabelGetsTheUnionOfItsGroups) {
    using enum OperationKind;
    const AllowList allow = nivra_allow_list();
    struct Case {
        std::string_view label;
        std::vector<std::string_view> operations;
    };
    // "main" falls into two groups and must get the whole table without duplicates. The last five
    // labels show that patterns are anchored at both ends and case-sensitive, and that an unknown
    // or empty label gets nothing.
    const Case cases[] = {
        {"main", ids_without({})},
        {"main2", ids_without({updater})},
        {"main-3", ids_without({updater})},
        {"about", ids_without({updater, clipboard})},
        {"entry_feedback", ids_without({updater, clipboard})},
        {"entry_import_content", ids_without({updater, clipboard})},
        {"settings", {}},
        {"xmain", {}},
        {"Main", {}},
        {"about2", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(allow.operations_for(c.label), c.operations) << c.label;
    }
}

TEST(AllowList, ChecksOneOperationForOneLabel) {
    const AllowList allow = nivra_allow_list();
    struct Case {
        std::string_view label;
        std::string_view operation;
        bool allowed;
    };
    // The pairs sit on the borders between groups: the updater for "main" but not "main2", the
    // clipboard for document windows but not small pages. An id missing from the table is refused
    // even for "main".
    constexpr Case cases[] = {
        {"main", "updater.check", true},
        {"main", "clipboard.write_text", true},
        {"main2", "updater.install", false},
        {"main2", "clipboard.read_text", true},
        {"entry_feedback", "dialog.message", true},
        {"entry_feedback", "clipboard.read_text", false},
        {"entry_feedback", "clipboard.write_text", false},
        {"about", "event.listen", true},
        {"settings", "event.listen", false},
        {"main", "no.such_operation", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(allow.is_allowed(c.label, c.operation), c.allowed)
            << c.label << " " << c.operation;
    }
}

TEST(LabelPattern, StarMatchesAnyRunIncludingNone) {
    struct Case {
        std::string_view pattern;
        std::string_view label;
        bool matches;
    };
    // "aXbYbZc" makes the second star grow past a "b", "aXbYbZ" runs out of label before the final
    // "c", and "a**b" needs two neighbouring stars that both match nothing.
    constexpr Case cases[] = {
        {"main*", "main", true},    {"main*", "main-3", true},
        {"main*", "xmain", false},  {"main", "main2", false},
        {"about", "about", true},   {"*", "", true},
        {"a*b*c", "aXbYbZc", true}, {"a*b*c", "aXbYbZ", false},
        {"a**b", "ab", true},       {"*_feedback", "entry_feedback", true},
    };
    for (const auto& c : cases) {
        const auto pattern = LabelPattern::parse(c.pattern);
        // The assertion stops the test before the optional is dereferenced.
        ASSERT_TRUE(pattern.has_value()) << c.pattern;
        EXPECT_EQ(pattern->matches(c.label), c.matches) << c.pattern << " " << c.label;
    }
}

TEST(LabelPattern, RefusesEmptyPatternsAndOtherGlobSyntax) {
    for (const std::string_view pattern : {"", "main?", "entry[12]", "{a,b}", "a\\*"}) {
        EXPECT_FALSE(LabelPattern::parse(pattern).has_value()) << pattern;
    }
}

}  // namespace
}  // namespace nivra::context
