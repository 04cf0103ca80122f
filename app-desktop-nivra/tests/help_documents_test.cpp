// The help documents that a first run copies into the documents folder: they read without a
// single parse error, have the sections they promise, and their links reach each other.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/data/types/section.h"
#include "document_manager/utils/source_links.h"
#include "engine_app/configure/engine_factory.h"

namespace nivra {
namespace {

namespace fs = std::filesystem;

// The documents are read from the source tree, so NIVRA_SOURCE_DIR must name the source root
// before the test runs.
fs::path help_folder() {
    return fs::path(std::getenv("NIVRA_SOURCE_DIR")) / "app-desktop-nivra" / "resources" / "Help";
}

// Looks at the document's direct children only: a section nested in another is not listed, and
// children of other kinds are passed over. A section without a name gives "(none)", so it still
// shows up in the comparison.
std::vector<std::string> section_names(const Document& document) {
    std::vector<std::string> names;
    for (const auto& child : document.children) {
        // Two steps, because a child may be something other than a container, and a container may
        // hold something other than a section.
        const auto* container = get_if<Container>(&child);
        const auto* section = container != nullptr ? get_if<Box<Section>>(container) : nullptr;
        if (section != nullptr) {
            names.push_back((*section)->name.value_or("(none)"));
        }
    }
    return names;
}

TEST(HelpDocumentsTest, ReadWithoutErrors) {
    struct Case {
        const char* file;
        const char* name;
        std::vector<std::string> sections;
        // Each case names the other case's file, so the two together cover both directions.
        const char* links_to;
    };
    const std::vector<Case> cases = {
        {"Getting Started.nivra",
         "Getting Started",
         {"Getting Started", "First steps", "Your first document", "Links", "Where things are"},
         "Nivra Help.nivra"},
        {"Nivra Help.nivra",
         "Nivra Help",
         {"Nivra Help", "Sections", "Formatting text", "Blocks", "Links", "Document details",
          "Files and changes"},
         "Getting Started.nivra"},
    };
    auto engine = EngineFactory::create(false, false, false, 3, "");
    ASSERT_TRUE(engine);
    const auto reader = engine->create_document_reader();
    for (const auto& c : cases) {
        const Source source(source::File{help_folder() / c.file});
        const auto stored = reader->retrieve(source);
        // Stops the test here on a failed read, since the checks below dereference the result.
        ASSERT_TRUE(stored) << c.file;
        // Comparing with an empty list, rather than testing for emptiness, prints the error texts
        // when this fails.
        EXPECT_EQ(stored->errors, std::vector<std::string>{}) << c.file;
        EXPECT_EQ(stored->document.name, c.name) << c.file;
        EXPECT_EQ(section_names(stored->document), c.sections) << c.file;

        // The link holds only a file name, so it can resolve only against the folder of the
        // document it is resolved from.
        const auto target =
            source_links::resolve_link_from_document(source, DocumentLink::parse(c.links_to));
        ASSERT_TRUE(target) << c.file;
        // canonical throws when the file does not exist, so the target must be present as well as
        // correctly named. The resolved location has to be absolute and free of symbolic links to
        // match.
        EXPECT_EQ(target->location_or_empty(), fs::canonical(help_folder() / c.links_to).string())
            << c.file;
    }
}

}  // namespace
}  // namespace nivra
