/*
 * Checks where the manager puts documents, when the store releases them, and what the shell is
 * asked to do, including refused requests. Most tests start from a fresh fixture, where labels are
 * given out as main-1, main-2 and so on, so expected labels follow from the order of the calls.
 * Setup often ends with clear_requests(), which leaves only the requests of the step under test.
 * The last two tests cover helpers for callers: one rebuilds a document from its stored source,
 * the other moves waiting paths into a list.
 */
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_desktop_nivra/modules/document_window/manager/current_document.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_core.h"
#include "app_desktop_nivra/modules/document_window/manager/pending_documents.h"
#include "document_manager/utils/mutex.h"
#include "document_window_fixture.h"
#include "testing/log_capture.h"

namespace nivra {
namespace {

namespace fs = std::filesystem;
using document_window::DocumentOpenError;
using document_window::DocumentWindowManagerCore;
using document_window::OpenedDocument;
using testing::DocumentWindowFixture;
using testing::LogCapture;
namespace open_error = document_window::document_open_error;

constexpr std::string_view core_target = DocumentWindowManagerCore::log_target;

// For window labels and refresh events, where the set matters and the order is not part of the
// check.
std::vector<std::string> sorted_texts(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

// --- Labels and init scripts --------------------------------------------------------------

TEST(DocumentWindows, LabelsCountEveryWindowAndEmptyWindowsRegisterNothing) {
    DocumentWindowFixture fixture;
    // The empty window takes main-1, so the document opened next must get main-2 although it is
    // the first document.
    fixture.open_empty();
    const auto opened = fixture.open_in_new_window(fixture.file("a.nivra"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->label, "main-2");

    const auto built = fixture.shell().built_windows();
    ASSERT_EQ(built.size(), 2U);
    EXPECT_EQ(built[0].label, "main-1");
    EXPECT_EQ(built[0].url, "main");
    EXPECT_EQ(built[0].title, "Nivra (Beta)");
    // An empty window still gets the app flags, and its document settings are the JavaScript value
    // undefined.
    EXPECT_EQ(built[0].init_script,
              "const APP_SETTINGS = {\n  \"debug\": false,\n  \"metrics\": false,\n  \"trace\": "
              "false\n};\nconst DOCUMENT_SETTINGS = undefined;\n");
    EXPECT_EQ(built[1].label, "main-2");
    EXPECT_EQ(built[1].title, opened->details.name);
    EXPECT_EQ(fixture.labels_of(opened->details.id), std::vector<std::string>{"main-2"});
    // Two windows were built but one is registered: the registry knows only windows that show a
    // document.
    EXPECT_EQ(fixture.run([&] {
        return fixture.manager().read(fixture.app())->document_registry().windows().size();
    }),
              1U);
    EXPECT_EQ(fixture.requests("focus_window"),
              (std::vector<std::string>{"focus_window main-1", "focus_window main-2"}));
}

TEST(DocumentWindows, MenuPickInADocumentWindowGoesToThatWindowsPage) {
    DocumentWindowFixture fixture;
    fixture.open_empty();
    const auto opened = fixture.open_in_new_window(fixture.file("a.nivra"));
    ASSERT_TRUE(opened);
    // Drops the requests from building the windows, so only the answer to the menu pick is
    // compared.
    fixture.shell().clear_requests();
    // The pick "edit" reaches the page as the mainMenu event with the payload "openInEditor". It
    // goes to main-2 alone, although main-1 is open too.
    fixture.shell().inject_menu_pick("main-2", "edit");
    EXPECT_EQ(fixture.requests("emit_to"),
              std::vector<std::string>{"emit_to main-2 mainMenu \"openInEditor\""});
}

TEST(DocumentWindows, InitScriptCarriesFlagsFilterAndSelection) {
    DocumentWindowFixture fixture({.debug = true});
    fixture.open_empty();
    const auto opened =
        fixture.open_documents(std::nullopt, {fixture.file("a.nivra", "# A\n", "x", "y")});
    ASSERT_EQ(opened.opened.size(), 1U);

    const auto built = fixture.shell().built_windows();
    ASSERT_EQ(built.size(), 2U);
    // The flags come from the engine, so the window without a document shows debug as true as
    // well.
    EXPECT_EQ(built[0].init_script,
              "const APP_SETTINGS = {\n  \"debug\": true,\n  \"metrics\": false,\n  \"trace\": "
              "false\n};\nconst DOCUMENT_SETTINGS = undefined;\n");
    // The id is assigned at run time and is therefore spliced into the expected text. The filter
    // "x" and the selection "y" given with the file appear under state, apart from the document's
    // details.
    EXPECT_EQ(built[1].init_script,
              "const APP_SETTINGS = {\n  \"debug\": true,\n  \"metrics\": false,\n  \"trace\": "
              "false\n};\nconst DOCUMENT_SETTINGS = {\n  \"details\": {\n    \"id\": " +
                  std::to_string(opened.opened[0].details.id) +
                  ",\n    \"name\": \"A\",\n    \"headings\": true\n  },\n  \"state\": {\n    "
                  "\"filter\": \"x\",\n    \"select\": \"y\",\n    \"errors\": []\n  }\n};\n");
}

TEST(DocumentWindows, FileNameThatIsNotUtf8StillGetsItsWindow) {
    DocumentWindowFixture fixture;
    // The byte FF cannot occur in UTF-8, so this name has no valid text form. The hex escape ends
    // at the dot, which is not a hex digit.
    const auto opened = fixture.open_in_new_window(fixture.file("b\xFF.nivra"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(fixture.shell().built_windows().size(), 1U);
    EXPECT_EQ(fixture.labels_of(opened->details.id), std::vector<std::string>{"main-1"});
}

// --- Building windows ---------------------------------------------------------------------

TEST(DocumentWindows, EveryWindowTakesThePlacementOfTheSessionRecord) {
    struct Case {
        const char* name;
        Window window;
    };
    const Case cases[] = {
        {"placed", {std::nullopt, 10, 20, 640, 480, false}},
        {"maximized", {std::nullopt, 30, 40, 900, 700, true}},
    };
    for (const auto& c : cases) {
        // The session record is written in the fixture's constructor, so each placement needs a
        // fixture of its own.
        DocumentWindowFixture fixture({}, app::SessionSettings{c.window, 1.0F});
        fixture.open_empty();
        ASSERT_TRUE(fixture.open_in_new_window(fixture.file("a.nivra")));
        // Covers both kinds of window: the empty one and the one opened with a document.
        for (const auto& built : fixture.shell().built_windows()) {
            EXPECT_EQ(built.position, (shell::LogicalPosition{c.window.x, c.window.y})) << c.name;
            EXPECT_EQ(built.inner_size, (shell::LogicalSize{c.window.width, c.window.height}))
                << c.name;
            // The minimum size is fixed and does not come from the record.
            EXPECT_EQ(built.min_inner_size, (shell::LogicalSize{256, 128})) << c.name;
            // The maximized case has passed the position and size checks as well, so a maximized
            // window still carries the placement from the record.
            EXPECT_EQ(built.maximized, c.window.maximized) << c.name;
        }
    }
}

// The label is taken as given and the document is registered under it even though the shell has no
// such window. The missing window costs one log line; no replacement is built and no focus is
// requested.
TEST(DocumentWindows, LabelWithoutWindowIsRegisteredAndLogged) {
    DocumentWindowFixture fixture;
    const LogCapture log;
    const auto opened = fixture.open_document("main-9", fixture.file("a.nivra"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->label, "main-9");
    EXPECT_EQ(fixture.labels_of(opened->details.id), std::vector<std::string>{"main-9"});
    EXPECT_EQ(log.messages(core_target), std::vector<std::string>{"Window not found: main-9"});
    EXPECT_TRUE(fixture.requests("focus_window").empty());
    EXPECT_TRUE(fixture.shell().built_windows().empty());
}

TEST(DocumentWindows, ShellFailuresAreLogged) {
    struct Case {
        const char* name;
        const char* operation;
        bool registered;
        std::vector<std::string> core_lines;
        std::vector<std::string> focus_lines;
    };
    // The outcome depends on how far the window got. A refused show or focus comes after the
    // window was built, so the document stays registered; a refused build leaves nothing to
    // register. Focus failures are logged by the shared window helper under its own target, which
    // is why the two lists are separate.
    const Case cases[] = {
        {"show", "show_window", true, {"Error creating window: refused"}, {}},
        {"build", "build_window", false, {"Error creating window: refused"}, {}},
        {"focus", "focus_window", true, {}, {"Failed to set focus for window 'main-1': refused"}},
    };
    for (const auto& c : cases) {
        DocumentWindowFixture fixture;
        fixture.shell().fail(c.operation, "refused");
        const LogCapture log;
        const auto opened = fixture.open_in_new_window(fixture.file("a.nivra"));
        // A refusal by the shell is not reported to the caller: the result still holds the
        // document and the label meant for it.
        ASSERT_TRUE(opened) << c.name;
        EXPECT_EQ(opened->label, "main-1") << c.name;
        EXPECT_EQ(log.messages(core_target), c.core_lines) << c.name;
        EXPECT_EQ(log.messages("shared_shell::utils::window_utils"), c.focus_lines) << c.name;
        EXPECT_EQ(fixture.labels_of(opened->details.id),
                  c.registered ? std::vector<std::string>{"main-1"} : std::vector<std::string>{})
            << c.name;
        // A window that was never built shows nothing, so the store lets the document go.
        EXPECT_EQ(fixture.stored(opened->details.id), c.registered) << c.name;

        // With the failure lifted, the next window is main-2 in all three cases. A label is used
        // up even when its window could not be built.
        fixture.shell().clear_failure(c.operation);
        fixture.open_empty();
        EXPECT_EQ(fixture.shell().built_windows().back().label, "main-2") << c.name;
    }
}

// --- Placing documents --------------------------------------------------------------------

TEST(DocumentWindowManager, ReopeningTheShownDocumentOnlyRetitlesAndFocuses) {
    // Opening a document in the window that already shows it must not release it on the way, and
    // must not build or register anything new.
    DocumentWindowFixture fixture;
    const auto a = fixture.file("a.nivra");
    const auto first = fixture.open_in_new_window(a);
    ASSERT_TRUE(first);
    fixture.shell().clear_requests();

    const auto again = fixture.open_document("main-1", a);
    ASSERT_TRUE(again);
    // Both the details, with the id, and the label have to match the first result.
    EXPECT_EQ(*again, *first);
    EXPECT_TRUE(fixture.stored(first->details.id));
    EXPECT_EQ(fixture.labels_of(first->details.id), std::vector<std::string>{"main-1"});
    // The whole request list is compared, so a build or show request would fail the test. The
    // title is set before the focus.
    EXPECT_EQ(fixture.shell().requests(),
              (std::vector<std::string>{"set_window_title main-1", "focus_window main-1"}));
    EXPECT_EQ(fixture.shell().window_state("main-1").title, first->details.name);
}

TEST(DocumentWindowManager, AnotherDocumentInAWindowReleasesTheOldOneWhenNoWindowShowsIt) {
    // The two rounds differ only in whether main-2 also shows the first document when main-1 moves
    // on to another.
    for (const bool shown_elsewhere : {false, true}) {
        DocumentWindowFixture fixture;
        const auto a = fixture.open_in_new_window(fixture.file("a.nivra"));
        ASSERT_TRUE(a);
        if (shown_elsewhere) {
            // This rewrites the file with the same text under the same path, so it is the same
            // document in a second window.
            ASSERT_TRUE(fixture.open_in_new_window(fixture.file("a.nivra")));
        }
        const auto b = fixture.open_document("main-1", fixture.file("b.nivra", "# B\n"));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->label, "main-1");
        // The document stays in the store exactly when main-2 still shows it.
        EXPECT_EQ(fixture.stored(a->details.id), shown_elsewhere);
        EXPECT_EQ(fixture.labels_of(b->details.id), std::vector<std::string>{"main-1"});
        EXPECT_EQ(fixture.shell().window_state("main-1").title, b->details.name);
    }
}

TEST(DocumentWindowManager, FirstDocumentThatOpensGoesIntoTheCallingWindow) {
    DocumentWindowFixture fixture;
    fixture.open_empty();
    fixture.shell().clear_requests();
    // Only names a path inside the folder; nothing is created there, so reading it fails.
    const auto missing = fixture.files().file("missing.nivra");
    // The failed first document does not use up the calling window: b.nivra goes into main-1 and
    // c.nivra gets the new window main-2.
    const auto result = fixture.open_documents(
        "main-1", {DocumentActual{Source(source::File{missing}), std::nullopt, std::nullopt},
                   fixture.file("b.nivra", "# B\n"), fixture.file("c.nivra", "# C\n")});

    // One unreadable document does not stop the others; its error is returned beside the two
    // results.
    ASSERT_EQ(result.errors.size(), 1U);
    const auto* error = std::get_if<open_error::ReadError>(&result.errors[0]);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->path, missing);
    ASSERT_EQ(result.opened.size(), 2U);
    EXPECT_EQ(result.opened[0].label, "main-1");
    EXPECT_EQ(result.opened[1].label, "main-2");
    // Only the calling window is focused, although main-2 was built by the same call.
    EXPECT_EQ(fixture.requests("focus_window"), std::vector<std::string>{"focus_window main-1"});
}

TEST(DocumentWindowManager, DocumentShownElsewhereAnswersItsWindow) {
    DocumentWindowFixture fixture;
    const auto a = fixture.file("a.nivra");
    ASSERT_TRUE(fixture.open_in_new_window(a));
    ASSERT_TRUE(fixture.open_in_new_window(a));
    // The setup leaves a.nivra in main-1 and main-2, and main-3 empty as the calling window.
    fixture.open_empty();

    const auto result = fixture.open_documents("main-3", {fixture.file("b.nivra", "# B\n"), a});
    EXPECT_TRUE(result.errors.empty());
    ASSERT_EQ(result.opened.size(), 2U);
    EXPECT_EQ(result.opened[0].label, "main-3");
    // Two windows show the document and either is a correct answer, so the test does not fix which
    // one is chosen.
    EXPECT_TRUE(result.opened[1].label == "main-1" || result.opened[1].label == "main-2")
        << result.opened[1].label;
    // Still the three windows of the setup: b.nivra used main-3 and a.nivra needed no new one.
    EXPECT_EQ(fixture.shell().built_windows().size(), 3U);

    fixture.shell().clear_requests();
    // An empty list gives an empty result and leaves the calling window alone, without even a
    // focus request.
    EXPECT_EQ(fixture.open_documents("main-3", {}), document_window::OpenedDocuments{});
    EXPECT_TRUE(fixture.shell().requests().empty());
}

TEST(DocumentWindowManager, EveryWindowOfADocumentIsRefreshed) {
    DocumentWindowFixture fixture;
    const auto a = fixture.file("a.nivra");
    const auto first = fixture.open_in_new_window(a);
    // Asking for a new window builds one even when the document is already shown, so one id ends
    // up with two labels.
    const auto second = fixture.open_in_new_window(a);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->label, "main-2");
    const auto id = first->details.id;
    EXPECT_EQ(sorted_texts(fixture.labels_of(id)), (std::vector<std::string>{"main-1", "main-2"}));

    fixture.shell().clear_requests();
    fixture.run([&] { fixture.manager().on_document_refresh(fixture.app(), id); });
    const auto payload = std::to_string(id);
    // The payload is the bare id. All requests are compared, so a refresh must neither retitle nor
    // focus a window.
    EXPECT_EQ(sorted_texts(fixture.shell().requests()),
              (std::vector<std::string>{"emit_to main-1 documentRefresh " + payload,
                                        "emit_to main-2 documentRefresh " + payload}));
}

TEST(DocumentWindowManager, NewDocument) {
    struct Case {
        const char* name;
        // The source for a file name; an existing file or folder is made first.
        std::function<Source(const testing::TempDir&)> source;
        // The expected failure's debug form without the system text, or none.
        std::optional<DocumentOpenError> error;
    };
    // The returned lambda keeps the pointer, which is valid because the names passed in are string
    // literals and live as long as the program.
    const auto file_at = [](const char* name) {
        return [name](const testing::TempDir& files) {
            return Source(source::File{files.file(name)});
        };
    };
    // The kind is checked before any path: a web address and an empty source are refused with the
    // name of their kind, while a path of one space passes that check and fails as a path.
    const std::vector<Case> cases = {
        {"web address",
         [](const testing::TempDir&) { return Source(source::Http{"https://x.org/a.nivra"}); },
         open_error::InvalidKind{"Http"}},
        {"no source", [](const testing::TempDir&) { return Source(source::None{}); },
         open_error::InvalidKind{"None"}},
        {"blank path", [](const testing::TempDir&) { return Source(source::File{" "}); },
         open_error::InvalidPath{" "}},
        {"new file", file_at("new.nivra"), std::nullopt},
        {"existing file",
         [](const testing::TempDir& files) {
             // The old text has 18 bytes and the new one 12, so a write that did not shorten the
             // file would leave 6 old bytes and fail the comparison.
             return Source(source::File{files.write("old.nivra", "# Old\nlonger text\n")});
         },
         std::nullopt},
    };
    for (const auto& c : cases) {
        DocumentWindowFixture fixture;
        // Built after the fixture, because the source function places its file in this fixture's
        // temporary folder.
        const DocumentActual document{c.source(fixture.files()), std::nullopt, std::nullopt};
        const auto result = fixture.run(
            [&] { return fixture.manager().new_document(fixture.app(), std::nullopt, document); });
        if (c.error) {
            EXPECT_EQ(result, std::unexpected(*c.error)) << c.name;
            // The source is refused before any window is made, so a failed call leaves no empty
            // window behind.
            EXPECT_TRUE(fixture.shell().built_windows().empty()) << c.name;
            continue;
        }
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->label, "main-1") << c.name;
        const auto path = std::get<source::File>(document.source).path;
        // The starting text replaces whatever the file held, and the file exists on disk once the
        // call has returned.
        EXPECT_EQ(fixture.files().read(path.filename().string()), "# New Nivra\n") << c.name;
    }
}

TEST(DocumentWindowManager, NewDocumentOverAFolderFailsToWrite) {
    DocumentWindowFixture fixture;
    const auto path = fixture.files().file("folder.nivra");
    // A folder at the target path makes the write fail although the path itself is well formed,
    // which separates WriteError from InvalidPath.
    fs::create_directory(path);
    const DocumentActual document{Source(source::File{path}), std::nullopt, std::nullopt};
    const auto result = fixture.run(
        [&] { return fixture.manager().new_document(fixture.app(), "main-1", document); });
    ASSERT_FALSE(result);
    const auto* error = std::get_if<open_error::WriteError>(&result.error());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->path, path);
    // The reason comes from the system and its wording varies by platform, so it only has to be
    // present.
    EXPECT_FALSE(error->reason.empty());
    // The failed write must leave the folder in place and not put a file there instead.
    EXPECT_TRUE(fs::is_directory(path));
}

TEST(DocumentWindowManager, ClosingAWindowReleasesOnlyWhatItShowed) {
    DocumentWindowFixture fixture;
    const auto a = fixture.open_in_new_window(fixture.file("a.nivra"));
    ASSERT_TRUE(a);
    fixture.open_empty();

    // main-2 showed no document, so closing it must not touch the one in main-1.
    fixture.close_window("main-2");
    EXPECT_TRUE(fixture.stored(a->details.id));
    EXPECT_EQ(fixture.labels_of(a->details.id), std::vector<std::string>{"main-1"});

    // Now the last window showing the document goes, and with it both the registry entry and the
    // stored document.
    fixture.close_window("main-1");
    EXPECT_FALSE(fixture.stored(a->details.id));
    EXPECT_TRUE(fixture.labels_of(a->details.id).empty());
}

TEST(DocumentWindowManager, DefaultWindowKeepsTheZoomAndPlacesTheNextWindow) {
    const Window stored{std::nullopt, 10, 20, 640, 480, false};
    DocumentWindowFixture fixture({}, app::SessionSettings{stored, 1.5F});
    const Window moved{"HDMI-1", 300, 200, 700, 500, false};
    // Replaces the whole window part of the settings, including the monitor name, and leaves the
    // zoom of 1.5 from the record.
    fixture.manager().set_default_window(moved);
    EXPECT_EQ(fixture.manager().session_settings(), (app::SessionSettings{moved, 1.5F}));

    fixture.open_empty();
    const auto built = fixture.shell().built_windows();
    ASSERT_EQ(built.size(), 1U);
    // The new placement applies to the next window at once: 300, 200 instead of the 10, 20 that
    // were read from disk.
    EXPECT_EQ(built[0].position, (shell::LogicalPosition{300, 200}));
    EXPECT_EQ(built[0].inner_size, (shell::LogicalSize{700, 500}));
}

// --- Helpers of the callers ---------------------------------------------------------------

TEST(DocumentWindowManager, CurrentDocumentTakesTheStoredSource) {
    // The source comes from the second argument, while the filter and the selection come from the
    // current document. Its id 7 has no place in the result.
    const Source stored(source::File{"/d/a.nivra"});
    EXPECT_EQ(document_window::from_current_document({7, "f", "s"}, stored),
              (DocumentActual{stored, "f", "s"}));
    EXPECT_EQ(document_window::from_current_document({7, std::nullopt, std::nullopt}, stored),
              (DocumentActual{stored, std::nullopt, std::nullopt}));
}

TEST(PendingDocuments, MovedToTheEndOfTheList) {
    // The helper needs only an app handle, so the test uses a bare shell without an engine or a
    // manager.
    auto shell = testing::FakeShellBuilder().build_fake(testing::allow_all_context());
    std::vector<std::string> list{"a"};
    // No PendingDocuments object has been handed to the shell yet. That counts as nothing waiting,
    // and the list stays as it was.
    document_window::append_pending_documents(shell->app(), list);
    EXPECT_EQ(list, std::vector<std::string>{"a"});

    // In the lines that use the lock, the first star unwraps the result of locking and the second
    // reaches the list through the guard. The guard is a temporary, so the lock is free again
    // after each statement.
    auto pending = std::make_shared<document_window::PendingDocuments>();
    **pending->paths.lock() = {"b", "c"};
    shell->manage(pending);
    document_window::append_pending_documents(shell->app(), list);
    // The waiting paths follow what the list already held, in their own order.
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c"}));
    // The paths are moved and not copied, so a second call would not add them again.
    EXPECT_TRUE((**pending->paths.lock()).empty());

    **pending->paths.lock() = {"d"};
    try {
        // The exception leaves this block while the guard is held, which marks the mutex as
        // poisoned for whoever locks it next.
        auto guard = pending->paths.lock();
        throw std::runtime_error("failed while holding the list");
    } catch (const std::runtime_error&) {
    }
    const LogCapture log;
    document_window::append_pending_documents(shell->app(), list);
    // The path "d" is waiting but is not handed over: with a poisoned lock the helper logs two
    // lines, leaves the list unchanged and does not throw.
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(log.messages(mutex::log_target),
              (std::vector<std::string>{
                  "An error occurred in append_pending_documents(). Couldn't acquire mutex lock.",
                  "Mutex lock error: poisoned lock: another task failed inside"}));
    // No fixture destructor does this here, so the runtime is stopped by hand.
    shell->runtime().shutdown();
}

}  // namespace
}  // namespace nivra
