// The commands that take a document window elsewhere, run through the dispatcher against a
// real engine and document-window manager on the fake shell. The window "main-1" shows
// "<tmp>/docs/notes.nivra".

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app_desktop_nivra/app/app_core.h"
#include "app_desktop_nivra/app/app_utils.h"
#include "app_desktop_nivra/app/wrapped_app_arc.h"
#include "app_desktop_nivra/modules/document_window/listener/document_listener.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_factory.h"
#include "app_desktop_nivra/modules/document_window/manager/wrapped_document_window_manager.h"
#include "app_desktop_nivra/modules/open/open.h"
#include "command_fixture.h"
#include "testing/eventually.h"
#include "testing/log_capture.h"
#include "testing/main_wait_check.h"

namespace nivra {
namespace {

namespace fs = std::filesystem;
using document_window::WrappedDocumentWindowManager;
using nlohmann::json;
using shell::MessageDialog;
using shell::MessageKind;
using testing::CommandFixture;
using testing::LogCapture;
using testing::PageAnswer;
using testing::RunFlags;

// The ending shared by the refusal messages of open_url; the helper in that test puts it after the
// address.
constexpr const char* web_only = "only http, https, mailto and tel addresses are opened";

// The commands' own entry and exit lines, without those of the services they call.
std::vector<std::string> command_lines(const LogCapture& log) {
    std::vector<std::string> lines;
    for (auto& line : log.messages("trace")) {
        if (line.starts_with("b   >>>> ") || line.starts_with("b   <<<< ")) {
            // The duration differs from run to run and is cut off so that lines can be compared
            // exactly. Without that part, find gives npos and substr keeps the whole line.
            lines.push_back(line.substr(0, line.find(" duration=")));
        }
    }
    return lines;
}

// Sets up what the commands need: saved user settings, an engine-backed window manager registered
// with the fake shell, and one document on show. Tests call a command through invoke_from, which
// goes by the dispatcher, and then look at the answer, the recorded requests, the dialogs and the
// log. Effects that launchers produce in the background are complete only after settle.
class OpenCommands : public CommandFixture {
  public:
    explicit OpenCommands(RunFlags flags = {}, std::optional<std::string> editor = std::nullopt)
        : CommandFixture(flags) {
        testing::check_main_waits(shell());
        const auto folder = files().file("data");
        app_ = std::make_shared<app::WrappedAppArc>(std::make_unique<app::AppCore>(
            app::app_utils::settings_file(folder), app::app_utils::session_file(folder), true));
        // The settings are saved before the manager and any command exist, so the editor chosen by
        // the test is in force from the start. No editor means the plain-text default.
        EXPECT_TRUE(app_->save_user_settings(app::UserSettings{folder, std::move(editor), 1}));
        shell().manage(app_);
        manager_ = std::make_shared<WrappedDocumentWindowManager>(
            document_window::document_window_manager_factory::create(engine(), *app_));
        // The dispatcher looks up the manager among the shell's managed state; without this
        // registration a command that needs it is rejected before it runs.
        shell().manage(manager_);
        // Expected paths are written with resolved links, since the temporary folder may itself be
        // reached through a link.
        dir_ = fs::canonical(files().path()).string();
        notes_ = files().write("docs/notes.nivra", "# Notes\nnotes text\n# Intro\nintro text\n");
        notes_id_ = show(notes_);
        // Showing the first document leaves requests of its own, which would otherwise count
        // towards the first command of a test.
        shell().clear_requests();
    }

