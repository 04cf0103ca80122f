/*
 * Checks the answers of the commands that read open documents: the contents with their levels, the
 * search hits, and the source. A document is put into the engine first, mostly through
 * fixture.open, and the id that this yields is passed to the commands as an argument. Questions
 * that cannot be met, such as an unknown id, are answered with an empty array or null and not with
 * an error. The trace and timing lines that the commands leave in the log are checked as well.
 */
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "command_fixture.h"
#include "testing/log_capture.h"

namespace nivra::controller::frontend::document {
namespace {

using nlohmann::json;
using testing::CommandFixture;
using testing::LogCapture;

// The sections of an answer as two parallel lists, where the entries at one index belong to the
// same section. Names are kept as JSON because a section without a heading has null there.
struct Outline {
    std::vector<int> levels;
    std::vector<json> names;
    bool operator==(const Outline&) const = default;
};

// GoogleTest finds this function through the namespace of Outline, and a failed comparison then
// prints both lists as JSON instead of raw bytes.
void PrintTo(const Outline& outline, std::ostream* out) {
    *out << json(outline.levels).dump() << " " << json(outline.names).dump();
}

// The command's own entry and exit lines, without those of the services it calls.
std::vector<std::string> command_lines(const LogCapture& log) {
    std::vector<std::string> lines;
    for (auto& line : log.messages("trace")) {
        // rfind with position 0 can match at the start alone, so this is a prefix test.
        if (line.rfind("b   >>>> ", 0) == 0 || line.rfind("b   <<<< ", 0) == 0) {
            // The line is kept whole. An exit line ends with a measured duration, so the tests
            // compare its beginning.
            lines.push_back(line);
        }
    }
    return lines;
}

// at() and get<int>() throw when a key is missing or a level is no integer, so a malformed answer
// fails the test instead of giving a shorter outline.
Outline outline_of(const json& sections) {
    Outline outline;
    for (const auto& section : sections) {
        outline.levels.push_back(section.at("level").get<int>());
        outline.names.push_back(section.at("name"));
    }
    return outline;
}

// Levels start at 1 and stop at 6: the heading with seven hashes is still a section of its own,
// but shares level 6 with its parent. Text before the first heading forms a section with a null
// name at level 1, and the `## B` after it gets level 2.
TEST(DocumentCommandsTest, SectionsAreLeveledByTheirOutline) {
    struct Case {
        const char* name;
        const char* text;
        Outline expected;
    };
    const std::vector<Case> cases = {
        {"nested", "# A\n## B\n### C\n## D\n# E\n", {{1, 2, 3, 2, 1}, {"A", "B", "C", "D", "E"}}},
        {"deeper than six",
         "# 1\n## 2\n### 3\n#### 4\n##### 5\n###### 6\n####### 7\n",
         {{1, 2, 3, 4, 5, 6, 6}, {"1", "2", "3", "4", "5", "6", "7"}}},
        {"after a section without heading", "intro\n## B\n", {{1, 2}, {nullptr, "B"}}},
    };
    CommandFixture fixture;
    for (const auto& c : cases) {
        const auto id = fixture.open(std::string(c.name) + ".nivra", c.text);
        const auto answer = fixture.invoke("document_contents", json{{"documentId", id}});
        EXPECT_TRUE(answer.ok) << c.name;
        EXPECT_EQ(outline_of(answer.value), c.expected) << c.name;
    }
}

TEST(DocumentCommandsTest, DocumentWithoutSectionsHasNoContents) {
    CommandFixture fixture;
    const auto reader = fixture.engine().create_document_reader();
    auto stored = reader->retrieve_from_text(source::File{"/n/empty.nivra"}, "");
    // Both lists are emptied by hand, so the test does not depend on what the reader makes of
    // empty text.
    stored.document.children.clear();
    stored.sections.clear();
    // The write guard is a temporary that ends with this statement, so the lock is free again
    // before the command reads the documents.
    const auto id = fixture.engine().documents().write()->add(std::move(stored));
    const auto answer = fixture.invoke("document_contents", json{{"documentId", id}});
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.value, json::array());
}

TEST(DocumentCommandsTest, SectionContentIsTheRenderedSection) {
    CommandFixture fixture;
    const auto id = fixture.open("one.nivra", "# A\nalpha\n");
    EXPECT_EQ(fixture.invoke("document_contents", json{{"documentId", id}}).value,
              json::parse(R"([{"id":0,"level":1,"name":"A",)"
                          R"("content":"<section id=\"0\"><h1>A</h1>\nalpha\n</section>"}])"));
}

// The sections have the ids 0 to 3 in the order of the text. `gamma` hits C, which lies at depth
// 3, but neither A nor B is a hit, so C gets level 1. `beta` hits B at level 1 and brings its
// subsection C along at level 2, although C's own text lacks the word; D, beside B, stays out.
TEST(DocumentCommandsTest, SearchHitsAreLeveledAmongTheHits) {
    struct Case {
        const char* search;
        json expected;
    };
    const std::vector<Case> cases = {
        // The parent of C is no hit.
        {"gamma", json::parse(R"([{"id":2,"level":1}])")},
        {"beta", json::parse(R"([{"id":1,"level":1},{"id":2,"level":2}])")},
        {"nowhere", json::array()},
    };
    CommandFixture fixture;
    const auto id = fixture.open("search.nivra", "# A\nalpha\n## B\nbeta\n### C\ngamma\n## D\n");
    for (const auto& c : cases) {
        const auto answer =
            fixture.invoke("document_search", json{{"id", id}, {"search", c.search}});
        EXPECT_TRUE(answer.ok) << c.search;
        EXPECT_EQ(answer.value, c.expected) << c.search;
    }
}

