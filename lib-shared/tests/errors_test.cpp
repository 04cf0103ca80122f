/*
 * Fixes the texts and kinds that the three error types produce, and how one turns into another. An
 * errno value becomes an IoError, which SharedError or StoreError can wrap, and exceptions from
 * yaml-cpp and nlohmann::json are turned into SharedError and StoreError values. The tests compare
 * whole strings, so a change of wording, even inside a library message, shows up here.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include <yaml-cpp/yaml.h>
#include <nlohmann/json.hpp>

#include "shared/errors/io_error.h"
#include "shared/errors/shared_error.h"
#include "shared/errors/store_error.h"

namespace nivra {
namespace {

// Smallest possible ErrorSource: it hands back a fixed text, so the wrapped case below shows what
// SharedError adds around its source.
class TextSource final : public ErrorSource {
  public:
    explicit TextSource(std::string text) : text_(std::move(text)) {}
    std::string to_string() const override { return text_; }

  private:
    std::string text_;
};

TEST(IoError, OsFailureShowsTheSystemTextAndNumber) {
    struct Case {
        int error_number;
        IoError expected;
    };
    // The number in the text is the errno value on Linux. ENOSPC shows that a code may map to the
    // kind other and still keep its system text.
    const Case cases[] = {
        {ENOENT, {IoErrorKind::not_found, "No such file or directory (os error 2)"}},
        {EISDIR, {IoErrorKind::is_a_directory, "Is a directory (os error 21)"}},
        {ENOTDIR, {IoErrorKind::not_a_directory, "Not a directory (os error 20)"}},
        {ENOSPC, {IoErrorKind::other, "No space left on device (os error 28)"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IoError::from_errno(c.error_number), c.expected);
    }
}

TEST(IoError, KindNames) {
    EXPECT_EQ(to_string(IoErrorKind::not_found), "not found");
    EXPECT_EQ(to_string(IoErrorKind::invalid_data), "invalid data");
    EXPECT_EQ(to_string(IoErrorKind::write_zero), "write zero");
    EXPECT_EQ(to_string(IoErrorKind::other), "other");
}

// Returns the converted text of a real parser failure. If parsing succeeded, the fallback string
// would reach the comparison and fail it there, so no separate check is needed.
std::string yaml_failure_text() {
    try {
        // The flow sequence is never closed, which makes yaml-cpp throw.
        YAML::Load("key: [1, 2");
    } catch (const YAML::Exception& error) {
        return SharedError::from_yaml(error).to_string();
    }
    return "no failure";
}

TEST(SharedError, DisplayTexts) {
    struct Case {
        SharedError error;
        std::string expected;
    };
    // A wrapped error reads "Error: label - source", and from_io() follows the same shape with the
    // label "IO Error". not_found() takes the place first and the name second but prints them the
    // other way round. user_exit() has no detail, yet its colon stays.
    const Case cases[] = {
        {SharedError::wrapped("Window", std::make_shared<TextSource>("no such label")),
         "Error: Window - no such label"},
        {SharedError::message("bad"), "Error: bad"},
        {SharedError::invalid_configuration("x"), "Invalid Configuration: x"},
        {SharedError::invalid_value("y"), "Invalid Value: y"},
        {SharedError::not_found("in settings", "editor"), "Not Found: 'editor', in settings"},
        {SharedError::timed_out("update"), "Timed Out: update"},
        {SharedError::user_exit(), "User exit:"},
        {SharedError::from_io(IoError::from_errno(ENOENT)),
         "Error: IO Error - No such file or directory (os error 2)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.to_string(), c.expected);
    }
}

TEST(SharedError, YamlFailureIsWrappedWithItsPosition) {
    EXPECT_EQ(yaml_failure_text(),
              "Error: YAML Error - yaml-cpp: error at line 1, column 1: end of sequence flow not "
              "found");
}

TEST(StoreError, IntoIoError) {
    struct Case {
        StoreError error;
        IoError expected;
    };
    // A codec failure becomes invalid_data, while a wrapped IoError comes back with its own kind
    // and message, not a second layer of text.
    const Case cases[] = {
        {StoreError::not_found("/a/b.yaml"), {IoErrorKind::not_found, "file not found: /a/b.yaml"}},
        {StoreError::codec("not a mapping"), {IoErrorKind::invalid_data, "not a mapping"}},
        {StoreError::io(IoError::from_errno(EISDIR)),
         {IoErrorKind::is_a_directory, "Is a directory (os error 21)"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.into_io_error(), c.expected);
        // Converting must not change what the user reads: both routes give the same message.
        EXPECT_EQ(c.error.to_string(), c.expected.message);
    }
}

TEST(StoreError, JsonConversionFailureBecomesCodec) {
    try {
        // Asking a JSON number for a string throws type_error 302. FAIL() is reached only if the
        // conversion returns, and it leaves the test at once.
        nlohmann::json(5).get<std::string>();
        FAIL() << "no conversion failure";
    } catch (const nlohmann::json::exception& failure) {
        const auto error = StoreError::from_json(failure);
        // Stops here on another variant, since the text alone would not prove which one
        // from_json() chose.
        ASSERT_TRUE(error.is_codec());
        EXPECT_EQ(error.to_string(),
                  "[json.exception.type_error.302] type must be string, but is number");
    }
}

}  // namespace
}  // namespace nivra
