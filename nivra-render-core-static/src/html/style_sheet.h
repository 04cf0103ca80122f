#pragma once

#include <string_view>

namespace nivra::style_sheet {

// The bytes of "frontend/assets/css/nivra-html-file.css", embedded by the build.
std::string_view html_file_css();

}  // namespace nivra::style_sheet
