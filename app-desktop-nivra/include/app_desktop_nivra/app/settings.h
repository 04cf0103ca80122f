#pragma once

// The records of "settings.yaml" and "session.yaml".

#include <cstdint>
#include <optional>
#include <string>

#include "shared/types/window.h"

namespace nivra::app {

struct UserSettings {
    // The folder in which the file dialogs open.
    std::string documents_directory;
    // The external editor program; none leaves the choice to the open action.
    std::optional<std::string> editor;
    // Always written as 1; what is read is kept but never checked.
    std::uint64_t schema = 1;

    bool operator==(const UserSettings&) const = default;
};

struct SessionSettings {
    Window window;
    float zoom = 1.0f;

    // No monitor, 100, 100, 800 by 600, not maximized, zoom 1.
    static SessionSettings defaults() { return SessionSettings{}; }
    bool operator==(const SessionSettings&) const = default;
};

}  // namespace nivra::app