    template <typename F>
    auto run(F function) {
        // Runs the function as a task on the shell's runtime and blocks the caller until it has a
        // result. Because the caller waits, the function may capture local variables by reference.
        auto& runtime = shell().runtime();
        return runtime.block_on(runtime.spawn(std::move(function)));
    }
    // Opens the file in a new window; gives its id.
    std::uint64_t show(const std::string& path) {
        const auto opened = run([&] {
            return manager_->open_document_in_new_window(
                shell().app(), DocumentActual{Source(source::File{path}), {}, {}});
        });
        EXPECT_TRUE(opened.has_value()) << path;
        // Zero is also a real id, the one the first document gets, so a failed opening is told by
        // the expectation above and not by this value.
        return opened ? opened->details.id : 0;
    }
    std::uint64_t add_web_document() {
        // The text is handed over directly and the address serves only as the document's source,
        // so nothing is fetched. The document is in the store but no window shows it.
        const auto reader = engine().create_document_reader();
        return engine().documents().write()->add(reader->retrieve_from_text(
            source::Http{"https://example.invalid/notes/page.nivra"}, "# Page\n"));
    }

    // The label decides which window the command takes as its caller. The call returns once the
    // answer is there, which can be before a launcher has done its work.
    PageAnswer invoke_from(const std::string& label, const std::string& command,
                           const json& arguments) {
        return wait(shell().invoke(label, command, arguments));
    }

    std::vector<std::string> labels_of(std::uint64_t id) {
        // The registry is asked inside a task, as the manager is used by the commands too. Tests
        // that expect more than one label sort them first.
        return run(
            [&] { return manager_->read(shell().app())->document_registry().window_labels(id); });
    }
    bool stored(std::uint64_t id) { return engine().documents().get(id).has_value(); }

    // Lets the launchers' tasks finish and shows the dialogs they asked for.
    void settle() {
        // The order matters: the tasks that shutdown waits for are the ones that queue dialogs,
        // and pump then shows them. It belongs after the last command of a case, because the
        // runtime is shut down from here on.
        shell().runtime().shutdown();
        shell().pump();
    }
    std::vector<std::string> requests(std::string_view prefix) {
        std::vector<std::string> found;
        for (auto& line : shell().requests()) {
            if (line.starts_with(prefix)) {
                found.push_back(std::move(line));
            }
        }
        return found;
    }
    // What reached the shell's opener, grouped by kind.
    std::vector<std::string> opened() {
        // The lines come out in the order of these prefixes and not in the order of the calls, so
        // a test about timing has to look at the requests themselves.
        std::vector<std::string> lines;
        for (const auto* prefix :
             {"open_uri ", "open_path ", "launch_program ", "open_in_text_editor "}) {
            for (auto& line : requests(prefix)) {
                lines.push_back(std::move(line));
            }
        }
        return lines;
    }
    // "{dir}" is the canonical temporary folder.
    std::string expand(std::string text) const {
        // Replaces each mark in turn, where 5 is the length of "{dir}". With the folder /tmp/x,
        // "{dir}/docs" becomes "/tmp/x/docs". The folder's own name must not contain the mark, or
        // the loop would find it again after each replacement.
        for (auto at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}")) {
            text.replace(at, 5, dir_);
        }
        return text;
    }

    const std::string& notes() const { return notes_; }
    std::uint64_t notes_id() const { return notes_id_; }
    const WrappedDocumentWindowManager& manager() const { return *manager_; }

