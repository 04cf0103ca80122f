// What the embedder does to a page: every inline <style> gets the nonce placeholder, and the
// text of every inline <script> (as the page holds it) is kept for its hash.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nivra::embedder {

struct PreparedPage {
    std::string text;
    // The inline scripts' texts, in document order.
    std::vector<std::string> inline_scripts;
};

PreparedPage prepare_page(std::string_view html);

}  // namespace nivra::embedder
