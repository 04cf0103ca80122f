#pragma once

// Attribute words of an element turned into typed values. No conversion fails: a text that
// does not fit its kind becomes an `Invalid` value holding the text as written.

#include <optional>
#include <string_view>

#include "content/data/types/value.h"
#include "parser_nivra/catalogue/element_definition.h"
#include "parser_nivra/values/keyword_tables.h"

namespace nivra {

// No value when the element takes no attribute; otherwise `read_value` by its value kind.
std::optional<Value> read_attribute(const KeywordTables& tables,
                                    const ElementDefinition& definition, std::string_view text);

// Every kind gives a value; the option is there for `read_attribute`.
std::optional<Value> read_value(const KeywordTables& tables, ValueKind kind, std::string_view text);

// "#" with 3, 4, 6 or 8 hexadecimal digits gives a custom colour of the digits as written;
// otherwise a colour name, matched lower-cased.
Value read_color(const KeywordTables& tables, std::string_view text);

// An optional single "+" or "-" and ASCII digits, within signed 64 bits.
Value read_integer(std::string_view text);

// A one-byte text is first matched as written, so "A" and "a" differ; then lower-cased.
Value read_bullet(const KeywordTables& tables, std::string_view text);

// The first attribute of a check box: a check-box word, matched lower-cased.
Value read_check(const KeywordTables& tables, std::string_view text);

bool is_hex_color(std::string_view text) noexcept;

}  // namespace nivra
