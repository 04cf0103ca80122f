#pragma once

// The application's identity record.

#include <string>

namespace nivra {

struct AppInfo {
    std::string name;
    std::string version;
    std::string profile;
    std::string created;
    std::string build_date;
    std::string build_number;

    // The version, a full stop and the build number: "1.0.0-89.89".
    std::string version_text() const;
    bool operator==(const AppInfo&) const = default;
};

}  // namespace nivra
