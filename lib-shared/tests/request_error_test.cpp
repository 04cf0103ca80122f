/*
 * Checks how the outcome of an HTTP request becomes either success or an error with a text for
 * display. The mapping takes a response or a transport failure, and its table pairs the outcomes
 * with the expected error and wording. A second test wraps such errors, and validation errors, in
 * the type reported when sending fails.
 */
#include "shared/components/http/request_error.h"

#include <gtest/gtest.h>

namespace nivra::https {
namespace {

using Kind = RequestError::Kind;

// One row of the mapping table. Without an expected error the outcome must count as success, and
// the text is then not compared.
struct MapCase {
    const char* name;
    std::expected<Response, Failure> outcome;
    std::optional<RequestError> expected;
    const char* text;
};

// Statuses 400 and 599 are errors, while 204, 302 and 600 pass, so a redirect that arrives here is
// treated as a final answer. A time-out drops the message of the transport, and a file failure is
// reported as a network error with its message kept. For a bad status the message is built from
// the number, not from the response body.
TEST(RequestErrorTest, OutcomesMapToRequestErrorsWithTheirTexts) {
    const MapCase cases[] = {
        {"bad client", std::unexpected(Failure{FailureKind::bad_client, "no handle"}),
         RequestError{Kind::bad_client, "no handle"}, "Bad client: no handle"},
        {"connection", std::unexpected(Failure{FailureKind::connection_failed, "refused"}),
         RequestError{Kind::connection_failed, "refused"}, "Connection failed: refused"},
        {"request",
         std::unexpected(Failure{FailureKind::bad_request, "Protocol \"http\" not supported"}),
         RequestError{Kind::bad_request, "Protocol \"http\" not supported"},
         "Bad request: Protocol \"http\" not supported"},
        {"time-out",
         std::unexpected(Failure{FailureKind::timeout, "Operation timed out after 200 ms"}),
         RequestError{Kind::request_timeout, ""}, "Request timeout"},
        {"network", std::unexpected(Failure{FailureKind::network, "Failure when receiving data"}),
         RequestError{Kind::network, "Failure when receiving data"},
         "Network error: Failure when receiving data"},
        {"file", std::unexpected(Failure{FailureKind::file, "disk full"}),
         RequestError{Kind::network, "disk full"}, "Network error: disk full"},
        {"400", Response{400, "x"}, RequestError{Kind::bad_status, "HTTP status 400", 400},
         "Bad Status 400: HTTP status 400"},
        {"599", Response{599, ""}, RequestError{Kind::bad_status, "HTTP status 599", 599},
         "Bad Status 599: HTTP status 599"},
        {"200", Response{200, ""}, std::nullopt, ""},
        {"204", Response{204, ""}, std::nullopt, ""},
        {"302 is final", Response{302, ""}, std::nullopt, ""},
        {"600", Response{600, ""}, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mapped = map_outcome(c.outcome);
        if (!c.expected) {
            EXPECT_TRUE(mapped.has_value());
            continue;
        }
        ASSERT_FALSE(mapped.has_value());
        EXPECT_EQ(mapped.error(), *c.expected);
        EXPECT_EQ(mapped.error().to_string(), c.text);
    }
}

// The validation entries hold the message first and the field second, but are printed as "field:
// message" and joined by commas. A request error gets "Network error: " in front of its own text,
// even when its kind is a bad status.
TEST(RequestErrorTest, SendErrorsNameTheirCause) {
    ValidationErrors errors{
        {{"Not a valid email address.", "email"}, {"Must not be blank.", "feedback"}}};
    EXPECT_EQ(SendError{errors}.to_string(),
              "Validation error: Failed Validation: email: Not a valid email address., feedback: "
              "Must not be blank.");
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ((SendError{RequestError{Kind::bad_status, "HTTP status 500", 500}}.to_string()),
              "Network error: Bad Status 500: HTTP status 500");
}

}  // namespace
}  // namespace nivra::https
