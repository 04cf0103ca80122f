#pragma once

// The one GTK shell of the GUI test program, built on the main thread before the first test
// and shared by every test, with one web context. Pages are served from what the tests add
// (any other path gets an empty page); a page's "report" command files a value under a
// name, and every other command goes to the program's dispatcher. Every wait turns the loop
// and is bounded by ten seconds.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "window_shell/app_handle.h"

namespace nivra::gui_tests {

inline constexpr auto bound = std::chrono::seconds(10);

shell::Shell& shell();
shell::AppHandle app();

// Serves the text for the path ("/index.html") from now on.
void add_page(const std::string& path, const std::string& content_type, const std::string& text);

// Turns the loop until the condition holds or the bound passes; gives its last value.
bool turn_until(const std::function<bool()>& condition);

// Turns the loop until a page has reported the name.
std::optional<nlohmann::json> report(const std::string& name);

}  // namespace nivra::gui_tests