  private:
    std::shared_ptr<app::WrappedAppArc> app_;
    std::shared_ptr<WrappedDocumentWindowManager> manager_;
    std::string dir_;
    std::string notes_;
    std::uint64_t notes_id_ = 0;
};

// --- Document commands --------------------------------------------------------------------

TEST(OpenDocumentCommands, FailuresAreDialogsAndNullAnswers) {
    OpenCommands fixture({.trace = true});
    // A folder with a document's name exists, so it passes the search for the file and fails only
    // when it is read. That separates "Read error" from "Not found" in the cases below.
    fs::create_directories(fixture.files().file("docs/folder.nivra"));
    const auto web_id = fixture.add_web_document();
    struct Case {
        const char* name;
        const char* command;
        std::uint64_t id;
        json link;
        std::string message;
    };
    // The first two rows fail before a file is looked for: an empty link names no document, and a
    // relative link in a web document has no folder to start from. The messages for a file not
    // found repeat the link as written, those for a failed read give the full path.
    const std::vector<Case> cases = {
        {"no document part", "open_document", fixture.notes_id(), json::object(),
         "Path empty or missing : ''"},
        {"relative link from a web document",
         "open_document",
         web_id,
         {{"document", "a.nivra"}},
         "Missing Source"},
        {"missing file",
         "open_document_in_new_window",
         fixture.notes_id(),
         {{"document", "gone.nivra"}},
         "Not found: 'gone.nivra'"},
        {"unreadable target",
         "open_document",
         fixture.notes_id(),
         {{"document", "folder.nivra"}},
         "Read error: '{dir}/docs/folder.nivra'"},
        {"unreadable target, new window",
         "open_document_in_new_window",
         fixture.notes_id(),
         {{"document", "folder.nivra"}},
         "Read error: '{dir}/docs/folder.nivra'"},
    };
    for (const auto& c : cases) {
        fixture.shell().clear_requests();
        // Capturing starts after the setup, so that only this command's entry and exit lines are
        // compared.
        const LogCapture log;
        const auto answer =
            fixture.invoke_from("main-1", c.command, json{{"documentId", c.id}, {"link", c.link}});
        // To the page a failed opening is not an error: the call succeeds with null and the user
        // learns the reason from the dialog. Only the newest dialog is compared, since one fixture
        // serves all rows.
        EXPECT_TRUE(answer.ok) << c.name;
        EXPECT_EQ(answer.value, json(nullptr)) << c.name;
        EXPECT_EQ(fixture.shell().message_dialogs().back(),
                  (MessageDialog{MessageKind::info, "Open Document", fixture.expand(c.message)}))
            << c.name;
        EXPECT_TRUE(fixture.requests("build_window").empty()) << c.name;
        EXPECT_EQ(command_lines(log),
                  (std::vector<std::string>{std::string("b   >>>> document.") + c.command,
                                            std::string("b   <<<< document.") + c.command}))
            << c.name;
    }
    // After all the failures the calling window must still show its first document.
    EXPECT_EQ(fixture.labels_of(fixture.notes_id()), std::vector<std::string>{"main-1"});
}

TEST(OpenDocumentCommands, LinkOpensInTheCallingWindowWithItsFilterAndSelection) {
    OpenCommands fixture;
    // The link below says just "tax", without folder or extension, and has to lead to this file
    // beside the calling document.
    fixture.files().write("docs/tax.nivra", "# Intro\ntax text\n");
    const auto answer = fixture.invoke_from(
        "main-1", "open_document",
        json{{"documentId", fixture.notes_id()},
             {"link", {{"document", "tax"}, {"filter", "tax"}, {"select", "Intro"}}}});
    // The test stops here on a failure, because the lookups below need an object and would throw
    // on anything else.
    ASSERT_TRUE(answer.ok) << answer.value;
    EXPECT_EQ(answer.value.at("state"),
              json::parse(R"({"filter":"tax","select":"Intro","errors":[]})"));
    const auto id = answer.value.at("details").at("id").get<std::uint64_t>();
    EXPECT_EQ(fixture.labels_of(id), std::vector<std::string>{"main-1"});
    // The calling window's previous document is shown nowhere else, so it is released.
    EXPECT_FALSE(fixture.stored(fixture.notes_id()));
    EXPECT_TRUE(fixture.requests("build_window").empty());
}

TEST(OpenDocumentCommands, NewWindowEvenWhenAnotherWindowShowsTheDocument) {
    OpenCommands fixture;
    const auto answer = fixture.invoke_from(
        "main-1", "open_document_in_new_window",
        json{{"documentId", fixture.notes_id()}, {"link", {{"document", "notes.nivra"}}}});
    ASSERT_TRUE(answer.ok);
    // The link leads back to the file already on show. It must get the same id, so that one stored
    // document has two windows and is not loaded a second time.
    EXPECT_EQ(answer.value.at("details").at("id"), fixture.notes_id());
    auto labels = fixture.labels_of(fixture.notes_id());
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"main-1", "main-2"}));
}

