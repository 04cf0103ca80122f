/*
 * Collects log records in memory while a LogCapture exists. The constructor adds a sink to the
 * logging system and changes the maximum level; the destructor puts the level back and removes the
 * sink. The sink and the LogCapture share one Store, and its mutex guards both the writes from
 * logging threads and the queries, which work on or return copies.
 */
#include "testing/log_capture.h"

#include <spdlog/sinks/base_sink.h>

namespace nivra::testing {

namespace {

logging::Level from_spdlog(spdlog::level::level_enum level) {
    switch (level) {
        case spdlog::level::err:
        case spdlog::level::critical:
            return logging::Level::error;
        case spdlog::level::warn:
            return logging::Level::warn;
        case spdlog::level::info:
            return logging::Level::info;
        case spdlog::level::debug:
            return logging::Level::debug;
        case spdlog::level::trace:
            return logging::Level::trace;
        // Reached for spdlog's off and for values outside its named levels.
        default:
            return logging::Level::off;
    }
}

class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
  public:
    explicit CaptureSink(std::shared_ptr<LogCapture::Store> store) : store_(std::move(store)) {}

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // The base class locks its own mutex around this call, but readers know only the store's,
        // so that one is needed too.
        std::lock_guard lock(store_->mutex);
        // A log_msg only views its name and payload, so both are copied into strings that outlive
        // the call.
        store_->records.push_back(
            LogRecord{std::string(msg.logger_name.data(), msg.logger_name.size()),
                      from_spdlog(msg.level), std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}

  private:
    // Shared ownership keeps the store alive for as long as the sink can still write to it.
    std::shared_ptr<LogCapture::Store> store_;
};

}  // namespace

LogCapture::LogCapture(logging::Level level)
    : store_(std::make_shared<Store>()), previous_level_(logging::max_level()) {
    auto sink = std::make_shared<CaptureSink>(store_);
    // The sink itself filters nothing; the level given to the constructor is applied through
    // set_max_level.
    sink->set_level(spdlog::level::trace);
    logging::add_sink(sink);
    sink_ = sink;
    logging::set_max_level(level);
}

LogCapture::~LogCapture() {
    logging::set_max_level(previous_level_);
    logging::remove_sink(std::static_pointer_cast<CaptureSink>(sink_));
}

std::vector<LogRecord> LogCapture::records() const {
    std::lock_guard lock(store_->mutex);
    return store_->records;
}

std::vector<std::string> LogCapture::messages(std::string_view target) const {
    std::vector<std::string> result;
    std::lock_guard lock(store_->mutex);
    for (const auto& record : store_->records) {
        if (record.target == target) {
            result.push_back(record.message);
        }
    }
    return result;
}

std::vector<std::string> LogCapture::messages() const {
    std::vector<std::string> result;
    std::lock_guard lock(store_->mutex);
    for (const auto& record : store_->records) {
        result.push_back(record.message);
    }
    return result;
}

bool LogCapture::contains(std::string_view target, std::string_view message) const {
    std::lock_guard lock(store_->mutex);
    for (const auto& record : store_->records) {
        if (record.target == target && record.message == message) {
            return true;
        }
    }
    return false;
}

void LogCapture::clear() {
    std::lock_guard lock(store_->mutex);
    store_->records.clear();
}

}  // namespace nivra::testing
