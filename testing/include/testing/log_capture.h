#pragma once

// Records every log record written while it lives: target, level and message. It raises
// the global maximum level to trace (or the level given) and restores the old one when it
// goes, so a test sees exactly the lines the code under test writes.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "shared/components/logging/logging.h"

namespace nivra::testing {

struct LogRecord {
    std::string target;
    logging::Level level;
    std::string message;

    bool operator==(const LogRecord&) const = default;
};

class LogCapture {
  public:
    explicit LogCapture(logging::Level level = logging::Level::trace);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> records() const;
    // Messages of the records written to one target, in order.
    std::vector<std::string> messages(std::string_view target) const;
    // Messages of every record, in order.
    std::vector<std::string> messages() const;
    bool contains(std::string_view target, std::string_view message) const;
    void clear();

    struct Store {
        mutable std::mutex mutex;
        std::vector<LogRecord> records;
    };

  private:
    std::shared_ptr<Store> store_;
    std::shared_ptr<void> sink_;
    logging::Level previous_level_;
};

}  // namespace nivra::testing
