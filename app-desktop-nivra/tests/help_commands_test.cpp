// The help commands run through the dispatcher with a real document-window manager: where
// they look for the documents, a new window on every call, and the one dialog for every
// failure. Also the syntax reference itself: it must read without a single parse error.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "app_desktop_nivra/app/app_core.h"
#include "app_desktop_nivra/app/app_utils.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_factory.h"
#include "app_desktop_nivra/modules/document_window/manager/wrapped_document_window_manager.h"
#include "command_fixture.h"
#include "parser_nivra/catalogue/element_name_table.h"
#include "shared/utils/files.h"
#include "testing/layers.h"
#include "testing/log_capture.h"

namespace nivra {
namespace {

namespace fs = std::filesystem;
using testing::CommandFixture;
using testing::LogCapture;

// The target of the failure lines, written out in full because the tests compare what is logged
// under exactly this text.
constexpr const char* all_target = "app_desktop_nivra_lib::controller::frontend::all";

// Every element kind a document can open, with the names that open it; the colour names,
// one kind per colour, are left to the reference's prose.
std::map<std::string, std::set<std::string>> element_kinds() {
    // Turns the table round: it leads from each name to its entry, the result from each kind to
    // all names that open it. Names that share a definition end up in one set.
    std::map<std::string, std::set<std::string>> kinds;
    for (const auto& [name, entry] : ElementNameTable::shared().entries()) {
        const auto kind = std::visit(
            [](const auto& found) -> std::string {
                using Entry = std::decay_t<decltype(found)>;
                if constexpr (std::is_same_v<Entry, name_entry::Block> ||
                              std::is_same_v<Entry, name_entry::Property>) {
                    // The definition's own name is the key, so every further name of the same
                    // block or property joins it.
                    return std::string(found.definition->name);
                } else if constexpr (std::is_same_v<Entry, name_entry::PresetColor>) {
                    return {};
                } else {
                    // The remaining entry types have no definition to name them, so each type
                    // counts as one kind. The text depends on the compiler and serves only as a
                    // key and in a failure message.
                    return typeid(Entry).name();
                }
            },
            static_cast<const ElementNameEntry::variant&>(entry));
        // An empty kind marks a colour name, which is left out.
        if (!kind.empty()) {
            kinds[kind].insert(name);
        }
    }
    return kinds;
}

fs::path source_resources() {
    // NIVRA_SOURCE_DIR has to be set when the tests run: getenv gives null without it, and no path
    // can be built from null.
    return fs::path(std::getenv("NIVRA_SOURCE_DIR")) / "app-desktop-nivra" / "resources";
}

// The trace lines of the help steps, durations cut off; the manager writes its own.
std::vector<std::string> help_trace_lines(const LogCapture& capture) {
    std::vector<std::string> lines;
    for (auto& line : layer_test::trace_lines(capture)) {
        // The blank before "all." ties the match to the start of the step's name, so a name that
        // merely ends in those letters does not pass.
        if (line.find(" all.") != std::string::npos) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// The dispatcher's shell with the document-window manager registered as the set-up does.
class HelpShell {
  public:
    HelpShell() {
        // Settings and session files lie below the fixture's own folder, so a run neither reads
        // nor changes those of an installed program.
        const auto data = (fixture_.files().path() / "data").string();
        const app::WrappedAppArc app(std::make_unique<app::AppCore>(
            app::app_utils::settings_file(data), app::app_utils::session_file(data), false));
        // The manager is built on the fixture's engine and handed to its shell, where the
        // dispatcher looks for it. This has to happen before the first command is invoked.
        fixture_.shell().manage(std::make_shared<document_window::WrappedDocumentWindowManager>(
            document_window::document_window_manager_factory::create(fixture_.engine(), app)));
    }

    // A resource directory of our own whose folder "resources" holds the given files.
    std::string resource_dir(const std::vector<std::string>& help_files) {
        // Returns the folder above "resources", as the commands add "resources/Help/" and the file
        // name themselves. A test that never calls this has a shell without a resource directory,
        // which is a failure case of its own.
        const auto dir = fixture_.files().path() / "share";
        for (const auto& name : help_files) {
            // The title is the file name without its extension, "Nivra Help" for "Nivra
            // Help.nivra", so the window titles show which file was opened.
            fixture_.files().write(
                "share/resources/Help/" + name,
                "<meta>\ntitle: " + fs::path(name).stem().string() + "<>\n# Help\ntext\n");
        }
        // Makes the directory exist even for an empty list; after a write it is already there and
        // nothing changes.
        fs::create_directories(dir);
        fixture_.shell().set_resource_dir(dir.string());
        return dir.string();
    }

    std::vector<std::string> window_titles() {
        std::vector<std::string> titles;
        for (const auto& window : fixture_.shell().built_windows()) {
            titles.push_back(window.title);
        }
        return titles;
    }

    CommandFixture& fixture() { return fixture_; }

  private:
    CommandFixture fixture_;
};

// The same command is run twice on purpose: a window that is already open must not be reused, so
// its title appears twice.
TEST(HelpCommandsTest, EveryCallOpensANewWindow) {
    HelpShell help;
    auto& fixture = help.fixture();
    help.resource_dir({"Nivra Help.nivra", "Nivra Syntax Reference.nivra"});
    LogCapture capture;
    for (const auto* command : {"show_app_help", "show_app_help", "show_syntax_reference"}) {
        const auto answer = fixture.invoke(command, nlohmann::json::object());
        EXPECT_TRUE(answer.ok) << command;
        EXPECT_EQ(answer.value, nullptr) << command;
    }
    EXPECT_EQ(help.window_titles(),
              (std::vector<std::string>{"Nivra Help", "Nivra Help", "Nivra Syntax Reference"}));
    EXPECT_EQ(fixture.shell().message_dialogs().size(), 0U);

    std::vector<std::string> expected;
    // A std::string and not a pointer as in the loop above, because the name is joined to literals
    // with "+". Every call adds four lines, the shared step framed by its command.
    for (const std::string command : {"show_app_help", "show_app_help", "show_syntax_reference"}) {
        expected.insert(expected.end(),
                        {"b   >>>> all." + command, "b    >>  all.show_resource_document",
                         "b    <<  all.show_resource_document duration=",
                         "b   <<<< all." + command + " duration="});
    }
    EXPECT_EQ(help_trace_lines(capture), expected);
}

// Uses the documents from the source tree instead of made-up ones, so a renamed or moved help file
// is noticed. The parent is set because the commands add "resources" themselves.
TEST(HelpCommandsTest, InstalledDocumentsAreFoundWhereTheCommandsLook) {
    HelpShell help;
    auto& fixture = help.fixture();
    fixture.shell().set_resource_dir((source_resources().parent_path()).string());
    for (const auto* command : {"show_app_help", "show_syntax_reference"}) {
        EXPECT_TRUE(fixture.invoke(command, nlohmann::json::object()).ok) << command;
    }
    EXPECT_EQ(help.window_titles(),
              (std::vector<std::string>{"Nivra Help", "Nivra Syntax Reference"}));
}

// Opening help can fail at two points: when the path is located and when the file is read. The
// page gets the bare cause, the log puts the document and the failed step before it, and the user
// sees the same short dialog either way.
TEST(HelpCommandsTest, FailuresShowOneDialogAndReject) {
    struct Case {
        const char* name;
        const char* command;
        // Files in the resource folder; none: there is no resource directory.
        std::optional<std::vector<std::string>> files;
        // The failure text; "<dir>" stands for the resource directory.
        std::string failure;
        std::string error;
        std::vector<std::string> trace;
    };
    const std::string help_path = "<dir>/resources/Help/Nivra Help.nivra";
    const std::string reference_path = "<dir>/resources/Help/Nivra Syntax Reference.nivra";
    const std::string no_folder = "Resource not found: no resource folder - for 'resources'";
    // Where one document is removed the other is still present, so the failure must come from the
    // missing file and not from an empty folder.
    const std::vector<Case> cases = {
        {"help file removed",
         "show_app_help",
         std::vector<std::string>{"Nivra Syntax Reference.nivra"},
         "Read error: Not Found at path: " + help_path,
         "Failed to open help document on open: Read error: Not Found at path: " + help_path,
         {"b   >>>> all.show_app_help", "b    >>  all.show_resource_document",
          "b    >>  all.show_failed_on_open_document", "b    >>  all.show_help_failed_message",
          "b    <<  all.show_help_failed_message duration=",
          "b    <<  all.show_failed_on_open_document duration=",
          "b   <<<< all.show_app_help duration="}},
        {"syntax reference removed",
         "show_syntax_reference",
         std::vector<std::string>{"Nivra Help.nivra"},
         "Read error: Not Found at path: " + reference_path,
         "Failed to open syntax reference document on open: Read error: Not Found at path: " +
             reference_path,
         {"b   >>>> all.show_syntax_reference", "b    >>  all.show_resource_document",
          "b    >>  all.show_failed_on_open_document", "b    >>  all.show_help_failed_message",
          "b    <<  all.show_help_failed_message duration=",
          "b    <<  all.show_failed_on_open_document duration=",
          "b   <<<< all.show_syntax_reference duration="}},
        {"no resource directory",
         "show_app_help",
         std::nullopt,
         no_folder,
         "Failed to open help document on locate path: " + no_folder,
         {"b   >>>> all.show_app_help", "b    >>  all.show_resource_document",
          "b    >>  all.show_failed_on_locate_document_path",
          "b    >>  all.show_help_failed_message",
          "b    <<  all.show_help_failed_message duration=",
          "b    <<  all.show_failed_on_locate_document_path duration=",
          "b   <<<< all.show_app_help duration="}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A new shell for each case, since a resource directory once set would stay and recorded
        // dialogs would add up.
        HelpShell help;
        auto& fixture = help.fixture();
        std::string dir;
        if (test.files) {
            dir = help.resource_dir(*test.files);
        }
        // Puts the directory, known only at run time, in place of the five-character placeholder.
        // With "/t/share" the help path becomes "/t/share/resources/Help/Nivra Help.nivra". Only
        // the first placeholder is replaced, and no text here has more than one; a text without it
        // comes back unchanged.
        const auto expand = [&dir](std::string text) {
            if (const auto at = text.find("<dir>"); at != std::string::npos) {
                text.replace(at, 5, dir);
            }
            return text;
        };
        LogCapture capture;
        const auto answer = fixture.invoke(test.command, nlohmann::json::object());
        EXPECT_FALSE(answer.ok);
        EXPECT_EQ(answer.value, expand(test.failure));
        EXPECT_EQ(capture.messages(all_target), std::vector<std::string>{expand(test.error)});
        // Stops the test when there is no dialog, because front() of an empty list is undefined.
        ASSERT_EQ(fixture.shell().message_dialogs().size(), 1U);
        const auto dialog = fixture.shell().message_dialogs().front();
        EXPECT_EQ(dialog.kind, shell::MessageKind::info);
        EXPECT_EQ(dialog.title, "Show Help");
        EXPECT_EQ(dialog.message, "Failed to locate help document.");
        EXPECT_EQ(fixture.shell().built_windows().size(), 0U);
        // On failure the shared step leaves an entry line but no exit line. The failure step and
        // the message step inside it are closed before the command's own exit line.
        EXPECT_EQ(help_trace_lines(capture), test.trace);
    }
}

TEST(SyntaxReferenceTest, ReadsWithoutErrors) {
    auto engine = EngineFactory::create(false, false, false, 3, "");
    ASSERT_TRUE(engine);
    const auto reader = engine->create_document_reader();
    // Reads the document with the engine alone, without a shell. A file that cannot be read gives
    // an empty result, while parse errors come along with a document that was read, so both are
    // checked.
    const auto stored = reader->retrieve(
        Source(source::File{source_resources() / "Help" / "Nivra Syntax Reference.nivra"}));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->errors, std::vector<std::string>{});
    EXPECT_EQ(stored->document.name, "Nivra Syntax Reference");
}

// Searches the raw text and not the parsed document, because the examples are written with an
// escaped "<" and are therefore plain text to the parser.
TEST(SyntaxReferenceTest, ShowsEveryElementByOneOfItsNames) {
    const auto text =
        files::read_text((source_resources() / "Help" / "Nivra Syntax Reference.nivra").string());
    ASSERT_TRUE(text);
    // As the reference writes an example: an escaped "<", the name, then ">" or a blank.
    const auto shown = [&text](const std::string& name) {
        // The character after the name keeps a short name from matching the start of a longer one:
        // "h" is not found in an example of "h1".
        for (const auto* end : {">", " "}) {
            if (text->find("\\<" + name + end) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    const auto kinds = element_kinds();
    // The sum is 8 + 31 + 8 = 47 kinds. A kind added to or dropped from the table fails here
    // first, a reminder to bring the reference and this number up to date together.
    EXPECT_EQ(kinds.size(), 14U - 6U + 31U + 8U) << "blocks by name, properties, the others";
    for (const auto& [kind, names] : kinds) {
        // One name for each kind is enough; its other names need not appear. The kind is printed
        // on failure, so the element without an example is known at once.
        EXPECT_TRUE(std::any_of(names.begin(), names.end(), shown)) << kind;
    }
}

}  // namespace
}  // namespace nivra
