#pragma once

// Checks for the document texts that the renderers write into a `style` attribute. Such a
// text is written only when it is a value of the one kind its declaration takes; anything
// else could carry declarations of its own (a remote background image, a fixed overlay over
// the whole window), so the renderer leaves the declaration out and keeps the content.

#include <string_view>

namespace nivra::css_values {

// A font-family list: letters, digits, blanks, hyphens, commas and quotes, with at least one
// letter or digit ("Noto Sans, serif", "'Fira Code', monospace"). Letters of every script are
// accepted: everything outside ASCII is taken as one, since the syntax of CSS is all ASCII
// and no other character can end a declaration or open a function.
bool is_font_family(std::string_view text) noexcept;

// A font size: a CSS length ("12px", "1.5em", "0"), a percentage ("120%") or a size keyword
// ("large", "smaller"); units and keywords in any letter case, blanks allowed around it.
bool is_font_size(std::string_view text) noexcept;

}  // namespace nivra::css_values
