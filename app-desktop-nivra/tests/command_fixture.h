#pragma once

// A shell without a display whose invoke handler is the program's dispatcher, with a real
// engine over temporary files registered as shared state.

#include <chrono>
#include <future>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app_desktop_nivra/invoke_handler.h"
#include "document_manager/modules/document/load_utils.h"
#include "engine_app/configure/engine_factory.h"
#include "testing/fake_shell.h"
#include "testing/temp_dir.h"

namespace nivra::testing {

struct RunFlags {
    bool debug = false;
    bool metrics = false;
    bool trace = false;
};

// A page's answer: resolved or rejected, with its value.
struct PageAnswer {
    bool ok = false;
    nlohmann::json value;
};

inline std::shared_ptr<FakeShell> command_shell(
    shell::InvokeHandler handler = lib::invoke_handler) {
    FakeShellBuilder builder;
    builder.clipboard().dialogs().opener(false).invoke_handler(std::move(handler));
    return builder.build_fake(allow_all_context());
}

class CommandFixture {
  public:
    explicit CommandFixture(RunFlags flags = {}, bool register_engine = true)
        : shell_(command_shell()) {
        auto engine = EngineFactory::create(flags.debug, flags.metrics, flags.trace, 3, "");
        if (!engine) {
            ADD_FAILURE() << "the engine did not start";
            return;
        }
        engine_ = std::make_shared<EngineFactory>(std::move(*engine));
        if (register_engine) {
            shell_->manage(engine_);
            shell_->manage(std::make_shared<WrappedDocumentsArc>(engine_->documents()));
        }
    }
    ~CommandFixture() { shell_->runtime().shutdown(); }

    FakeShell& shell() { return *shell_; }
    const EngineFactory& engine() { return *engine_; }
    const TempDir& files() const { return files_; }

    // Writes the file and opens it in the store; gives its id.
    std::uint64_t open(const std::string& name, const std::string& content) {
        return open_path(files_.write(name, content));
    }
    std::uint64_t open_path(const std::string& path) {
        const auto reader = engine_->create_document_reader();
        const auto loaded =
            load_utils::load_from_source(engine_->documents(), *reader, Source(source::File{path}));
        EXPECT_TRUE(loaded.has_value());
        return loaded ? loaded->id : 0;
    }

    // Invokes from the window "main" and waits (pumping the main thread) for the answer.
    PageAnswer invoke(const std::string& command, const nlohmann::json& arguments) {
        return wait(shell_->invoke("main", command, arguments));
    }

    PageAnswer wait(std::future<std::string> answer) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (answer.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
            shell_->pump();
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "no answer within 10 s";
                return {};
            }
        }
        shell_->pump();
        const auto envelope = nlohmann::json::parse(answer.get());
        return PageAnswer{envelope.at("ok").get<bool>(), envelope.at("value")};
    }

  private:
    TempDir files_;
    std::shared_ptr<FakeShell> shell_;
    std::shared_ptr<EngineFactory> engine_;
};

}  // namespace nivra::testing