TEST(OpenDocumentCommands, CurrentDocumentInANewWindow) {
    OpenCommands fixture;
    const auto shown = fixture.invoke_from(
        "main-1", "open_current_document_in_new_window",
        json{{"document", {{"id", fixture.notes_id()}, {"filter", "tax"}, {"select", "Intro"}}}});
    EXPECT_TRUE(shown.ok);
    EXPECT_EQ(shown.value, json(nullptr));
    const auto built = fixture.shell().built_windows();
    // One window comes from the fixture's setup, the other from the command.
    ASSERT_EQ(built.size(), 2U);
    const auto script = built.back().init_script.value_or("");
    // The new page receives its document and view state as a JSON value assigned in the init
    // script, so the test cuts that value out and parses it.
    const std::string prefix = "const DOCUMENT_SETTINGS = ";
    const auto at = script.find(prefix);
    ASSERT_NE(at, std::string::npos) << script;
    ASSERT_TRUE(script.ends_with(";\n")) << script;
    // The value runs from the end of the prefix to the closing ";\n". The prefix has 26
    // characters, so in a script of 100 characters that begins with it the value starts at 26 and
    // is 100 - 2 - 26 = 72 long.
    const auto start = at + prefix.size();
    EXPECT_EQ(
        json::parse(script.substr(start, script.size() - 2 - start)),
        (json{{"details", {{"id", fixture.notes_id()}, {"name", "Notes"}, {"headings", true}}},
              {"state", {{"filter", "tax"}, {"select", "Intro"}, {"errors", json::array()}}}}));
    EXPECT_TRUE(fixture.shell().message_dialogs().empty());

    // An id the store does not hold is no new empty document.
    const auto unknown = fixture.invoke_from("main-1", "open_current_document_in_new_window",
                                             json{{"document", {{"id", 99}}}});
    EXPECT_EQ(unknown.value, json(nullptr));
    EXPECT_EQ(fixture.shell().built_windows().size(), 2U);
    // The list holds exactly one dialog, the one for the unknown id.
    EXPECT_EQ(
        fixture.shell().message_dialogs(),
        (std::vector<MessageDialog>{{MessageKind::info, "Open in New Window", "Read error: ''"}}));
}

TEST(OpenDocumentCommands, NewEmptyWindow) {
    OpenCommands fixture;
    const auto answer = fixture.invoke_from("main-1", "open_new_window", json::object());
    EXPECT_EQ(answer.value, json(nullptr));
    const auto built = fixture.shell().built_windows();
    ASSERT_EQ(built.size(), 2U);
    EXPECT_EQ(built.back().label, "main-2");
    EXPECT_EQ(built.back().title, "Nivra (Beta)");
}

TEST(OpenDocumentCommands, WithoutTheWindowManagerTheCallIsRejected) {
    // The plain fixture registers no window manager. Unlike a document that cannot be opened, this
    // gives an answer that is not ok, with the reason as its value.
    CommandFixture fixture;
    const auto answer = fixture.invoke("open_new_window", json::object());
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(
        answer.value,
        "state `WrappedDocumentWindowManager` of command `open_new_window` is not registered");
    EXPECT_TRUE(fixture.shell().built_windows().empty());
}

// --- open_link ------------------------------------------------------------------------------

