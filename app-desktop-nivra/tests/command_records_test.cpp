/*
 * Checks how JSON arguments become command records, and how records become JSON text and start
 * scripts. The readers take an object, or an array with the fields in a fixed order, and return
 * either the record or an error whose exact text is compared. The writers have a compact and a
 * pretty form, and the start script embeds the pretty one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app_desktop_nivra/controller/frontend/records.h"

namespace nivra::controller::frontend::records {
namespace {

using nlohmann::json;

TEST(CommandRecordsTest, CurrentDocumentReader) {
    struct Case {
        const char* name;
        json value;
        // A parsed JSON object holds a key once, so keys that were repeated in the source text
        // have to be passed along separately.
        std::vector<std::string> duplicates;
        std::expected<CurrentDocument, std::string> expected;
    };
    // A repeat matters just for a field the record knows: `filter` twice is an error, `other`
    // twice is ignored like a single unknown key. In an array, a field that may be empty still
    // needs its place: `[1, null, null]` is read, `[1]` is refused for its length.
    const std::vector<Case> cases = {
        {"object",
         json{{"id", 7}, {"filter", "tax"}, {"select", nullptr}},
         {},
         CurrentDocument{7, "tax", std::nullopt}},
        {"array with nulls",
         json::array({1, nullptr, nullptr}),
         {},
         CurrentDocument{1, std::nullopt, std::nullopt}},
        {"without id", json{{"filter", "a"}}, {}, std::unexpected("missing field `id`")},
        {"null id", json{{"id", nullptr}}, {}, std::unexpected("invalid type: null, expected u64")},
        {"filter twice",
         json{{"id", 1}, {"filter", "b"}},
         {"filter"},
         std::unexpected("duplicate field `filter`")},
        {"unknown key twice",
         json{{"id", 1}, {"other", 2}},
         {"other"},
         CurrentDocument{1, std::nullopt, std::nullopt}},
        {"text",
         json("x"),
         {},
         std::unexpected("invalid type: string \"x\", expected struct CurrentDocument")},
        {"negative id",
         json{{"id", -1}},
         {},
         std::unexpected("invalid value: integer `-1`, expected u64")},
        {"short array",
         json::array({1}),
         {},
         std::unexpected("invalid length 1, expected struct CurrentDocument with 3 elements")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read_current_document(c.value, c.duplicates), c.expected) << c.name;
    }
}

TEST(CommandRecordsTest, FeedbackLinkAndSettingsReaders) {
    // Too few and too many elements give different texts: 2 names the record and the 3 elements it
    // needs, 4 just asks for fewer.
    EXPECT_EQ(read_submit_feedback(json::array({"a", "b"})),
              std::unexpected(
                  std::string("invalid length 2, expected struct SubmitFeedback with 3 elements")));
    EXPECT_EQ(read_submit_feedback(json::array({"a", "b", "c", "d"})),
              std::unexpected(std::string("invalid length 4, expected fewer elements in array")));
    EXPECT_EQ(read_submit_feedback(json{{"email", "a@b.c"}, {"subject", 5}, {"message", "m"}}),
              std::unexpected(std::string("invalid type: integer `5`, expected a string")));
    EXPECT_EQ(read_submit_feedback(json{{"email", "a@b.c"}, {"message", "m"}}),
              std::unexpected(std::string("missing field `subject`")));
    EXPECT_EQ(read_submit_feedback(json::array({"a@b.c", "s", "m"})),
              (SubmitFeedback{"a@b.c", "s", "m"}));

    EXPECT_EQ(read_document_link(json::object()), DocumentLink{});
    EXPECT_EQ(read_document_link(json{{"document", "a.nivra"}, {"select", "Intro"}}),
              (DocumentLink{"a.nivra", std::nullopt, "Intro"}));
    EXPECT_EQ(read_document_link(json::array({nullptr, nullptr, nullptr, nullptr})),
              std::unexpected(std::string("invalid length 4, expected fewer elements in array")));

    // The object leaves out one field and gives null for the other, and both end up empty. An
    // array gets no such leave: with 1 of its 2 elements it is refused.
    EXPECT_EQ(read_submit_user_settings(json{{"editor", nullptr}}), SubmitUserSettings{});
    EXPECT_EQ(read_submit_user_settings(json::array({"/docs"})),
              std::unexpected(std::string(
                  "invalid length 1, expected struct SubmitUserSettings with 2 elements")));
}

DocumentSettings settings_named(std::string name) {
    return DocumentSettings{DocumentDetails{3, std::move(name), true},
                            DocumentViewState{"tax", std::nullopt, {}}};
}

TEST(CommandRecordsTest, WritesCompactAndPrettyForms) {
    EXPECT_EQ(compact(to_json(AppSettings{false, true, false})),
              R"({"debug":false,"metrics":true,"trace":false})");
    EXPECT_EQ(pretty(to_json(AppSettings{})),
              "{\n  \"debug\": false,\n  \"metrics\": false,\n  \"trace\": false\n}");
    // The keys keep the order id, name, headings. A JSON object that sorts its keys would put
    // `headings` first and break this text.
    EXPECT_EQ(compact(to_json(settings_named("Notes"))),
              R"({"details":{"id":3,"name":"Notes","headings":true},)"
              R"("state":{"filter":"tax","select":null,"errors":[]}})");
    EXPECT_EQ(pretty(to_json(settings_named("Notes"))),
              "{\n"
              "  \"details\": {\n"
              "    \"id\": 3,\n"
              "    \"name\": \"Notes\",\n"
              "    \"headings\": true\n"
              "  },\n"
              "  \"state\": {\n"
              "    \"filter\": \"tax\",\n"
              "    \"select\": null,\n"
              "    \"errors\": []\n"
              "  }\n"
              "}");
    EXPECT_EQ(compact(std::vector<SectionContent>{{0, 1, std::nullopt, "<p>a</p>"}}),
              R"([{"id":0,"level":1,"name":null,"content":"<p>a</p>"}])");
    EXPECT_EQ(compact(std::vector<SearchHit>{{2, 3}}), R"([{"id":2,"level":3}])");
}

TEST(CommandRecordsTest, InitScript) {
    // Without a document the constant is still declared, as `undefined` rather than null, so a
    // page can name it without an error.
    EXPECT_EQ(init_script(AppSettings{}, std::nullopt),
              "const APP_SETTINGS = {\n  \"debug\": false,\n  \"metrics\": false,\n  \"trace\": "
              "false\n};\nconst DOCUMENT_SETTINGS = undefined;\n");
    const auto script = init_script(AppSettings{true, false, false}, settings_named("Notes"));
    // Skips the app settings in front. If the constant is not found, `substr` gets a position past
    // the end and throws, so the test fails.
    EXPECT_EQ(script.substr(script.find("const DOCUMENT_SETTINGS = ")),
              "const DOCUMENT_SETTINGS = " + pretty(to_json(settings_named("Notes"))) + ";\n");
}

TEST(CommandRecordsTest, NamesAreEscapedAndInvalidUtf8IsReplaced) {
    const auto quoted = settings_named("a\"b\nc");
    EXPECT_NE(compact(to_json(quoted)).find(R"("name":"a\"b\nc")"), std::string::npos);
    EXPECT_NE(init_script(AppSettings{}, quoted).find(R"("name": "a\"b\nc")"), std::string::npos);

    // The byte 0xFF cannot occur in UTF-8; it is replaced by U+FFFD, the bytes EF BF BD, while the
    // rest of the name is kept. Both forms have to ask for this, because the JSON library by
    // default throws when it writes such text.
    const auto invalid = settings_named("bad\xFFname");
    EXPECT_NE(compact(to_json(invalid)).find("\"name\":\"bad\xEF\xBF\xBDname\""),
              std::string::npos);
    EXPECT_NE(init_script(AppSettings{}, invalid).find("\"name\": \"bad\xEF\xBF\xBDname\""),
              std::string::npos);
}

}  // namespace
}  // namespace nivra::controller::frontend::records
