/*
 * Runs the HTTPS client against a local TLS server whose certificate authority is passed in
 * through the options. get(), post_json() and download() return either an answer or a Failure with
 * a kind and a text. The fixture registers its routes and then starts the server, and tests
 * compare both the client's result and the requests the server recorded. Ports that refuse or stay
 * silent provide the network failures.
 */
#include "shared/components/http/https_client.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "testing/temp_dir.h"
#include "testing/tls_server.h"

namespace nivra::https {

// GoogleTest finds PrintTo through the argument's namespace, so it has to stand in nivra::https,
// outside the unnamed namespace. The cut at 80 characters keeps a 100000-byte body out of failure
// messages.
void PrintTo(const Response& response, std::ostream* out) {
    *out << response.status << ' ' << response.body.substr(0, 80);
}

void PrintTo(const Failure& failure, std::ostream* out) {
    *out << static_cast<int>(failure.kind) << ' ' << failure.text;
}

namespace {

using namespace std::chrono_literals;
using nivra::testing::RecordedRequest;
using nivra::testing::SilentPort;
using nivra::testing::TlsServer;

// Redirects are off unless a test asks for them, and the generous timeout keeps a slow machine
// from failing tests that are not about time.
ClientOptions trusting(std::chrono::milliseconds timeout = 5000ms, long max_redirects = 0) {
    return {timeout, max_redirects, TlsServer::ca_file()};
}

class HttpsClientTest : public ::testing::Test {
  protected:
    HttpsClientTest() {
        server.routes().Post("/echo",
                             [](const httplib::Request& request, httplib::Response& response) {
                                 response.status = 201;
                                 response.set_content("got " + request.body, "text/plain");
                             });
        server.routes().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        server.routes().Get("/file", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(100000, 'x'), "application/octet-stream");
        });
        // The address is built when a request arrives, not when the route is registered, because
        // the handler needs the port of the running server.
        server.routes().Get("/moved", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(server.url("/file"));
        });
        server.routes().Get("/to-http", [this](const httplib::Request&,
                                               httplib::Response& response) {
            response.set_redirect("http://127.0.0.1:" + std::to_string(server.port()) + "/file");
        });
        server.start();
    }

    // libcurl takes proxy settings from the environment, which could draw requests away from the
    // local server. Being declared first, this member is built before the server and destroyed
    // after it.
    nivra::testing::ClearedProxy no_proxy;
    TlsServer server;
};

TEST_F(HttpsClientTest, PostSendsTheJsonBodyAndAnswersWithStatusAndBody) {
    auto response = post_json(server.url("/echo"), R"({"a":1})", trusting());

    EXPECT_EQ(response, (Response{201, R"(got {"a":1})"}));
    // The server's record shows what was really sent, including the content type that post_json()
    // adds by itself.
    EXPECT_EQ(server.requests(),
              (std::vector<RecordedRequest>{{"POST", "/echo", "application/json", R"({"a":1})"}}));
}

TEST_F(HttpsClientTest, AnErrorStatusIsAnAnswerNotAFailure) {
    // An HTTP error status still fills the success side of the result, so callers have to look at
    // the status themselves.
    EXPECT_EQ(get(server.url("/missing"), trusting()), (Response{404, "not here"}));
}

TEST_F(HttpsClientTest, RedirectsAreFollowedOnlyWhenAskedAndOnlyToHttps) {
    // With a limit of zero the redirect itself is the answer, not an error.
    auto unfollowed = get(server.url("/moved"), trusting());
    ASSERT_TRUE(unfollowed.has_value());
    EXPECT_EQ(unfollowed->status, 302);

    auto followed = get(server.url("/moved"), trusting(5000ms, 10));
    ASSERT_TRUE(followed.has_value());
    EXPECT_EQ(*followed, (Response{200, std::string(100000, 'x')}));

    // The redirect limit is not the obstacle here: the target's scheme is refused, with the same
    // kind as a plain http address given directly.
    auto to_http = get(server.url("/to-http"), trusting(5000ms, 10));
    ASSERT_FALSE(to_http.has_value());
    EXPECT_EQ(to_http.error().kind, FailureKind::bad_request);
    // One request for the unfollowed redirect, two for the followed one and its target, and one
    // for /to-http make four.
    EXPECT_EQ(server.requests().size(), 4U) << "the plain http target is never asked";
}

TEST_F(HttpsClientTest, DownloadStreamsTheBodyIntoAPrivateNewFile) {
    nivra::testing::TempDir folder;
    auto file = folder.path() / "package";

    EXPECT_EQ(download(server.url("/file"), file, trusting()), 200L);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits. What remains must let the owner read and write and give
    // nobody else access.
    EXPECT_EQ(info.st_mode & 0777, 0600U);
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), std::string(100000, 'x'));

    // The first download left the file in place, so the same call now fails on the file even
    // though the server would answer.
    auto again = download(server.url("/file"), file, trusting());
    ASSERT_FALSE(again.has_value()) << "an existing file is never written through";
    EXPECT_EQ(again.error().kind, FailureKind::file);
}

struct FailureCase {
    const char* name;
    std::string url;
    ClientOptions options;
    FailureKind expected;
};

TEST_F(HttpsClientTest, FailuresAreClassified) {
    SilentPort silent(SilentPort::Mode::never_answers);
    SilentPort refusing(SilentPort::Mode::refuses);
    // The unclosed bracket makes the address unparsable. A certificate from an unknown authority
    // and a refused connection share one kind, so callers can't tell them apart by kind. The
    // silent port gets 200 ms, which keeps the wait for its timeout short.
    const FailureCase cases[] = {
        {"plain http", "http://127.0.0.1:" + std::to_string(server.port()) + "/file", trusting(),
         FailureKind::bad_request},
        {"malformed url", "https://[::1", trusting(), FailureKind::bad_request},
        {"untrusted CA", server.url("/file"),
         ClientOptions{5000ms, 0, TlsServer::untrusted_ca_file()}, FailureKind::connection_failed},
        {"refused", refusing.url("/file"), trusting(), FailureKind::connection_failed},
        {"never answers", silent.url("/file"), trusting(200ms), FailureKind::timeout},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto response = get(c.url, c.options);
        ASSERT_FALSE(response.has_value());
        EXPECT_EQ(response.error().kind, c.expected) << response.error().text;
        // The kind alone is not enough; callers also need a text to show or log.
        EXPECT_FALSE(response.error().text.empty());
    }
    // None of the failures got as far as a request: the scheme is refused before connecting, and
    // the untrusted certificate ends the handshake.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpsClientTest, ThePlainHttpFailureSaysWhy) {
    // Nothing needs to listen on this port, since the scheme is rejected before a connection is
    // tried.
    auto response = post_json("http://127.0.0.1:1/", "{}", trusting());
    ASSERT_FALSE(response.has_value());
    EXPECT_EQ(response.error(),
              (Failure{FailureKind::bad_request,
                       "Protocol \"http\" not supported or disabled in libcurl"}));
}

}  // namespace
}  // namespace nivra::https