TEST(OpenLinkCommand, EachKindOfLink) {
    struct Case {
        const char* name;
        std::string link;
        std::vector<std::string> opened;
        std::vector<std::string> dialogs;
        // Names the shell call that is made to fail. Rows that leave it out keep null, and then
        // every call works.
        const char* failing = nullptr;
    };
    // A relative link is tried beside the document and then in the folder named after it, so
    // notes.nivra leads to notes/. Only paths have their escapes decoded: a%20b finds the file "a
    // b", while %26 in a web address stays, as a bare & could change its meaning. Blanks around a
    // web address are dropped. When the opener fails, its request is still recorded and a dialog
    // follows.
    const std::vector<Case> cases = {
        {"blank", "   ", {}, {"Path empty or missing : '   '"}},
        {"beside the document first", "images/a.png", {"open_path {dir}/docs/images/a.png"}, {}},
        {"then in its companion folder",
         "images/b.png",
         {"open_path {dir}/docs/notes/images/b.png"},
         {}},
        {"nowhere", "images/c.png", {}, {"Not found: 'images/c.png'"}},
        {"escaped blank in a path",
         "images/a%20b.png",
         {"open_path {dir}/docs/images/a b.png"},
         {}},
        {"application address unchanged", "ftp://h/x", {"open_uri ftp://h/x"}, {}},
        {"web address unchanged", "https://h/a%26b%23c", {"open_uri https://h/a%26b%23c"}, {}},
        {"escaped blank in a web address", " https://h/a%20b ", {"open_uri https://h/a%20b"}, {}},
        {"file address of a launcher",
         "file://{dir}/docs/run.desktop",
         {},
         {"Opening an executable file is not allowed.:\n'{dir}/docs/run.desktop'"}},
        {"executable without extension",
         "run",
         {},
         {"Opening an executable file is not allowed.:\n'{dir}/docs/run'"}},
        {"executable script to the editor",
         "build.sh",
         {"open_in_text_editor {dir}/docs/build.sh"},
         {}},
        {"file address on the path branch",
         "file://{dir}/docs/a%20b.txt",
         {"open_path {dir}/docs/a b.txt"},
         {}},
        {"escaped NUL is not decoded", "a%00b", {}, {"Not found: 'a%00b'"}},
        {"failing opener",
         "https://example.org/x",
         {"open_uri https://example.org/x"},
         {"Could not open web link: 'https://example.org/x': no handler"},
         "open_uri"},
    };
    for (const auto& c : cases) {
        // Each row needs a fresh fixture, since settle shuts down the runtime of the one before.
        OpenCommands fixture;
        // The image a.png lies in both folders, which shows that the one beside the document wins;
        // b.png lies only in the companion folder. The launcher run.desktop gets no execute bit
        // and must be refused all the same.
        for (const auto* name :
             {"docs/images/a.png", "docs/notes/images/a.png", "docs/notes/images/b.png",
              "docs/images/a b.png", "docs/run.desktop", "docs/a b.txt"}) {
            fixture.files().write(name, "x");
        }
        // Both files are executable, so the bit alone does not decide: the one without an
        // extension is refused, while the script goes to the text editor and is not run.
        for (const auto* name : {"docs/run", "docs/build.sh"}) {
            fs::permissions(fixture.files().write(name, "x"), fs::perms::owner_exec,
                            fs::perm_options::add);
        }
        if (c.failing != nullptr) {
            fixture.shell().fail(c.failing, "no handler");
        }
        const auto answer = fixture.invoke_from(
            "main-1", "open_link",
            json{{"documentId", fixture.notes_id()}, {"link", fixture.expand(c.link)}});
        EXPECT_TRUE(answer.ok) << c.name;
        // The answer is null for every kind of link, also for refused ones, so what became of it
        // shows only in the requests and dialogs.
        EXPECT_EQ(answer.value, json(nullptr)) << c.name;
        fixture.settle();
        std::vector<std::string> opened;
        for (const auto& line : c.opened) {
            opened.push_back(fixture.expand(line));
        }
        std::vector<MessageDialog> dialogs;
        for (const auto& message : c.dialogs) {
            dialogs.push_back({MessageKind::info, "Open Link", fixture.expand(message)});
        }
        EXPECT_EQ(fixture.opened(), opened) << c.name;
        EXPECT_EQ(fixture.shell().message_dialogs(), dialogs) << c.name;
    }
}

// --- Folder, editor, web address ------------------------------------------------------------

