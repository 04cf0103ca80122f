#pragma once

#include "file_monitor/file_event.h"

namespace nivra::file_monitor {

// Told of every event of a watched file, on the monitor's dispatch thread. It must return
// quickly and never wait for anything that may itself wait for the monitor.
class FileEventListener {
  public:
    virtual ~FileEventListener() = default;
    virtual void on_event(const FileEvent& event) = 0;
};

}  // namespace nivra::file_monitor
