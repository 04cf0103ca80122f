/*
 * Tests the validation helpers for form input and the parsing of yes/no words. Each validator
 * returns whether the value passed and, if not, appends an entry to an error list supplied by the
 * caller. That list can then be joined into a message or turned into a result, where an empty list
 * means success.
 */
#include "shared/utils/data.h"

#include <gtest/gtest.h>

namespace nivra {
namespace {

TEST(Data, IsEmailLooksOnlyAtWhiteSpaceTheAtAndTheLastDot) {
    struct Case {
        std::string_view text;
        bool expected;
    };
    // There must be exactly one at sign with text before it, and text on both sides of the last
    // dot after it. So "a@.b.c" passes, since ".b" precedes its last dot, while "a@.b" fails.
    // Invalid bytes are not white space and do not fail the check.
    const Case cases[] = {
        {"a@b.c", true},
        {"a@b.c.d", true},
        {"a@.b.c", true},
        {"\u00e9@\u00e9.\u00e9", true},
        {"a@b", false},
        {"a@.b", false},
        {"a@b.", false},
        {"@b.c", false},
        {"a@", false},
        {"a@@b.c", false},
        {"a@b@c.d", false},
        {"a b@c.d", false},
        {"a@b.c ", false},
        {"a\u00a0@b.c", false},
        {"a@b.c\u3000", false},
        {"a\t@b.c", false},
        {"", false},
        {"a@b.c\xff", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(data::is_email(c.text), c.expected) << c.text;
    }
}

TEST(Data, FailedChecksCollectInOrder) {
    // All four checks share this list; the two that pass must leave it unchanged.
    ValidationErrors errors;
    EXPECT_FALSE(data::validate_email(errors, "email", "ann@example"));
    EXPECT_TRUE(data::validate_not_blank(errors, "subject", " x "));
    EXPECT_FALSE(data::validate_not_blank(errors, "feedback", " \t "));
    EXPECT_TRUE(data::validate_email(errors, "email", "ann@example.org"));

    EXPECT_EQ(errors.errors, (std::vector<FieldError>{{"Not a valid email address.", "email"},
                                                      {"Must not be blank.", "feedback"}}));
    EXPECT_EQ(data::join_messages(errors),
              "email: Not a valid email address., feedback: Must not be blank.");
    EXPECT_EQ(data::join_lines(errors),
              "email: Not a valid email address.\nfeedback: Must not be blank.");
    EXPECT_EQ(errors.to_string(),
              "Failed Validation: email: Not a valid email address., feedback: Must not be "
              "blank.");
    EXPECT_EQ(data::into_result(errors), std::unexpected(errors));
}

TEST(Data, BlankMeansUnicodeWhiteSpace) {
    ValidationErrors errors;
    // A no-break space and an em space count as blank, so trimming ASCII blanks alone would not be
    // enough.
    EXPECT_FALSE(data::validate_not_blank(errors, "feedback", "\u00a0\u2003\n"));
    EXPECT_FALSE(data::validate_not_blank(errors, "feedback", ""));
    EXPECT_EQ(errors.errors.size(), 2u);
}

TEST(Data, EmptyListIsSuccess) {
    EXPECT_TRUE(data::into_result(ValidationErrors{}).has_value());
    EXPECT_EQ(data::join_messages(ValidationErrors{}), "");
}

TEST(Data, FieldErrorWithoutField) {
    // Without a field name the message stands alone, with no colon in front.
    EXPECT_EQ((FieldError{"Something is wrong.", std::nullopt}).to_string(), "Something is wrong.");
}

TEST(Data, ParseBool) {
    struct Case {
        std::string_view text;
        std::optional<bool> expected;
    };
    // Letter case is ignored, but nothing is trimmed, so " true" gives no value. The empty braces
    // mean no value, which is distinct from false.
    const Case cases[] = {
        {"1", true},      {"t", true},       {"y", true},   {"on", true},   {"yes", true},
        {"true", true},   {"YES", true},     {"On", true},  {"TRUE", true}, {"0", false},
        {"f", false},     {"n", false},      {"no", false}, {"off", false}, {"false", false},
        {"FaLsE", false}, {" true", {}},     {"true ", {}}, {"2", {}},      {"", {}},
        {"yes\xff", {}},  {"tr\u00fce", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(data::parse_bool(c.text), c.expected) << c.text;
    }
}

}  // namespace
}  // namespace nivra