// The entry line is written for an unknown id too, but the exit line with the duration is left out
// then, and the answer is an empty array.
TEST(DocumentCommandsTest, TraceLinesAroundKnownDocumentsOnly) {
    CommandFixture fixture({.trace = true});
    const auto id = fixture.open("traced.nivra", "# A\n");
    // Made after the document is opened, so that lines written while opening are not captured.
    const LogCapture log;
    fixture.invoke("document_contents", json{{"documentId", id}});
    const auto lines = command_lines(log);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines.front(), "b   >>>> document.document_contents");
    EXPECT_EQ(lines.back().rfind("b   <<<< document.document_contents duration=", 0), 0U)
        << lines.back();

    for (const auto& [command, arguments] : std::vector<std::pair<std::string, json>>{
             {"document_contents", json{{"documentId", 99}}},
             {"document_search", json{{"id", 99}, {"search", "a"}}}}) {
        const LogCapture unknown;
        const auto answer = fixture.invoke(command, arguments);
        EXPECT_EQ(answer.value, json::array()) << command;
        EXPECT_EQ(command_lines(unknown), std::vector<std::string>{"b   >>>> document." + command});
    }
}

// The entry `ui.search` of 2 ms is recorded through log_metric before the search, so that the
// summary logged after the search has a known line to look for.
TEST(DocumentCommandsTest, TimingSummaryFollowsASearch) {
    CommandFixture fixture({.metrics = true});
    const auto id = fixture.open("timed.nivra", "# A\nalpha\n");
    const LogCapture log;
    fixture.invoke("log_metric", json{{"name", "ui.search"}, {"durationMs", 2}});
    const auto answer = fixture.invoke("document_search", json{{"id", id}, {"search", "alpha"}});
    EXPECT_EQ(answer.value, json::parse(R"([{"id":0,"level":1}])"));
    // The summary can reach the log after the answer has arrived, so the test polls for up to ten
    // seconds instead of checking once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The nine characters of the name and 25 spaces make 34, and 13 more spaces with the 2 make
    // 14. The unit is written with the Greek letter U+03BC, not the micro sign U+00B5, which looks
    // the same but would not match.
    while (!log.contains("metrics", "ui.search" + std::string(25, ' ') + std::string(13, ' ') +
                                        "2 ms  000 \u03bcs") &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(log.contains("metrics", "ui.search" + std::string(25, ' ') + std::string(13, ' ') +
                                            "2 ms  000 \u03bcs"));
}

TEST(DocumentCommandsTest, PoisonedDocumentGivesNoHits) {
    CommandFixture fixture;
    const auto id = fixture.open("poisoned.nivra", "# A\nalpha\n");
    try {
        // The guard is destroyed while the exception unwinds the block, and this is what poisons
        // the document's mutex. Both commands then answer as if the document had no sections.
        const auto guard = fixture.engine().documents().get(id)->mutex().lock();
        throw std::runtime_error("holder failed");
    } catch (const std::runtime_error&) {
    }
    const auto search = fixture.invoke("document_search", json{{"id", id}, {"search", "alpha"}});
    EXPECT_TRUE(search.ok);
    EXPECT_EQ(search.value, json::array());
    EXPECT_EQ(fixture.invoke("document_contents", json{{"documentId", id}}).value, json::array());
}

TEST(DocumentCommandsTest, SourceIsTheFilePathOnly) {
    CommandFixture fixture({.trace = true});
    const auto file = fixture.files().write("src.nivra", "# A\n");
    const auto file_id = fixture.open_path(file);
    // The byte FF is not valid UTF-8, which JSON text requires. The answer has U+FFFD, the bytes
    // EF BF BD, in its place, so the path sent to the page no longer names the file on disk.
    const auto odd_id = fixture.open("odd\xFF.nivra", "# A\n");
    const auto reader = fixture.engine().create_document_reader();
    const auto web_id = fixture.engine().documents().write()->add(
        reader->retrieve_from_text(source::Http{"https://example.invalid/page.nivra"}, "# Page"));

    struct Case {
        const char* name;
        std::uint64_t id;
        json expected;
    };
    const std::vector<Case> cases = {
        {"file", file_id, file},
        {"invalid UTF-8", odd_id, fixture.files().file("odd\xEF\xBF\xBD.nivra")},
        {"web", web_id, nullptr},
        {"unknown", 99, nullptr},
    };
    for (const auto& c : cases) {
        const LogCapture log;
        const auto answer = fixture.invoke("document_source", json{{"documentId", c.id}});
        EXPECT_TRUE(answer.ok) << c.name;
        EXPECT_EQ(answer.value, c.expected) << c.name;
        const auto lines = command_lines(log);
        // Unlike document_contents and document_search, this command writes its exit line for an
        // unknown id as well, so two lines are expected in all four cases.
        ASSERT_EQ(lines.size(), 2U) << c.name;
        EXPECT_EQ(lines[1].rfind("b   <<<< document.document_source duration=", 0), 0U);
    }
}

}  // namespace
}  // namespace nivra::controller::frontend::document
