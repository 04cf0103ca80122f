/*
 * Checks reading from web addresses against a small HTTP server that the fixture starts on a
 * loopback port for each test. Each route stands for one behaviour, such as a redirect chain, an
 * odd charset, a stall or a body over the cap. A test builds an address with url, and read fetches
 * it with a fresh reader under a short time-out and a small cap, giving back the text or the error
 * as one string.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "document_manager/modules/document_reader/source_reader_core.h"
#include "testing/scoped_env.h"

namespace nivra {
namespace {

using namespace std::chrono_literals;

// The cap on body size handed to the reader, and the measure for the routes: /at-cap sends exactly
// this many bytes, /big-declared one more.
constexpr std::uint64_t test_cap = 1024;

// A loopback port that nothing listens on: bound once by the system's choice, then released.
int closed_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The address is zeroed, so its port is 0 and the system picks a free one at bind; getsockname
    // then tells which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // Stays 0 if binding or the lookup fails, which the caller checks for.
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

std::string web_outcome(const std::expected<std::string, SourceError>& result) {
    return result ? *result : "error: " + result.error().to_string();
}

// A loopback server inside the test process; nothing here reaches the network.
class SourceReaderWeb : public ::testing::Test {
  protected:
    // Routes are registered before the server starts to listen. The port is known as soon as it is
    // bound, and the test body starts only once the server is running.
    void SetUp() override {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("hello web", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            // An error status with a body, to show that the body still becomes the text.
            response.status = 404;
            response.set_content("no such page", "text/html");
        });
        server_.Get("/latin1", [](const httplib::Request&, httplib::Response& response) {
            // 0xE9 is é in Latin-1 but is not valid UTF-8 on its own, so the right text comes out
            // only if the charset in the header is honoured.
            response.set_content("caf\xE9", "text/plain; charset=ISO-8859-1");
        });
        server_.Get("/bad-utf8", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(
                "a\xFF"
                "b",
                "text/plain; charset=utf-8");
        });
        // /hop/N redirects to /hop/N-1; /hop/0 answers.
        server_.Get(R"(/hop/(\d+))",
                    [](const httplib::Request& request, httplib::Response& response) {
                        // The route's pattern admits digits only, so the conversion has a number
                        // to work on.
                        const int remaining = std::stoi(request.matches[1]);
                        if (remaining == 0) {
                            response.set_content("arrived", "text/plain");
                        } else {
                            response.set_redirect("/hop/" + std::to_string(remaining - 1));
                        }
                    });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            // A redirect that leaves HTTP for a local file; following it would return that file's
            // content in place of an error.
            response.set_redirect("file:///etc/passwd");
        });
        server_.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            // Holds the request until TearDown sets the flag, so the client's time-out always
            // comes first. The flag lets the handler return, which the server needs in order to
            // finish.
            while (!stopping_) {
                std::this_thread::sleep_for(10ms);
            }
            response.set_content("late", "text/plain");
        });
        server_.Get("/big-declared", [](const httplib::Request&, httplib::Response& response) {
            // set_content sends the length in the header, so the excess is known before the body
            // arrives.
            response.set_content(std::string(test_cap + 1, 'x'), "text/plain");
        });
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain",
                                                  [](std::size_t offset, httplib::DataSink& sink) {
                                                      // No length is announced, so the reader has to count
                                                      // as it goes. Left to finish, the body would be 17
                                                      // chunks of 256 bytes, 4352 in all: at offset 4096
                                                      // one more chunk is still written, and the next call
                                                      // ends it.
                                                      if (offset > 4 * test_cap) {
                                                          sink.done();
                                                          return true;
                                                      }
                                                      const std::string chunk(256, 'y');
                                                      return sink.write(chunk.data(), chunk.size());
                                                  });
        });
        server_.Get("/at-cap", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(test_cap, 'z'), "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits for the server thread, so that no request and no stop call comes before the server
        // is up.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }

    void TearDown() override {
        // The flag comes first to release a handler waiting in /stall; then the server is stopped
        // and its thread joined, as destroying a joinable thread would end the process. If SetUp
        // failed before the thread was started, there is nothing to join.
        stopping_ = true;
        server_.stop();
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    std::string read(const std::string& address) const {
        // 300 ms is enough for a loopback answer and keeps the stall case short.
        const SourceReaderCore reader(WebLimits{.timeout = 300ms, .max_body_bytes = test_cap});
        return web_outcome(reader.read(source::Http{address}));
    }

    // A proxy from the environment would send the loopback requests elsewhere.
    testing::ScopedEnv no_http_proxy_{"http_proxy", std::nullopt};
    // As members these take effect before SetUp starts the server thread and last until the
    // fixture is destroyed. Both spellings are covered, since either may be looked up.
    testing::ScopedEnv no_https_proxy_{"https_proxy", std::nullopt};
    testing::ScopedEnv no_all_proxy_{"all_proxy", std::nullopt};
    testing::ScopedEnv no_http_proxy_upper_{"HTTP_PROXY", std::nullopt};
    testing::ScopedEnv no_https_proxy_upper_{"HTTPS_PROXY", std::nullopt};
    testing::ScopedEnv no_all_proxy_upper_{"ALL_PROXY", std::nullopt};
    httplib::Server server_;
    std::thread thread_;
    // Atomic because the test thread sets it while a server thread reads it.
    std::atomic<bool> stopping_{false};
    int port_ = 0;
};

TEST_F(SourceReaderWeb, BodiesBecomeTheText) {
    struct Case {
        const char* path;
        std::string expected;
    };
    // A 404 page is read like any other, and broken UTF-8 is replaced here, whereas in a file it
    // is an error. Ten redirects are still followed, and a body of exactly the cap is accepted.
    const Case cases[] = {
        {"/ok", "hello web"},
        {"/missing", "no such page"},
        {"/latin1", "café"},
        {"/bad-utf8", "a\uFFFDb"},
        {"/hop/3", "arrived"},
        {"/hop/10", "arrived"},
        {"/at-cap", std::string(test_cap, 'z')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read(url(c.path)), c.expected) << c.path;
    }
}

TEST_F(SourceReaderWeb, FailuresAreNetworkErrorsNeverTimeOut) {
    const int unused_port = closed_port();
    ASSERT_GT(unused_port, 0);
    const std::string prefix = "error: Network Error: ";
    struct Case {
        const char* name;
        std::string address;
    };
    // Eleven redirects is one more than the limit allows. A stall counts as a network error too,
    // not as "Time Out". The length 19 covers the 17 characters up to the slash plus the NUL and
    // the x, which the literal alone would lose.
    const Case cases[] = {
        {"eleven redirects", url("/hop/11")},
        {"redirect to a local file", url("/to-file")},
        {"ftp address", "ftp://127.0.0.1:" + std::to_string(port_) + "/x"},
        {"closed port", "http://127.0.0.1:" + std::to_string(unused_port) + "/"},
        {"stall past the time-out", url("/stall")},
        {"not an address", "http://"},
        {"embedded NUL", std::string("http://127.0.0.1/\0x", 19)},
    };
    for (const Case& c : cases) {
        const std::string result = read(c.address);
        // Only the prefix is compared, because the detail after it differs from case to case; the
        // next check merely requires that there is some.
        EXPECT_TRUE(result.starts_with(prefix)) << c.name << ": " << result;
        EXPECT_GT(result.size(), prefix.size()) << c.name;
    }
}

TEST_F(SourceReaderWeb, BodiesOverTheCapAreTooBig) {
    // The result must be the same whether the length was announced or the cap was passed midway,
    // and no shortened text may come back.
    for (const char* path : {"/big-declared", "/big-chunked"}) {
        EXPECT_EQ(read(url(path)), "error: File Too Big (Out Of Memory)") << path;
    }
}

}  // namespace
}  // namespace nivra
