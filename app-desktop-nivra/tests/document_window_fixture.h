/*
 * Builds everything one test needs around a single manager and offers its operations as blocking
 * calls. The constructor works in a fixed order: shell, lock check, engine, optional session
 * record on disk, app core, then the manager that joins the engine and the app. The open and close
 * helpers and the label query go through run(), so they execute on a worker while the calling
 * thread serves as the main thread. Results are then checked through the shell's recorded
 * requests, the window registry and the document store.
 */
#pragma once

// The document-window manager over a real engine (store, reader, file monitor) and a fake
// shell whose main thread is the test's: operations run as tasks on the shell's workers while
// the test turns the main thread. Every wait for the main thread is checked for locks that
// must not be held across it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/atomic_write.h"
#include "app_desktop_nivra/app/app_core.h"
#include "app_desktop_nivra/app/app_utils.h"
#include "app_desktop_nivra/modules/document_window/manager/document_window_manager_factory.h"
#include "app_desktop_nivra/modules/document_window/manager/wrapped_document_window_manager.h"
#include "engine_app/configure/engine_factory.h"
#include "testing/fake_shell.h"
#include "testing/main_wait_check.h"
#include "testing/temp_dir.h"

namespace nivra::testing {

// The constructor passes these to the engine factory alone. The manager is created from that
// engine, so its layers follow the same three values.
struct ManagerFlags {
    bool debug = false;
    bool metrics = false;
    bool trace = false;
};

class DocumentWindowFixture {
  public:
    // Without a session nothing is written, and the app core gets the path of a file that does not
    // exist. An empty monitor function selects the ordinary engine start; a set one replaces how
    // the file monitor is started.
    explicit DocumentWindowFixture(ManagerFlags flags = {},
                                   std::optional<app::SessionSettings> session = std::nullopt,
                                   const EngineFactory::MonitorStart& monitor = {})
        : shell_(FakeShellBuilder().build_fake(allow_all_context())) {
        // Installed before any operation can run, so the first wait for the main thread is checked
        // too.
        check_main_waits(*shell_);
        auto engine = monitor
                          ? EngineFactory::create_with(flags.debug, flags.metrics, flags.trace, 3,
                                                       "", monitor)
                          : EngineFactory::create(flags.debug, flags.metrics, flags.trace, 3, "");
        // After this early return engine_ and manager_ stay empty, and manager() and engine() may
        // only be called when both are set.
        if (!engine) {
            ADD_FAILURE() << "the engine did not start";
            return;
        }
        engine_ = std::make_unique<EngineFactory>(std::move(*engine));
        const auto data = files_.path() / "data";
        // The record has to be on disk before the app core is given its path. The data folder is
        // new in each temporary folder, so it is created before the write.
        if (session) {
            app::app_utils::create_folder(data.string());
            app::app_utils::write_session_settings(app::app_utils::session_file(data.string()),
                                                   *session);
        }
        const app::WrappedAppArc app(
            std::make_unique<app::AppCore>(app::app_utils::settings_file(data.string()),
                                           app::app_utils::session_file(data.string()), false));
        manager_.emplace(document_window::document_window_manager_factory::create(*engine_, app));
    }
    // The body runs before the members are destroyed, so the runtime stops while the manager and
    // the engine still exist.
    ~DocumentWindowFixture() { shell_->runtime().shutdown(); }
    // Tasks capture this, so the fixture must keep its address. Deleting the copies also leaves it
    // without implicit moves.
    DocumentWindowFixture(const DocumentWindowFixture&) = delete;
    DocumentWindowFixture& operator=(const DocumentWindowFixture&) = delete;

    FakeShell& shell() { return *shell_; }
    shell::AppHandle app() { return shell_->app(); }
    const document_window::WrappedDocumentWindowManager& manager() const { return *manager_; }
    const EngineFactory& engine() const { return *engine_; }
    const TempDir& files() const { return files_; }

    // Runs the function on a worker and turns the main thread until it is done.
    template <typename F>
    auto run(F function) {
        // The result comes back by value: a plain auto return type drops references, so a caller
        // holds nothing that points into the task.
        auto& runtime = shell_->runtime();
        return runtime.block_on(runtime.spawn(std::move(function)));
    }

    // A document file in the temporary folder.
    DocumentActual file(const std::string& name, const std::string& content = "# A\ntext\n",
                        std::optional<std::string> filter = std::nullopt,
                        std::optional<std::string> select = std::nullopt) const {
        // Writing the same name again gives the same path, so two calls with equal arguments
        // describe the same document.
        return DocumentActual{Source(source::File{files_.write(name, content)}), std::move(filter),
                              std::move(select)};
    }

    // No label means there is no calling window, and documents that are not shown yet get new
    // windows.
    document_window::OpenedDocuments open_documents(std::optional<std::string> label,
                                                    std::vector<DocumentActual> documents) {
        return run(
            [this, label, documents] { return manager_->open_documents(app(), label, documents); });
    }
    document_window::OpenResult open_document(std::optional<std::string> label,
                                              DocumentActual document) {
        return run(
            [this, label, document] { return manager_->open_document(app(), label, document); });
    }
    document_window::OpenResult open_in_new_window(DocumentActual document) {
        return run(
            [this, document] { return manager_->open_document_in_new_window(app(), document); });
    }
    void open_empty() {
        run([this] { manager_->open_empty_document(app()); });
    }
    void close_window(const std::string& label) {
        run([this, label] {
            // The window handle is made from the label alone, so a label without a built window
            // can be closed as well.
            manager_->close_window(shell::WebviewWindow(app().shell().shared_from_this(), label));
        });
    }
    std::vector<std::string> labels_of(std::uint64_t id) {
        // The labels are copied into the lambda's result before the object returned by read() is
        // destroyed at the end of the statement.
        return run(
            [this, id] { return manager_->read(app())->document_registry().window_labels(id); });
    }
    // Asks the store directly instead of going through the manager, so it tells whether a document
    // was released even when no window is registered for it.
    bool stored(std::uint64_t id) const { return engine_->documents().get(id).has_value(); }

    // The requests the shell got whose line begins with the text.
    std::vector<std::string> requests(std::string_view prefix) const {
        // Matches keep the order in which the shell got them, so tests can compare whole
        // sequences.
        std::vector<std::string> found;
        for (auto& line : shell_->requests()) {
            if (line.starts_with(prefix)) {
                found.push_back(std::move(line));
            }
        }
        return found;
    }

  private:
    // Members are destroyed in reverse order: the manager before the engine it was created over,
    // and the folder last, after everything that has files open in it.
    TempDir files_;
    std::shared_ptr<FakeShell> shell_;
    std::unique_ptr<EngineFactory> engine_;
    std::optional<document_window::WrappedDocumentWindowManager> manager_;
};

}  // namespace nivra::testing
