#pragma once

// Documents, readers, listeners and monitors for the store's tests.

#include <condition_variable>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "document_manager/modules/document_reader/document_reader.h"
#include "document_manager/modules/document_reader/source_reader_factory.h"
#include "document_manager/modules/documents_change_listener/documents_change_listener.h"
#include "file_monitor/file_monitor.h"
#include "testing/eventually.h"

namespace nivra::store_test {

inline Source file_source(std::filesystem::path path) {
    return Source(source::File{std::move(path)});
}

inline StoredDocument stored(std::string name, Source source = {}, bool headings = false) {
    StoredDocument document;
    document.document.name = std::move(name);
    document.document.source = std::move(source);
    document.headings = headings;
    return document;
}

// What a reader was asked and how many of its reads overlapped.
struct ReadStats {
    std::mutex mutex;
    int calls = 0;
    int running = 0;
    int most_running = 0;
};

// Reads the source's text with the real source reader and keeps it as the document's name,
// so a test sees which version of a file the store holds. `before_return` runs after the
// read with the call's number (from 0), for tests that hold a read back.
class TextReader final : public DocumentReader {
  public:
    explicit TextReader(std::shared_ptr<ReadStats> stats = std::make_shared<ReadStats>(),
                        std::function<void(int)> before_return = {})
        : stats_(std::move(stats)),
          before_return_(std::move(before_return)),
          source_reader_(source_reader_factory::create(EngineOptions{})) {}

    StoredDocument new_document() const override { return stored("New Document"); }

    std::expected<StoredDocument, SourceError> retrieve(const Source& source) const override {
        int call = 0;
        {
            std::lock_guard lock(stats_->mutex);
            call = stats_->calls++;
            stats_->most_running = std::max(stats_->most_running, ++stats_->running);
        }
        auto text = source_reader_->read(source);
        if (before_return_) {
            before_return_(call);
        }
        {
            std::lock_guard lock(stats_->mutex);
            --stats_->running;
        }
        if (!text) {
            return std::unexpected(text.error());
        }
        return stored(*text, source, true);
    }

    StoredDocument retrieve_from_text(const Source& source, std::string_view text) const override {
        return stored(std::string(text), source, true);
    }

  private:
    std::shared_ptr<ReadStats> stats_;
    std::function<void(int)> before_return_;
    std::unique_ptr<SourceReader> source_reader_;
};

// The ids each listener was told of, as "<name> <id>", in call order.
struct ChangeLog {
    std::mutex mutex;
    std::vector<std::string> changes;

    std::vector<std::string> snapshot() {
        std::lock_guard lock(mutex);
        return changes;
    }
};

class RecordingChangeListener final : public DocumentsChangeListener {
  public:
    RecordingChangeListener(std::shared_ptr<ChangeLog> log, std::string name)
        : log_(std::move(log)), name_(std::move(name)) {}

    void on_change(std::uint64_t id) override {
        std::lock_guard lock(log_->mutex);
        log_->changes.push_back(name_ + " " + std::to_string(id));
    }

  private:
    std::shared_ptr<ChangeLog> log_;
    std::string name_;
};

// A monitor whose watcher only records its calls ("watch /d"); dropping `events` ends the
// monitor's thread, which closes its channel.
struct MockMonitor {
    struct Calls {
        std::mutex mutex;
        std::vector<std::string> calls;
    };
    class Watcher final : public file_monitor::DirectoryWatcher {
      public:
        explicit Watcher(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}
        std::expected<void, file_monitor::FileMonitorError> watch(
            const std::filesystem::path& directory) override {
            return record("watch " + directory.string());
        }
        std::expected<void, file_monitor::FileMonitorError> unwatch(
            const std::filesystem::path& directory) override {
            return record("unwatch " + directory.string());
        }

      private:
        std::expected<void, file_monitor::FileMonitorError> record(std::string call) {
            std::lock_guard lock(calls_->mutex);
            calls_->calls.push_back(std::move(call));
            return {};
        }
        std::shared_ptr<Calls> calls_;
    };

    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    std::optional<file_monitor::EventSender> events;

    file_monitor::FileMonitor start() {
        auto started = file_monitor::FileMonitor::start_with(
            [&](file_monitor::EventSender sender)
                -> std::expected<std::unique_ptr<file_monitor::DirectoryWatcher>,
                                 file_monitor::FileMonitorStartError> {
                events.emplace(std::move(sender));
                return std::make_unique<Watcher>(calls);
            });
        return std::move(started.value());
    }

    std::vector<std::string> snapshot() {
        std::lock_guard lock(calls->mutex);
        return calls->calls;
    }
};

}  // namespace nivra::store_test
