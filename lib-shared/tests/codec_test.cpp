/*
 * Exercises YAML handling from single scalars up to whole settings documents. The scalar tests fix
 * how plain text gets a type, how numbers are parsed and written, and which texts need quotes so
 * that reading them gives the same type again. The loader tests cover documents refused before any
 * value is read. The codec tests then combine these rules: JSON values are encoded, decoded and
 * compared, and failures must carry exact messages. Each test builds its own input and shares no
 * state with the others.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "shared/components/codec/data_codec.h"
#include "shared/components/codec/yaml_scalars.h"

namespace nivra {
namespace {

using yaml_scalars::PlainKind;

// --- Scalar rules ----------------------------------------------------------------------

TEST(YamlScalars, PlainTextsResolveByTheCoreSchema) {
    struct Case {
        std::string_view text;
        PlainKind kind;
    };
    // Only three spellings of each word count, so "True" is a boolean and "tRue" is text. Words
    // such as "yes" and "on", booleans in older YAML, are text here. A number needs at least one
    // digit, so "." and "e5" are text, and a signed .nan is not a number either.
    const Case cases[] = {
        {"", PlainKind::null},          {"~", PlainKind::null},
        {"null", PlainKind::null},      {"Null", PlainKind::null},
        {"NULL", PlainKind::null},      {"nULL", PlainKind::text},
        {"true", PlainKind::boolean},   {"True", PlainKind::boolean},
        {"TRUE", PlainKind::boolean},   {"false", PlainKind::boolean},
        {"False", PlainKind::boolean},  {"FALSE", PlainKind::boolean},
        {"tRue", PlainKind::text},      {"yes", PlainKind::text},
        {"on", PlainKind::text},        {"y", PlainKind::text},
        {"1", PlainKind::integer},      {"-1", PlainKind::integer},
        {"+1", PlainKind::integer},     {"007", PlainKind::integer},
        {"0o17", PlainKind::integer},   {"0x1F", PlainKind::integer},
        {"0o8", PlainKind::text},       {"0x", PlainKind::text},
        {"0b1", PlainKind::text},       {"1_000", PlainKind::text},
        {"1.0", PlainKind::floating},   {"1.", PlainKind::floating},
        {".5", PlainKind::floating},    {"-.5", PlainKind::floating},
        {"1e5", PlainKind::floating},   {"+1.5E-3", PlainKind::floating},
        {"1e+20", PlainKind::floating}, {".inf", PlainKind::floating},
        {"-.Inf", PlainKind::floating}, {"+.INF", PlainKind::floating},
        {".nan", PlainKind::floating},  {".NaN", PlainKind::floating},
        {"-.nan", PlainKind::text},     {"inf", PlainKind::text},
        {"nan", PlainKind::text},       {".", PlainKind::text},
        {"e5", PlainKind::text},        {"1e", PlainKind::text},
        {"1.0.0-89", PlainKind::text},  {"- 1", PlainKind::text},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(yaml_scalars::resolve_plain(c.text), c.kind) << '"' << c.text << '"';
        // Anything that would resolve to another type when plain has to be quoted to remain a
        // string.
        EXPECT_EQ(yaml_scalars::needs_quotes(c.text), c.kind != PlainKind::text) << c.text;
    }
}

TEST(YamlScalars, NumbersParseWithinTheirRanges) {
    EXPECT_EQ(yaml_scalars::parse_int("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(yaml_scalars::parse_int("-9223372036854775808"), INT64_MIN);
    // One above INT64_MAX gives no value; it neither wraps nor clamps.
    EXPECT_EQ(yaml_scalars::parse_int("9223372036854775808"), std::nullopt);
    EXPECT_EQ(yaml_scalars::parse_int("+5"), 5);
    EXPECT_EQ(yaml_scalars::parse_int("0x1F"), 31);
    EXPECT_EQ(yaml_scalars::parse_int("0o17"), 15);
    EXPECT_EQ(yaml_scalars::parse_int("1.0"), std::nullopt);
    EXPECT_EQ(yaml_scalars::parse_uint("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(yaml_scalars::parse_uint("18446744073709551616"), std::nullopt);
    EXPECT_EQ(yaml_scalars::parse_uint("-1"), std::nullopt);
    // A minus sign alone does not rule out an unsigned value: -0 is zero and fits, while -1 does
    // not.
    EXPECT_EQ(yaml_scalars::parse_uint("-0"), 0u);
    EXPECT_EQ(yaml_scalars::parse_uint("1"), 1u);

    struct Case {
        std::string_view text;
        double value;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Out-of-range decimals still yield a value: too large becomes infinity, too small becomes
    // zero with its sign kept. The exponent alone does not decide this: 100000e304 is 1e309, above
    // the largest double, and 0.00000000001e-320 is 1e-331, below the smallest.
    const Case doubles[] = {
        {"100", 100.0},
        {"0x10", 16.0},
        {"1.", 1.0},
        {".5", 0.5},
        {"-2.5e3", -2500.0},
        {"+1.5", 1.5},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"0.00000000001e-320", 0.0},
        {"100000e304", inf},
        {".inf", inf},
        {"-.INF", -inf},
    };
    for (const auto& c : doubles) {
        const auto value = yaml_scalars::parse_double(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        // Comparing bits tells -0.0 from 0.0, which == treats as equal.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*value), std::bit_cast<std::uint64_t>(c.value))
            << c.text;
    }
    // Kept out of the table because a NaN has many bit patterns, so a bitwise comparison could
    // fail for a correct result.
    EXPECT_TRUE(std::isnan(*yaml_scalars::parse_double(".NAN")));
    EXPECT_EQ(yaml_scalars::parse_double("1.0.0"), std::nullopt);
    EXPECT_EQ(yaml_scalars::parse_double("true"), std::nullopt);
}

TEST(YamlScalars, FloatsAreWrittenShortestWithAFraction) {
    struct Case {
        double value;
        std::string_view text;
    };
    // Whole numbers get ".0", since a plain 100 would read back as an integer. A text with an
    // exponent, such as 1e+20, is already a float and gets no fraction.
    const Case cases[] = {
        {100.0, "100.0"},
        {0.1, "0.1"},
        {800.0, "800.0"},
        {1.25, "1.25"},
        {1e20, "1e+20"},
        {1e-7, "1e-07"},
        {-0.0, "-0.0"},
        {std::numeric_limits<double>::quiet_NaN(), ".nan"},
        {std::numeric_limits<double>::infinity(), ".inf"},
        {-std::numeric_limits<double>::infinity(), "-.inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(yaml_scalars::format_double(c.value), c.text);
    }
    // Floats need their own shortest form: 0.1f widened to double would print as
    // 0.10000000149011612.
    EXPECT_EQ(yaml_scalars::format_float(0.1f), "0.1");
    EXPECT_EQ(yaml_scalars::format_float(1.0f), "1.0");
    EXPECT_EQ(yaml_scalars::format_float(1.1f), "1.1");
}

TEST(YamlScalars, FormattedFloatsReadBackBitForBit) {
    // Includes values with no short decimal form, both ends of the normal range, the smallest
    // subnormal and negative zero, where lost digits or a lost sign would show.
    const double values[] = {0.1,
                             1.0 / 3.0,
                             -123456.789,
                             1e300,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             -0.0};
    for (const double value : values) {
        const std::string text = yaml_scalars::format_double(value);
        // The written text must also be typed as a float, or a plain scalar would change kind on
        // the way back.
        EXPECT_EQ(yaml_scalars::resolve_plain(text), PlainKind::floating) << text;
        const auto back = yaml_scalars::parse_double(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(value)) << text;
    }
    const float zoom = 1.1f;
    // The text is parsed as a double, and narrowing it must land on the same float.
    EXPECT_EQ(static_cast<float>(*yaml_scalars::parse_double(yaml_scalars::format_float(zoom))),
              zoom);
}

TEST(YamlScalars, OnlyPlainScalarsAreTyped) {
    // One document holds each style: quoted, plain, tagged, null, map and block literal, so that
    // the readers can be compared on the same nodes.
    const auto root = yaml_scalars::load(
        "quoted: \"100\"\nsingle: 'true'\nyes: yes\nplain_true: True\nnumber: 12\nfloat: 2.5\n"
        "tagged: !!int 3\ntilde: ~\nempty:\nmap: {a: 1}\nliteral: |\n  x\n");
    ASSERT_TRUE(root.has_value()) << root.error().what();
    const YAML::Node& node = *root;
    // Quoting makes a scalar text even if it looks like a number; only read_text accepts it.
    EXPECT_EQ(yaml_scalars::read_double(node["quoted"]), std::nullopt);
    EXPECT_EQ(yaml_scalars::read_text(node["quoted"]), "100");
    EXPECT_EQ(yaml_scalars::read_bool(node["single"]), std::nullopt);
    EXPECT_EQ(yaml_scalars::read_bool(node["yes"]), std::nullopt);
    EXPECT_EQ(yaml_scalars::read_bool(node["plain_true"]), true);
    EXPECT_EQ(yaml_scalars::read_int(node["number"]), 12);
    EXPECT_EQ(yaml_scalars::read_uint(node["number"]), 12u);
    // An integer widens to double on request, but a float is not cut down to an integer below.
    EXPECT_EQ(yaml_scalars::read_double(node["number"]), 12.0);
    EXPECT_EQ(yaml_scalars::read_text(node["number"]), "12");
    EXPECT_EQ(yaml_scalars::read_double(node["float"]), 2.5);
    EXPECT_EQ(yaml_scalars::read_int(node["float"]), std::nullopt);
    // An explicit tag also takes a scalar out of the plain rules, so !!int 3 is not read as an
    // integer.
    EXPECT_EQ(yaml_scalars::read_int(node["tagged"]), std::nullopt);
    // As text, every spelling of null, even an absent value, becomes the word "null".
    EXPECT_EQ(yaml_scalars::read_text(node["tilde"]), "null");
    EXPECT_EQ(yaml_scalars::read_text(node["empty"]), "null");
    EXPECT_EQ(yaml_scalars::read_double(node["tilde"]), std::nullopt);
    EXPECT_EQ(yaml_scalars::read_text(node["map"]), std::nullopt);
    EXPECT_EQ(yaml_scalars::read_bool(node["map"]), std::nullopt);
    EXPECT_EQ(yaml_scalars::read_text(node["literal"]), "x\n");
    // Looking up an absent key gives an undefined node, which the reader has to accept without
    // throwing.
    EXPECT_EQ(yaml_scalars::read_text(node["missing"]), std::nullopt);
}

TEST(YamlScalars, LoadRejectsWhatYamlCppAcceptsSilently) {
    struct Case {
        std::string_view name;
        std::string text;
        std::string error;
    };
    // Each line after the first refers eight times to the one before, so the size multiplies by
    // eight. Counting each list and its items, a has 11 nodes, b 89, c 713, d 5705, e 45641 and f
    // 365129. The limit of 100000 is therefore passed by the sixth line, although the text itself
    // is short.
    std::string laughs = "a: &a [x, x, x, x, x, x, x, x, x, x]\n";
    for (char level = 'b'; level <= 'j'; ++level) {
        const char previous = static_cast<char>(level - 1);
        laughs += fmt::format("{0}: &{0} [*{1}, *{1}, *{1}, *{1}, *{1}, *{1}, *{1}, *{1}]\n", level,
                              previous);
    }
    // For a repeated key the position is that of the second occurrence, counted from one: in "-
    // {k: 1, k: 1}" the second k is at column 10. Keys are compared by their text, so '1' and 1
    // clash, as do ~ and null.
    const Case cases[] = {
        {"top-level repeat", "a: 1\nb: 2\na: 3\n",
         "yaml-cpp: error at line 3, column 1: repeated mapping key \"a\""},
        {"nested repeat", "window:\n  x: 1\n  x: 2\n",
         "yaml-cpp: error at line 3, column 3: repeated mapping key \"x\""},
        {"repeat inside a list", "- {k: 1, k: 1}\n",
         "yaml-cpp: error at line 1, column 10: repeated mapping key \"k\""},
        {"null spellings are one key", "~: 1\nnull: 2\n",
         "yaml-cpp: error at line 2, column 1: repeated mapping key \"null\""},
        {"quoted and plain are one key", "'1': a\n1: b\n",
         "yaml-cpp: error at line 2, column 1: repeated mapping key \"1\""},
        {"second document", "a: 1\n---\nb: 2\n",
         "yaml-cpp: error at line 3, column 1: more than one document in the text"},
        {"recursive alias", "&a [*a]",
         "yaml-cpp: error at line 1, column 1: nesting deeper than 1000 levels or a recursive "
         "alias"},
        {"alias expansion", laughs, "more than 100000 nodes after alias expansion"},
        {"syntax", "{", "yaml-cpp: error at line 1, column 1: end of map flow not found"},
    };
    for (const auto& c : cases) {
        const auto result = yaml_scalars::load(c.text);
        ASSERT_FALSE(result.has_value()) << c.name;
        // Only the end of the message is compared, so any text before the reason may change.
        EXPECT_TRUE(std::string_view(result.error().what()).ends_with(c.error))
            << c.name << ": " << result.error().what();
    }
}

TEST(YamlScalars, LoadAcceptsEmptyAndOrdinaryDocuments) {
    // Text without content is a null document, not an error.
    for (const std::string_view text : {"", "  \n", "# only a comment\n"}) {
        const auto result = yaml_scalars::load(text);
        ASSERT_TRUE(result.has_value()) << text;
        EXPECT_TRUE(result->IsNull()) << text;
    }
    const auto result = yaml_scalars::load("a: &x {k: 1}\nb: *x\nc: [1, {k: 2}]\n");
    ASSERT_TRUE(result.has_value()) << result.error().what();
    // A single alias is legal and leads to the anchored map; the limits above apply only to
    // recursion and excessive expansion.
    EXPECT_EQ((*result)["b"]["k"].Scalar(), "1");
}

TEST(YamlScalars, EmitterHelpersQuoteOnlyWhatWouldChangeType) {
    YAML::Emitter out;
    out << YAML::BeginMap;
    // The "k" prefix keeps each key plain text, so any quotes in the output come from emit_text.
    // "yes" stays bare because it is no boolean under these rules.
    for (const char* text : {"true", "1", "null", "", "1.0", "yes", "plain text", "1.0.0-89"}) {
        out << YAML::Key << std::string("k") + text << YAML::Value;
        yaml_scalars::emit_text(out, text);
    }
    out << YAML::Key << "none" << YAML::Value;
    yaml_scalars::emit_null(out);
    out << YAML::Key << "width" << YAML::Value;
    yaml_scalars::emit_double(out, 800.0);
    out << YAML::Key << "zoom" << YAML::Value;
    yaml_scalars::emit_float(out, 1.25f);
    out << YAML::Key << "low" << YAML::Value;
    yaml_scalars::emit_double(out, -std::numeric_limits<double>::infinity());
    out << YAML::EndMap;
    // The emitter records errors instead of throwing, so its state is checked before the text is
    // used.
    ASSERT_TRUE(out.good()) << out.GetLastError();
    EXPECT_EQ(std::string(out.c_str()),
              "ktrue: \"true\"\n"
              "k1: \"1\"\n"
              "knull: \"null\"\n"
              "k: \"\"\n"
              "k1.0: \"1.0\"\n"
              "kyes: yes\n"
              "kplain text: plain text\n"
              "k1.0.0-89: 1.0.0-89\n"
              "none: null\n"
              "width: 800.0\n"
              "zoom: 1.25\n"
              "low: -.inf");
}

// --- JSON values as YAML ----------------------------------------------------------------

using nlohmann::json;

TEST(YamlCodec, EveryJsonKindRoundTrips) {
    // Strings that would turn into another type, or break YAML syntax, if written plain: number
    // lookalikes, outer blanks, line breaks, comment signs and quotes.
    const json texts =
        json::array({"true", "1",    "",     "null",  "~",      "1.0",       ".inf",
                     "yes",  "0x1F", "a\nb", " lead", "trail ", "a: b",      "#x",
                     "- x",  "[x]",  "é",    "'q'",   "\"dq\"", "tab\there", "1.0.0-89.89"});
    // Keys need the same care as values. An empty key written plain would be read as null and
    // collide with the key "null" in this map.
    const SettingsValues values = {
        {"texts", texts},
        {"numbers", json::array({100.0, 0.1, -0.0, 1e300, 0, -1, INT64_MIN, UINT64_MAX,
                                 std::numeric_limits<double>::infinity()})},
        {"flags", json::array({true, false, nullptr})},
        {"nested", json::parse(R"({"b": {"y": [1, {"z": []}], "x": {}}, "a": [[], [null]]})")},
        {"", "empty key"},
        {"1", "numeric key"},
        {"null", nullptr},
    };
    const YamlCodec codec;
    const std::string yaml = codec.encode(values);
    const auto decoded = codec.decode(yaml);
    ASSERT_TRUE(decoded.has_value()) << decoded.error().to_string() << "\n" << yaml;
    EXPECT_EQ(*decoded, values) << yaml;
    // JSON equality treats 100 and 100.0 as the same number, so the comparison above would miss a
    // changed kind. Elements 0, 4 and 7 are 100.0, 0 and UINT64_MAX.
    EXPECT_TRUE(decoded->at("numbers")[0].is_number_float());
    EXPECT_TRUE(decoded->at("numbers")[4].is_number_integer());
    EXPECT_TRUE(decoded->at("numbers")[7].is_number_unsigned());
}

TEST(YamlCodec, WritesKeysInByteOrderAtEveryLevel) {
    // Both levels are given out of order, so sorted output cannot come from the order of
    // insertion.
    const SettingsValues values = {
        {"updater", {{"skip_version", "1"}, {"previous_check_date", nullptr}}},
        {"installed",
         {{"version", "1.0.0-89.89"},
          {"latest", "2025-01-31T09:15:02.120+01:00"},
          {"first", "2025-01-31T09:15:02+01:00"}}},
        {"telemetry", {{"previous_daily_date", "2025-01-31T09:15:02Z"}}},
        {"zoom", 100.0},
        {"list", json::array({"true", 2})},
    };
    // The skipped version is the string "1" and needs quotes. Dates and dotted versions match no
    // number form and stay bare.
    EXPECT_EQ(YamlCodec().encode(values),
              "installed:\n"
              "  first: 2025-01-31T09:15:02+01:00\n"
              "  latest: 2025-01-31T09:15:02.120+01:00\n"
              "  version: 1.0.0-89.89\n"
              "list:\n"
              "  - \"true\"\n"
              "  - 2\n"
              "telemetry:\n"
              "  previous_daily_date: 2025-01-31T09:15:02Z\n"
              "updater:\n"
              "  previous_check_date: null\n"
              "  skip_version: \"1\"\n"
              "zoom: 100.0\n");
    // An empty map is written as {} because an empty text would be a null document.
    EXPECT_EQ(YamlCodec().encode({}), "{}\n");
}

TEST(YamlCodec, ReadsOnlyPlainScalarsAsTyped) {
    // The value of i exceeds the unsigned 64-bit range and becomes the double 1e20, losing its
    // last digits. The tagged h turns into the text "7", and the null key is stored under the name
    // "null".
    const auto decoded = YamlCodec().decode(
        "a: yes\nb: \"100\"\nc: 100\nd: 1.5\ne: True\nf: ~\ng: 'null'\nh: !!int 7\n"
        "i: 99999999999999999999\n~: k\n");
    ASSERT_TRUE(decoded.has_value()) << decoded.error().to_string();
    const SettingsValues expected = {{"a", "yes"}, {"b", "100"},   {"c", 100},    {"d", 1.5},
                                     {"e", true},  {"f", nullptr}, {"g", "null"}, {"h", "7"},
                                     {"i", 1e20},  {"null", "k"}};
    EXPECT_EQ(*decoded, expected);
}

TEST(YamlCodec, EmptyTextHoldsNoSettings) {
    // A null document and an empty mapping both decode to an empty map, so an empty settings file
    // is no failure.
    for (const std::string_view text : {"", "\n", "{}", "# nothing\n"}) {
        const auto decoded = YamlCodec().decode(text);
        ASSERT_TRUE(decoded.has_value()) << text;
        EXPECT_TRUE(decoded->empty()) << text;
    }
}

TEST(YamlCodec, DecodingFailuresNameTheReason) {
    struct Case {
        std::string_view text;
        std::string error;
    };
    // Byte offsets count from zero, lines and columns from one. In the third text, "a: 1" and its
    // line break fill bytes 0 to 4, so the bad byte is at 5. In the fourth, ED A0 80 encodes a
    // surrogate, which UTF-8 forbids, and the sequence starts at 4.
    const Case cases[] = {
        {"- a\n- b\n",
         "YAML deserialization failed: expected a mapping at the top level, found a sequence"},
        {"just text",
         "YAML deserialization failed: expected a mapping at the top level, found a "
         "scalar"},
        {"a: 1\n\xff: 2\n", "YAML deserialization failed: invalid UTF-8 at byte offset 5"},
        {"a: \"\xed\xa0\x80\"\n", "YAML deserialization failed: invalid UTF-8 at byte offset 4"},
        {"a: 1\na: 2\n",
         "YAML deserialization failed: yaml-cpp: error at line 2, column 1: repeated mapping key "
         "\"a\""},
        {"a: {",
         "YAML deserialization failed: yaml-cpp: error at line 1, column 1: end of map flow "
         "not found"},
        {"? [a]\n: 1\n",
         "YAML deserialization failed: yaml-cpp: error at line 1, column 3: a mapping key must be "
         "a "
         "scalar"},
    };
    for (const auto& c : cases) {
        const auto decoded = YamlCodec().decode(c.text);
        ASSERT_FALSE(decoded.has_value()) << c.text;
        // std::get throws if the error holds another alternative, so the kind is checked first.
        ASSERT_TRUE(decoded.error().is_codec()) << c.text;
        EXPECT_EQ(std::get<StoreError::Codec>(decoded.error().value()).text, c.error);
    }
}

TEST(YamlCodec, GenuineReplacementCharactersAreValidText) {
    // These bytes are a well-formed U+FFFD. Detecting bad input by searching the decoded text for
    // that character would wrongly refuse them.
    const auto value = data_codec::from_yaml("a: \"\xEF\xBF\xBD\"\n");
    ASSERT_TRUE(value.has_value()) << value.error().what();
    EXPECT_EQ((*value)["a"], "\xEF\xBF\xBD");
    // Unlike decoding settings, this lower-level function accepts a list at the top level.
    EXPECT_EQ(data_codec::to_yaml(json::array({1, "x"})), "- 1\n- x\n");
}

}  // namespace
}  // namespace nivra