TEST(FolderAndEditorCommands, DialogsOrTheOpener) {
    // Rows name the kind of document because the real ids exist only after each row's fixture is
    // built.
    enum class Target { web, unknown, file };
    struct Case {
        const char* name;
        const char* command;
        Target target;
        std::vector<std::string> opened;
        // Whole dialogs are kept here, as the title depends on the command.
        std::vector<MessageDialog> dialogs;
    };
    const std::vector<Case> cases = {
        {"folder of a web document",
         "open_document_folder",
         Target::web,
         {},
         {{MessageKind::info, "Open Document Folder",
           "Can not perform this action on a web document."}}},
        {"folder of an unknown id",
         "open_document_folder",
         Target::unknown,
         {},
         {{MessageKind::info, "Open Document Folder", "Can not open folder - not found."}}},
        // A folder has execute bits, and is still opened.
        {"folder of a file", "open_document_folder", Target::file, {"open_path {dir}/docs"}, {}},
        {"editor for a web document",
         "open_document_in_editor",
         Target::web,
         {},
         {{MessageKind::info, "Open in Editor",
           "There is no current document to open in an editor."}}},
        {"no editor set: the plain-text default",
         "open_document_in_editor",
         Target::file,
         {"open_in_text_editor {dir}/docs/notes.nivra"},
         {}},
    };
    for (const auto& c : cases) {
        OpenCommands fixture({.trace = true});
        // The web document is added only for rows that need it. The number 99 is far above the few
        // ids a fixture hands out, so the store does not know it.
        const auto id = c.target == Target::web       ? fixture.add_web_document()
                        : c.target == Target::unknown ? 99
                                                      : fixture.notes_id();
        const LogCapture log;
        const auto answer = fixture.invoke_from("main-1", c.command, json{{"documentId", id}});
        EXPECT_EQ(answer.value, json(nullptr)) << c.name;
        EXPECT_EQ(command_lines(log),
                  (std::vector<std::string>{std::string("b   >>>> document.") + c.command,
                                            std::string("b   <<<< document.") + c.command}))
            << c.name;
        // Launching may still be under way after the answer, so the opener's requests and the
        // dialogs are compared only from here on.
        fixture.settle();
        std::vector<std::string> opened;
        for (const auto& line : c.opened) {
            opened.push_back(fixture.expand(line));
        }
        EXPECT_EQ(fixture.opened(), opened) << c.name;
        EXPECT_EQ(fixture.shell().message_dialogs(), c.dialogs) << c.name;
    }
}

TEST(FolderAndEditorCommands, EditorThatDoesNotStart) {
    OpenCommands fixture({}, "no-such-editor");
    // The fixture names an editor in the user settings, so the command launches that program and
    // not the plain-text default. The shell is told to refuse the launch.
    fixture.shell().fail("launch_program", "Failed to execute child process");
    const LogCapture log(logging::Level::error);
    const auto answer = fixture.invoke_from("main-1", "open_document_in_editor",
                                            json{{"documentId", fixture.notes_id()}});
    EXPECT_EQ(answer.value, json(nullptr));
    // There is no settle before these checks, so the log line and the dialog must both be there
    // once the command has answered. The log carries the id, path, editor and cause; the dialog
    // gives the user only a general message.
    EXPECT_EQ(log.messages(open::log_target),
              std::vector<std::string>{fixture.expand(
                  "Error opening document in editor: id: " + std::to_string(fixture.notes_id()) +
                  ", path: '{dir}/docs/notes.nivra', editor: 'Some(\"no-such-editor\")'. Error: "
                  "Failed to execute child process")});
    EXPECT_EQ(fixture.shell().message_dialogs(),
              (std::vector<MessageDialog>{{MessageKind::error, "Open in Editor",
                                           "A problem occured when attempting to edit your "
                                           "document."}}));
}

