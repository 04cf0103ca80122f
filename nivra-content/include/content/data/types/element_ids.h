/*
 * Gives each kind of block and property element a fixed 16-bit number, as compile-time constants
 * that can serve as case labels or array indexes. Both ranges start at 0 and run without gaps up
 * to a closing count. A bare number does not tell its range: 2 is a bullet among blocks but code
 * among property elements.
 */
#pragma once

// The element identifiers stored in `Block::id` and `PropertyElement::id`. Blocks and
// property elements are numbered separately; the two ranges overlap and are never mixed.

#include <cstdint>

namespace nivra {

namespace block_id {
// Zero is a real identifier here, so a zero-initialized id reads as this kind and not as "none".
inline constexpr std::uint16_t block = 0;
inline constexpr std::uint16_t block_quote = 1;
inline constexpr std::uint16_t bullet = 2;
inline constexpr std::uint16_t bullet_entry = 3;
inline constexpr std::uint16_t card = 4;
inline constexpr std::uint16_t codebox = 5;
inline constexpr std::uint16_t indent = 6;
inline constexpr std::uint16_t table = 7;
inline constexpr std::uint16_t table_row = 8;
inline constexpr std::uint16_t table_entry = 9;
inline constexpr std::uint16_t table_heading = 10;
inline constexpr std::uint16_t table_heading_row = 11;
inline constexpr std::uint16_t table_heading_entry = 12;
inline constexpr std::uint16_t standalone_heading = 13;
// One past the highest identifier, not a kind itself: ids 0 to 13 give 14. A new kind takes this
// value and raises it by one, so that id < count still holds for every kind.
inline constexpr std::uint16_t count = 14;
}  // namespace block_id

namespace property_id {
inline constexpr std::uint16_t bold = 0;
inline constexpr std::uint16_t caution = 1;
inline constexpr std::uint16_t code = 2;
inline constexpr std::uint16_t dim = 3;
inline constexpr std::uint16_t font_name = 4;
inline constexpr std::uint16_t font_size = 5;
inline constexpr std::uint16_t highlight = 6;
inline constexpr std::uint16_t important = 7;
inline constexpr std::uint16_t italic = 8;
inline constexpr std::uint16_t monospace = 9;
inline constexpr std::uint16_t note = 10;
inline constexpr std::uint16_t small = 11;
inline constexpr std::uint16_t strikethrough = 12;
inline constexpr std::uint16_t subscript = 13;
inline constexpr std::uint16_t superscript = 14;
inline constexpr std::uint16_t underline = 15;
inline constexpr std::uint16_t variable = 16;
inline constexpr std::uint16_t warning = 17;
// Names are alphabetical from 0 to 17 only; the order starts afresh after this one and again at
// 22, so a name's place does not give its number.
inline constexpr std::uint16_t tag = 18;
inline constexpr std::uint16_t background = 19;
inline constexpr std::uint16_t badge = 20;
inline constexpr std::uint16_t color = 21;
inline constexpr std::uint16_t address = 22;
inline constexpr std::uint16_t coordinates = 23;
inline constexpr std::uint16_t document = 24;
inline constexpr std::uint16_t document_filter = 25;
inline constexpr std::uint16_t document_select = 26;
inline constexpr std::uint16_t email = 27;
inline constexpr std::uint16_t link = 28;
inline constexpr std::uint16_t telephone = 29;
inline constexpr std::uint16_t fixed = 30;
// Follows the last identifier, 30, so a table of this size has a slot for each property element.
inline constexpr std::uint16_t count = 31;
}  // namespace property_id

}  // namespace nivra
