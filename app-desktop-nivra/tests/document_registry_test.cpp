/*
 * Checks the registry that ties windows to the documents they show, and the table printed from it.
 * The registry holds two maps, from window label to document id and from document id to labels,
 * and assign and remove_window have to change both together. The tests replay steps on a fresh
 * registry and compare both maps afterwards. The table joins the registry with the list of known
 * documents to find their titles.
 */
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_desktop_nivra/modules/document_window/registry/document_registry.h"
#include "app_desktop_nivra/modules/document_window/registry/document_registry_utils.h"
#include "testing/log_capture.h"

namespace nivra::document_window {
namespace {

namespace removal = window_removal;

// One step: an assignment, or a removal with its expected answer.
struct Step {
    // Set for an assignment. Without a value the step is a removal, and its answer is compared
    // with `removed`.
    std::optional<std::uint64_t> assign;
    std::string label;
    WindowRemoval removed;
};

// The removal answer is a filler here, since the test does not read it for an assignment.
Step assign(std::uint64_t id, std::string label) {
    return {id, std::move(label), removal::NotRegistered{}};
}
Step remove(std::string label, WindowRemoval expected) {
    return {std::nullopt, std::move(label), expected};
}

// Copies into an ordered map, so the comparison does not depend on the container or order that the
// registry uses.
std::map<std::string, std::uint64_t> windows_of(const DocumentRegistry& registry) {
    return {registry.windows().begin(), registry.windows().end()};
}

std::map<std::uint64_t, std::set<std::string>> documents_of(const DocumentRegistry& registry) {
    std::map<std::uint64_t, std::set<std::string>> documents;
    for (const auto& [id, labels] : registry.documents()) {
        documents[id] = {labels.begin(), labels.end()};
    }
    return documents;
}

// A window shows one document at a time: when main-1 goes from 5 to 7, it leaves the labels of 5,
// and 5 loses its entry because no window is left. With main-1 and main-2 both on 5, the first
// removal answers StillShown with 5 and the second NoLongerShown with 5, after which both maps are
// empty. An unknown label changes nothing.
TEST(DocumentRegistry, KeepsBothMapsInStep) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::map<std::string, std::uint64_t> windows;
        std::map<std::uint64_t, std::set<std::string>> documents;
    };
    const std::vector<Case> cases = {
        {"a window switches documents",
         {assign(5, "main-1"), assign(7, "main-1")},
         {{"main-1", 7}},
         {{7, {"main-1"}}}},
        {"assigning the shown document changes nothing",
         {assign(5, "main-1"), assign(5, "main-1")},
         {{"main-1", 5}},
         {{5, {"main-1"}}}},
        {"the last window goes",
         {assign(5, "main-1"), assign(5, "main-2"), remove("main-1", removal::StillShown{5}),
          remove("main-2", removal::NoLongerShown{5})},
         {},
         {}},
        {"an unknown label",
         {assign(5, "main-1"), remove("main-3", removal::NotRegistered{})},
         {{"main-1", 5}},
         {{5, {"main-1"}}}},
    };
    for (const auto& c : cases) {
        DocumentRegistry registry;
        for (const auto& step : c.steps) {
            if (step.assign) {
                registry.assign(*step.assign, step.label);
            } else {
                EXPECT_EQ(registry.remove_window(step.label), step.removed)
                    << c.name << ": " << step.label;
            }
        }
        EXPECT_EQ(windows_of(registry), c.windows) << c.name;
        EXPECT_EQ(documents_of(registry), c.documents) << c.name;
    }
}

TEST(DocumentRegistry, WindowLabels) {
    DocumentRegistry registry;
    registry.assign(5, "main-1");
    registry.assign(5, "main-2");
    auto labels = registry.window_labels(5);
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"main-1", "main-2"}));
    // An id that no window shows gives an empty list and not an error.
    EXPECT_TRUE(registry.window_labels(9).empty());
}

// main-2 is assigned before main-1, so the printed order shows that labels are sorted. Document 4
// is known but in no window and does not appear. Id 9 is in the registry but not in the summaries:
// its window is still listed, under a replacement title, and the mismatch is logged.
TEST(DocumentRegistryTable, NamesDocumentsAndFlagsMissingOnes) {
    DocumentRegistry registry;
    registry.assign(0, "main-2");
    registry.assign(0, "main-1");
    registry.assign(9, "main-3");
    const std::vector<DocumentListEntry> summaries = {
        {0, "A", Source(source::File{"/d/a.nivra"})},
        {4, "Unshown", Source(source::File{"/d/u.nivra"})},
    };
    const testing::LogCapture log;
    EXPECT_EQ(document_registry_utils::registry_table(registry, summaries).print(),
              "Registry\n"
              "│\n"
              "├── 0 - A\n"
              "│   ├── main-1\n"
              "│   └── main-2\n"
              "│\n"
              "└── 9 - [ document not found ]\n"
              "    └── main-3");
    EXPECT_EQ(log.messages(document_registry_utils::log_target),
              std::vector<std::string>{
                  "Registry and documents out of sync. Registry id 9 not found in documents!"});
    // An empty registry prints its title alone, even though summaries are given.
    EXPECT_EQ(document_registry_utils::registry_table({}, summaries).print(), "Registry");
}

}  // namespace
}  // namespace nivra::document_window