TEST(OpenUrlCommand, OnlyWebAddressesAndTheAnswerComesFirst) {
    struct Case {
        std::string url;
        std::vector<std::string> opened;
        std::vector<std::string> dialogs;
    };
    // Builds the dialog text for an address whose scheme is not accepted, with the address shown
    // as it was given.
    const auto refused = [](const std::string& url) {
        return "Could not open web link: '" + url + "': " + web_only;
    };
    // Here ftp is refused, although open_link passes the same address on to the opener. The escape
    // %26 has to reach the opener unchanged.
    const std::vector<Case> cases = {
        {"   ", {}, {"Can't open empty weblink."}},
        {"https://example.org/a%26b", {"open_uri https://example.org/a%26b"}, {}},
        {"mailto:ann@example.org", {"open_uri mailto:ann@example.org"}, {}},
        {"tel:+15550100", {"open_uri tel:+15550100"}, {}},
        {"javascript:alert(1)", {}, {refused("javascript:alert(1)")}},
        {"file:///etc/passwd", {}, {refused("file:///etc/passwd")}},
        {"ftp://h/x", {}, {refused("ftp://h/x")}},
    };
    for (const auto& c : cases) {
        OpenCommands fixture({.trace = true});
        // Every thread of the blocking pool waits, so no opener can run before the answer.
        std::promise<void> gate;
        // The future is shared because every blocked thread waits on the same gate, and an
        // ordinary future could be waited for through one owner only.
        const auto opened_gate = gate.get_future().share();
        // One waiting task for each thread fills the pool. With a thread left free, an opener
        // could run early and the check below would prove nothing.
        for (std::size_t i = 0; i < shell::Runtime::blocking_threads; ++i) {
            fixture.shell().runtime().spawn_blocking([opened_gate] { opened_gate.wait(); });
        }
        const LogCapture log;
        const auto answer = fixture.invoke_from("main-1", "open_url", json{{"url", c.url}});
        EXPECT_TRUE(answer.ok) << c.url;
        EXPECT_EQ(answer.value, json(nullptr)) << c.url;
        // The answer has arrived while the gate is still shut, so the command did not wait for the
        // opener.
        EXPECT_TRUE(fixture.opened().empty()) << c.url;
        EXPECT_EQ(command_lines(log),
                  (std::vector<std::string>{"b   >>>> all.open_url", "b   <<<< all.open_url"}));
        // The gate must open before settle, because the shutdown waits for tasks that are held up
        // by it.
        gate.set_value();
        fixture.settle();
        std::vector<MessageDialog> dialogs;
        for (const auto& message : c.dialogs) {
            dialogs.push_back({MessageKind::info, "Open Link", message});
        }
        EXPECT_EQ(fixture.opened(), c.opened) << c.url;
        EXPECT_EQ(fixture.shell().message_dialogs(), dialogs) << c.url;
    }
}

// --- Close and dump -------------------------------------------------------------------------

TEST(CloseWindowCommand, DocumentLeavesWithItsLastWindow) {
    OpenCommands fixture({.trace = true});
    const auto other = fixture.files().write("docs/other.nivra", "# Other\n");
    // This document takes main-2, so the second window for the notes below becomes main-3.
    const auto other_id = fixture.show(other);
    // notes in main-1 and main-3, other in main-2.
    EXPECT_EQ(fixture
                  .invoke_from("main-1", "open_document_in_new_window",
                               json{{"documentId", fixture.notes_id()},
                                    {"link", {{"document", "notes.nivra"}}}})
                  .value.at("details")
                  .at("id"),
              fixture.notes_id());
    // The fixture's setup registers no listener, so without this step a changed file would not
    // lead to a refresh in a window.
    fixture.engine().documents().register_change_listener(
        std::make_unique<document_window::DocumentListener>(fixture.shell().app(),
                                                            fixture.manager()));

    // The notes are still shown in main-1 when main-3 closes, so the document has to stay in the
    // store.
    EXPECT_EQ(fixture.invoke_from("main-3", "document_close_window", json::object()).value,
              json(nullptr));
    EXPECT_TRUE(fixture.stored(fixture.notes_id()));
    EXPECT_EQ(fixture.labels_of(fixture.notes_id()), std::vector<std::string>{"main-1"});

    // This was the last window with the notes, so closing it releases the document and its
    // registry entry together.
    EXPECT_EQ(fixture.invoke_from("main-1", "document_close_window", json::object()).value,
              json(nullptr));
    EXPECT_FALSE(fixture.stored(fixture.notes_id()));
    EXPECT_TRUE(fixture.labels_of(fixture.notes_id()).empty());

    // Both files change; only the document still shown is refreshed.
    fixture.shell().clear_requests();
    // Each stream is a temporary that closes at the end of its statement, so the new text is on
    // disk before the waiting starts.
    std::ofstream(fixture.notes(), std::ios::trunc) << "# Notes\nchanged\n";
    std::ofstream(other, std::ios::trunc) << "# Other\nchanged\n";
    // The change is noticed on another thread and the event is delivered by pumping, so both are
    // repeated until the refresh turns up.
    EXPECT_TRUE(testing::eventually([&] {
        fixture.shell().pump();
        return !fixture.requests("emit_to main-2 documentRefresh").empty();
    }));
    // A rewrite may reach the monitor as more than one change.
    for (const auto& line : fixture.requests("emit_to")) {
        EXPECT_EQ(line, "emit_to main-2 documentRefresh " + std::to_string(other_id));
    }
}

