/*
 * Edits a content policy and writes it as header text, keeping the order of directives and
 * sources, in the form "style-src 'self'; script-src 'self';".
 */
#include "window_shell/assets/content_policy.h"

namespace nivra::shell::assets {

// Extends the first directive of that name; without one, the source is dropped and no directive is
// created.
void ContentPolicy::add_source(std::string_view directive, std::string source) {
    for (auto& entry : directives) {
        if (entry.name == directive) {
            entry.sources.push_back(std::move(source));
            return;
        }
    }
}

std::string ContentPolicy::to_string() const {
    std::string text;
    for (const auto& directive : directives) {
        if (!text.empty()) {
            text += ' ';
        }
        text += directive.name;
        for (const auto& source : directive.sources) {
            text += ' ';
            text += source;
        }
        text += ';';
    }
    return text;
}

}  // namespace nivra::shell::assets
