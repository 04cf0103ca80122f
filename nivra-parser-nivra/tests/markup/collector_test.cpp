/*
 * Drives the collector by hand, without parsing text, and reads the lists it writes into. A new
 * collector already has its first section open; nodes go into the innermost open container,
 * containers close back to the section, and completing the section moves it to the root list,
 * after which a new one must be added. Further tests check the wording of errors, the reports made
 * through a parse context, and the log lines of the traced collector.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "parser_nivra/parser/collector/collector.h"
#include "parser_nivra/parser/collector/collector_core.h"
#include "parser_nivra/parser/parse_context.h"
#include "parser_nivra/tokenizer/token.h"
#include "testing/content/print.h"
#include "testing/content/tree.h"
#include "testing/layers.h"
#include "testing/log_capture.h"

namespace nivra {
namespace {

using namespace tree;

// The parser's lists with a collector lent to them, as one parse holds them.
struct Collected {
    // These lists must outlive the collector and stay where they are, since it writes into them.
    // They are declared before it, so they exist when it is created and are destroyed after it.
    NodeList root;
    Metadata root_metadata;
    std::vector<MarkupError> errors;
    std::vector<std::uint64_t> starts;
    // The first argument turns tracing on or off, and the 0 is the start of the first section,
    // recorded at once in the list of starts.
    std::unique_ptr<Collector> collector =
        collector::create_collector(false, root, root_metadata, errors, 0, starts);
};

TEST(Collector, LoneCompleteSectionLeavesOneEmptySection) {
    Collected c;
    // Nothing was added, yet the section opened at creation is still delivered, so the root is not
    // empty.
    c.collector->complete_section();
    EXPECT_EQ(c.root, NodeList{section(0, {})});
    EXPECT_EQ(c.starts, std::vector<std::uint64_t>{0});
    // Completing a section does not open the next one; the stack stays empty until a section is
    // added.
    EXPECT_EQ(c.collector->stack_size(), 0u);
}

TEST(Collector, HeadingFirstGivesTheFirstSectionItsLevelAndName) {
    Collected c;
    c.collector->update_section_start(0);
    // A heading that comes first does not open a second section but gives its level to the one
    // already open.
    c.collector->add_heading(2);
    c.collector->add_text(" Title ");
    c.collector->add_line_break(false);
    c.collector->complete_section();
    // Completing and adding go in pairs: this opens the section with index 1 and appends 12 to the
    // starts.
    c.collector->add_section(12);
    c.collector->add_text("x");
    c.collector->complete_section();
    // The section's name is the heading text without its outer blanks, while the text node keeps
    // them.
    EXPECT_EQ(c.root, (NodeList{section(0, {heading(2), text(" Title "), line_break()}, 2, "Title"),
                                section(1, {text("x")})}));
    EXPECT_EQ(c.starts, (std::vector<std::uint64_t>{0, 12}));
}

TEST(Collector, AddDropsContainersAndCountsProperties) {
    Collected c;
    // A finished container passed in as a plain node is ignored. Containers have to be opened and
    // completed through their own calls, so the section stays empty here.
    c.collector->add(block(4, {text("dropped")}));
    EXPECT_TRUE(c.collector->is_current_empty());
    // A property raises the count of open properties and a terminator lowers it, which is what
    // closing a container relies on.
    c.collector->add(property(0));
    EXPECT_TRUE(c.collector->current_has_properties());
    c.collector->add(terminator());
    EXPECT_FALSE(c.collector->current_has_properties());
}

TEST(Collector, ClosingAContainerTerminatesItsOpenProperties) {
    Collected c;
    c.collector->add_block_with_id(4, parse_state::Default{});
    c.collector->add_property(Property{PropertyElement{0, std::nullopt, false}});
    // An invalid element counts as an open property too, so this block has two to close.
    c.collector->add_invalid_element(InvalidElement{"foo", std::nullopt});
    c.collector->add_text("a");
    c.collector->complete_current_container();
    // The block is gone by now, so the question goes to the section, which has no open property of
    // its own.
    EXPECT_FALSE(c.collector->current_has_properties());
    c.collector->complete_section();
    // Two terminators follow the text, one for the bold property and one for the invalid element.
    EXPECT_EQ(c.root, NodeList{section(0, {block(4, {property(0), invalid_property("foo"),
                                                     text("a"), terminator(), terminator()})})});
}

TEST(Collector, CompleteSectionClosesBlocksInnermostFirst) {
    Collected c;
    c.collector->add_block_with_id(4, parse_state::Default{});
    c.collector->add_text("1");
    c.collector->add_block(Block{0, std::vector<Value>{str("x")}, {}}, parse_state::Default{});
    c.collector->add_text("2");
    c.collector->add_block_with_id(5, parse_state::Default{});
    c.collector->add_property(Property{PropertyElement{8, std::nullopt, false}});
    c.collector->add_text("3");
    // Three blocks are still open. Block 5 closes first, with a terminator for its property, and
    // goes into block 0; that goes into block 4, and block 4 into the section. Closing in another
    // order would put the blocks in the wrong parents.
    c.collector->complete_section();
    EXPECT_EQ(
        c.root,
        NodeList{section(
            0, {block(4, {text("1"),
                          block(0, {text("2"), block(5, {property(8), text("3"), terminator()})},
                                std::vector<Value>{str("x")})})})});
}

TEST(Collector, SectionMetadataIsMergedAndGoesWithItsSection) {
    Collected c;
    c.collector->append_container_metadata(metadata({{"a", "1"}}));
    // The second call adds to the first instead of replacing it, and its key is lowered from "B"
    // to "b".
    c.collector->append_container_metadata(metadata({{"B", "2"}}));
    c.collector->append_root_metadata(metadata({{"Title", "T"}}));
    c.collector->complete_section();
    c.collector->add_section(5);
    c.collector->complete_section();
    // The second section has no metadata, so what was gathered does not carry over. The title went
    // straight to the document and appears in neither section.
    EXPECT_EQ(c.root, (NodeList{section(0, {}, 0, std::nullopt, metadata({{"a", "1"}, {"b", "2"}})),
                                section(1, {})}));
    EXPECT_EQ(c.root_metadata, metadata({{"title", "T"}}));
}

TEST(Collector, IsVeryFirstOnlyBeforeAnythingWasProduced) {
    {
        Collected c;
        EXPECT_TRUE(c.collector->is_very_first());
        c.collector->add_line_break(false);
        EXPECT_FALSE(c.collector->is_very_first());
    }
    {
        Collected c;
        // The new section is empty, but an earlier one exists, so this is no longer the very
        // beginning.
        c.collector->complete_section();
        c.collector->add_section(0);
        EXPECT_FALSE(c.collector->is_very_first());
    }
    {
        Collected c;
        // An open block counts as well, although nothing has been completed or put into the
        // section yet.
        c.collector->add_block_with_id(4, parse_state::Default{});
        EXPECT_FALSE(c.collector->is_very_first());
    }
}

TEST(Collector, EmptyListsAndStacksAreLeftAlone) {
    NodeList root;
    Metadata root_metadata;
    std::vector<MarkupError> errors;
    std::vector<std::uint64_t> starts;
    // Uses the core directly, without the factory. Its constructor records the start 7, so the
    // list is cleared to reach the empty case.
    CollectorCore core(root, root_metadata, errors, 7, starts);
    starts.clear();
    // Updating changes a recorded start and must not append one when there is none.
    core.update_section_start(3);
    EXPECT_TRUE(starts.empty());
    // One section is open, so the two calls go past what the stack holds; the extra call must do
    // nothing.
    core.delete_last();
    core.delete_last();
    EXPECT_EQ(core.stack_size(), 0u);
    // An empty stack counts as no longer being at the beginning, even though the root list holds
    // nothing.
    EXPECT_FALSE(core.is_very_first());
}

TEST(Collector, StatesAreKeptPerContainer) {
    Collected c;
    c.collector->add_block_with_id(7, parse_state::Table{&table_ids::table});
    c.collector->add_block_with_id(8, parse_state::TableRowAutoEntry{&table_ids::table});
    // Changes the state on top and leaves the ones below alone; the names are listed from the
    // section inwards.
    c.collector->replace_current_state(parse_state::TableRow{&table_ids::table});
    EXPECT_EQ(c.collector->state_stack(),
              (std::vector<std::string>{"Default", "Table", "Table Row"}));
    EXPECT_EQ(c.collector->current_state(), ParseState{parse_state::TableRow{&table_ids::table}});
    // The state leaves with its container, so the table's own state is current again without being
    // restored by hand.
    c.collector->complete_current_container();
    EXPECT_EQ(c.collector->current_state(), ParseState{parse_state::Table{&table_ids::table}});
}

TEST(Collector, BrokenPreconditionsThrow) {
    Collected c;
    try {
        // The section at the bottom of the stack is not a container that this call may close.
        // Without this limit one close too many would remove the section itself.
        c.collector->complete_current_container();
        FAIL() << "closing the section as a container must throw";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "No container to pop 💩!");
    }
    // Works after the failed call, which shows that the exception left the section on the stack.
    // The calls below then meet an empty stack, and each must throw.
    c.collector->complete_section();
    EXPECT_THROW(c.collector->add_text("x"), std::logic_error);
    EXPECT_THROW(c.collector->current_state(), std::logic_error);
    EXPECT_THROW(c.collector->complete_section(), std::logic_error);
}

TEST(Collector, BlocksBeyondTheCapShareTheInnermostBuiltBlock) {
    Collected c;
    for (int i = 0; i < 300; ++i) {
        // The cap is 256 open blocks, so 300 blocks leave 44 without a node of their own. Their
        // properties go into the 256th block.
        c.collector->add_block_with_id(4, parse_state::Default{});
        c.collector->add_property(Property{PropertyElement{0, std::nullopt, false}});
    }
    // The stack counts the section and the 300 opened blocks, including those that build no node.
    // Callers can thus open and complete in pairs without knowing about the cap.
    EXPECT_EQ(c.collector->stack_size(), 301u);
    c.collector->add_text("x");
    for (int i = 0; i < 300; ++i) {
        c.collector->complete_current_container();
    }
    c.collector->complete_section();

    // The tree is not changed during the walk, so a pointer into it stays valid from one level to
    // the next.
    const Node* node = &c.root.at(0);
    std::size_t depth = 0;
    for (;;) {
        const NodeList& children = children_of(*node);
        // Takes the first container among the children, which is enough as each built block holds
        // at most one here.
        const auto found = std::find_if(children.begin(), children.end(), [](const Node& child) {
            return holds_alternative<Container>(child);
        });
        if (found == children.end()) {
            // The innermost built block: its own property, the 44 flattened ones, the text,
            // then every terminator.
            ASSERT_EQ(children.size(), 1u + 44u + 1u + 45u);
            // The text comes after the block's own property and the 44 flattened ones, at index 1
            // + 44 = 45. The 45 terminators after it bring the list to 91 nodes.
            EXPECT_EQ(children[45], text("x"));
            EXPECT_EQ(children.back(), terminator());
            break;
        }
        node = &*found;
        ++depth;
    }
    // One step per built block; the section where the walk starts is not counted.
    EXPECT_EQ(depth, kMaxOpenBlocks);
}

struct DisplayCase {
    MarkupError error;
    const char* expected;
};

TEST(MarkupError, DisplayTexts) {
    using K = MarkupErrorKind;
    // Each error holds a kind, a line and two texts, and the kind decides which of them appear. An
    // invalid element leaves out its second text, and a name that is too long leaves out the line
    // as well. For an unexpected state the second text is the action.
    const DisplayCase cases[] = {
        {{K::InvalidAttribute, 3, "color", "grey"},
         "Line 3: Invalid attribute: 'color' => 'grey'."},
        {{K::InvalidElement, 1, "Foo", "ignored"}, "Line 1: Invalid element: 'Foo'."},
        {{K::MissingAttribute, 2, "colour", ""}, "Line 2: Missing attribute: 'colour'."},
        {{K::ElementNameTooLong, 9, "a", "b"}, "Element name too long"},
        {{K::UnexpectedAttribute, 1, "bold", "x"}, "Line 1: Unexpected attribute: 'bold' => 'x'."},
        {{K::UnexpectedElement, 4, "Property", ""}, "Line 4: Unexpected element: 'Property'."},
        {{K::UnexpectedEndOfInput, 5, "", ""}, "Line 5: Unexpected end of input."},
        {{K::UnexpectedToken, 1, "m", ""}, "Line 1: Unexpected token: 'm'."},
        {{K::UnexpectedElementOpenChar, 6, "", ""}, "Line 6: Unexpected element open char <."},
        {{K::UnexpectedState, 7, "Table", "Next Element"},
         "Line 7: Unexpected state: 'Table' for action Next Element."},
        {{K::UnexpectedTerminator, 8, "", ""}, "Line 8: Unexpected terminator <>."},
        {{K::UnexpectedWhitespace, 10, "", ""}, "Line 10: Unexpected whitespace."},
        {{K::NestingTooDeep, 11, "", ""},
         "Line 11: Nesting depth exceeded 256 levels; deeper content was flattened."},
    };
    for (const DisplayCase& c : cases) {
        EXPECT_EQ(c.error.display_text(), c.expected);
    }
}

TEST(MarkupError, CollectorReportsKeepOrderAndTexts) {
    Collected c;
    c.collector->report_invalid_attribute(1, "bullet", "Y");
    c.collector->report_invalid_element(2, "Foo");
    c.collector->report_missing_attribute(3, "fg");
    c.collector->report_unopened_terminator(4);
    c.collector->report_unexpected_attribute(5, "bold", "x");
    c.collector->report_unexpected_element(6, "Block");
    c.collector->report_unexpected_end_of_input(7);
    // Reported a second time with the same line and name: errors are appended as they come,
    // without removing repeats or sorting by line.
    c.collector->report_invalid_element(2, "Foo");
    std::vector<std::string> texts;
    for (const MarkupError& error : c.errors) {
        texts.push_back(error.display_text());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Line 1: Invalid attribute: 'bullet' => 'Y'.",
                         "Line 2: Invalid element: 'Foo'.",
                         "Line 3: Missing attribute: 'fg'.",
                         "Line 4: Unexpected terminator <>.",
                         "Line 5: Unexpected attribute: 'bold' => 'x'.",
                         "Line 6: Unexpected element: 'Block'.",
                         "Line 7: Unexpected end of input.",
                         "Line 2: Invalid element: 'Foo'.",
                     }));
}

TEST(ParseContextReports, UnexpectedTokenAndState) {
    struct Case {
        Token token;
        ParseState state;
        const char* expected;
    };
    // The message names both the token and the state in words. A heading is shown with one "#" per
    // level, so level 2 gives '##' and level 0 gives empty quotes.
    const Case cases[] = {
        {Token::terminator(), parse_state::Start{},
         "Line 4: Unexpected token: 'Impossible terminator '<>' found. Not expected for state "
         "'Start'. ElementTerminator'."},
        {Token::heading(0), parse_state::Html{},
         "Line 4: Unexpected token: 'Impossible heading '' found Not expected for state "
         "'Html'. Heading'."},
        {Token::heading(2), parse_state::Default{},
         "Line 4: Unexpected token: 'Impossible heading '##' found Not expected for state "
         "'Default'. Heading'."},
        {Token::text_of("t"), parse_state::TableRowAutoEntry{&table_ids::table},
         "Line 4: Unexpected token: 'Impossible text found 't'. Not expected for state 'Table "
         "Row Auto Entry'. Text'."},
        {Token::orphaned_open(), parse_state::ImplicitListEntry{},
         "Line 4: Unexpected token: 'Impossible '<' found. Not expected for state 'Implicit "
         "List Entry'. OrphanedElementOpen'."},
    };
    for (const Case& c : cases) {
        Collected collected;
        // The context takes over the collector, but the lists stay behind in the collected struct,
        // where the errors are read. The struct is declared first and so outlives the context.
        ParseContext context(std::move(collected.collector));
        // The context supplies the line for its reports, so the caller sets it and does not pass
        // it along.
        context.line = 4;
        context.report_unexpected_token(c.token, c.state);
        ASSERT_EQ(collected.errors.size(), 1u);
        EXPECT_EQ(collected.errors[0].display_text(), c.expected);
    }
    Collected collected;
    ParseContext context(std::move(collected.collector));
    context.line = 2;
    context.report_unexpected_state(parse_state::TablePostHeading{&table_ids::table},
                                    "Next Element");
    EXPECT_EQ(collected.errors.at(0).display_text(),
              "Line 2: Unexpected state: 'Table Post Heading' for action Next Element.");
}

}  // namespace
}  // namespace nivra

namespace nivra {
namespace {

std::vector<std::string> traced_operations(logging::Level level) {
    // The capture has to be open before the first operation, and its level decides whether trace
    // lines are kept.
    testing::LogCapture capture(level);
    NodeList root;
    Metadata root_metadata;
    std::vector<MarkupError> errors;
    std::vector<std::uint64_t> starts;
    // The first argument asks for the traced collector; the calls below go to it just as to the
    // plain one.
    auto collector = collector::create_collector(true, root, root_metadata, errors, 0, starts);
    collector->add_text("a");
    // This check is itself an operation on the collector, so it adds its own pair of lines to the
    // trace.
    EXPECT_EQ(collector->stack_size(), 1u);
    collector->complete_section();
    // Checked at both log levels, as tracing must not change what is collected.
    EXPECT_EQ(root, NodeList{tree::section(0, {tree::text("a")})});
    return layer_test::trace_lines(capture);
}

TEST(TracedCollector, WritesEntryAndExitLinesPerOperation) {
    // Three calls give six lines, in call order and without nesting, so what completing a section
    // does inside is not logged separately. The exit lines end at the equals sign, leaving out the
    // measured time.
    EXPECT_EQ(traced_operations(logging::Level::trace),
              (std::vector<std::string>{
                  "b    >>  collector.add_text",
                  "b    <<  collector.add_text duration=",
                  "b    >>  collector.stack_size",
                  "b    <<  collector.stack_size duration=",
                  "b    >>  collector.complete_section",
                  "b    <<  collector.complete_section duration=",
              }));
}

TEST(TracedCollector, BelowTraceLevelWritesNothing) {
    // The collector is still the traced one here; the higher level alone keeps the list empty.
    EXPECT_TRUE(traced_operations(logging::Level::warn).empty());
}

}  // namespace
}  // namespace nivra
