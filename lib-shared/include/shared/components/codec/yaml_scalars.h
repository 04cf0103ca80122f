#pragma once

// The strict YAML rules shared by every reader and writer of the application's YAML files.
//
// yaml-cpp alone is too lenient for them: it loads repeated mapping keys silently (and
// `node["k"]` answers the first), `as<T>()` converts any scalar's text (a quoted "100" becomes
// a number, `yes` and `on` become true, a null becomes the text "null"), and its emitter
// writes 100.0 as `100`, 0.1 as `0.10000000000000001` and null as `~`. The rules here:
// - only plain scalars (`Tag() == "?"`) are typed, by the YAML 1.2 core schema: booleans
//   true/false in their three spellings, integers (decimal, 0o octal, 0x hex) and floats;
//   quoted or tagged scalars are always text;
// - a repeated key in any mapping makes a document invalid;
// - floats are written in their shortest exact form, always with a fraction or exponent,
//   null as `null`, and text that would read back as another type is double-quoted.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include <yaml-cpp/yaml.h>

namespace nivra::yaml_scalars {

// Limits of a loaded document, so that deep nesting, a recursive alias ("&a [*a]") or
// aliases that expand exponentially end in an error instead of a crash or a hang.
inline constexpr int max_depth = 1000;
inline constexpr std::size_t max_nodes = 100'000;

// What a plain scalar's text resolves to.
enum class PlainKind { null, boolean, integer, floating, text };

// --- Reading ---------------------------------------------------------------------------

// Parses exactly one YAML document. No document at all (an empty or blank text) gives a
// Null node. More than one document, a repeated key in any mapping, nesting deeper than
// `max_depth` and more than `max_nodes` nodes after alias expansion are errors, as is
// anything yaml-cpp itself rejects. The error carries the position where one is known.
std::expected<YAML::Node, YAML::Exception> load(std::string_view text);

// The structural checks of `load` on a node built elsewhere: none when the node passes.
std::optional<YAML::Exception> check_structure(const YAML::Node& node);

// A scalar written without quotes or tag, whose text the core schema resolves.
bool is_plain(const YAML::Node& node);

// The core-schema resolution of a plain scalar's text. yaml-cpp already turns the plain
// null spellings ("~", "null", "Null", "NULL" and nothing) into Null nodes.
PlainKind resolve_plain(std::string_view text);

// Typed values of plain scalars only; none for anything else (quoted, tagged, a text that
// is no such value, a null, a mapping or a sequence).
std::optional<bool> read_bool(const YAML::Node& node);
std::optional<std::int64_t> read_int(const YAML::Node& node);
std::optional<std::uint64_t> read_uint(const YAML::Node& node);
// Floats and integers; ".inf", "-.inf" and ".nan" in their three spellings. A float beyond
// the double range reads as an infinity, one below it as zero.
std::optional<double> read_double(const YAML::Node& node);

// The text of any scalar as written; a Null node reads as "null". None for a mapping, a
// sequence or an undefined node.
std::optional<std::string> read_text(const YAML::Node& node);

// The same rules over texts, for callers that hold a plain scalar's text.
std::optional<bool> parse_bool(std::string_view text);
std::optional<std::int64_t> parse_int(std::string_view text);
std::optional<std::uint64_t> parse_uint(std::string_view text);
std::optional<double> parse_double(std::string_view text);

// --- Writing ---------------------------------------------------------------------------

// Shortest text that reads back to the same value; ".0" is appended when it has neither
// fraction nor exponent; ".nan", ".inf" and "-.inf" for the special values.
std::string format_double(double value);
// The same for a 32-bit value, shortest as a float (1.25f gives "1.25", 0.1f gives "0.1").
std::string format_float(float value);

// True when the text, written plain, would read back as something other than this text:
// "", "null", "~", "true", "1", "1.0", ".inf" ...
bool needs_quotes(std::string_view text);

// Emitter helpers that apply the rules above.
void emit_text(YAML::Emitter& out, std::string_view text);
void emit_double(YAML::Emitter& out, double value);
void emit_float(YAML::Emitter& out, float value);
void emit_null(YAML::Emitter& out);

}  // namespace nivra::yaml_scalars
