#pragma once

// The text forms that the markup writers share: how text, HTML text, attribute values, image
// locations and metadata are written so that the markup parser reads them back unchanged.

#include <string>
#include <string_view>

#include "content/data/types/metadata.h"
#include "content/data/types/source.h"

namespace nivra::nivra_render_markup::markup_text {

// Whether the text holds a character of the Unicode White_Space set.
bool has_white_space(std::string_view text) noexcept;

// A text node: "\" before a leading "@" or "#" (wherever the node stands, it may start a
// line), "\" as "\\", "<" as "\<", a line feed as "\n" and a carriage return as "\r". Raw,
// the last two would read back as line breaks.
void append_text(std::string_view text, std::string& out);

// The text of an HTML block, read back as raw content up to "<>": "\" as "\\" and "<" as
// "\<"; line ends stay as they are.
void append_raw_text(std::string_view text, std::string& out);

// An attribute value: "\" as "\\", a double quote as "\"", ">" as "\>" and "<" as "\<" (in a
// comment mode "<<" would open a comment even inside quotes). In double quotes when the text
// holds white space or "<", or begins with "'" (bare, that reads back as a single-quoted
// word). An empty text writes nothing.
void append_string_value(std::string_view text, std::string& out);

// The location of an image, with its leading blank, in the attribute value form; nothing for
// a source without a location.
void append_image_location(const Source& source, std::string& out);

// The metadata block under the given element name ("metadata" or "meta"), keys sorted: one
// entry on the opening line, several on lines of their own; nothing without entries. Keys
// and values are written as raw text.
void append_metadata_block(const Metadata& metadata, std::string_view element, std::string& out);

}  // namespace nivra::nivra_render_markup::markup_text