TEST(CloseWindowCommand, WindowWithoutADocumentChangesNothing) {
    OpenCommands fixture({.trace = true});
    const LogCapture log;
    // No window has this label. Closing it must still answer with null and leave its trace lines,
    // without a request to the shell.
    EXPECT_EQ(fixture.invoke_from("main-9", "document_close_window", json::object()).value,
              json(nullptr));
    EXPECT_EQ(command_lines(log),
              (std::vector<std::string>{"b   >>>> document.document_close_window",
                                        "b   <<<< document.document_close_window"}));
    EXPECT_EQ(fixture.shell().requests(), std::vector<std::string>{});
    EXPECT_EQ(fixture.labels_of(fixture.notes_id()), std::vector<std::string>{"main-1"});
}

TEST(LogDocumentsStateCommand, OneDebugDumpWithTheDebugFlagOnly) {
    // The same command runs without and with the debug flag, each time on a fresh fixture.
    for (const bool debug : {false, true}) {
        OpenCommands fixture({.debug = debug});
        // Starts after the fixture is built, so records from opening the first document do not
        // count.
        const LogCapture log;
        const auto answer =
            fixture.invoke_from("main-1", "log_documents_internal_state", json::object());
        EXPECT_EQ(answer.value, json(nullptr)) << debug;
        std::vector<testing::LogRecord> records;
        for (const auto& record : log.records()) {
            // The bridge's own line about every invocation.
            if (record.target != "window_shell::bridge") {
                records.push_back(record);
            }
        }
        // Without the flag the command still answers with null but logs nothing, so there is no
        // dump to compare.
        if (!debug) {
            EXPECT_TRUE(records.empty());
            continue;
        }
        // The dump prints the path as the file was opened, so this is the plain temporary folder
        // and not the resolved one that the other tests put in for "{dir}".
        const auto dir = fixture.files().path().string();
        // The dump is a single record with three trees: the stored documents, the windows that
        // show them, and the watched folders with their files. The notes have id 0 as the
        // fixture's first document, and they appear under main-1 in the second tree.
        EXPECT_EQ(
            records,
            (std::vector<testing::LogRecord>{
                {"app_desktop_nivra_lib::modules::document_window::manager::"
                 "document_window_manager_debug_documents",
                 logging::Level::debug,
                 "\n\nDocuments\n\u2502\n\u2514\u2500\u2500 0 - Notes\n    \u2514\u2500\u2500 "
                 "File: " +
                     dir +
                     "/docs/notes.nivra\n\nRegistry\n\u2502\n\u2514\u2500\u2500 0 - Notes\n    "
                     "\u2514\u2500\u2500 main-1\n\nMonitored\n\u2502\n\u2514\u2500\u2500 " +
                     dir + "/docs\n    \u2514\u2500\u2500 notes.nivra\n\n"}}));
    }
}

}  // namespace
}  // namespace nivra
