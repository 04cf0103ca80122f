#pragma once

// The one HTTPS client of the program: the telemetry, feedback and update services send
// their requests through it. Each request gets a fresh libcurl handle, speaks https only
// (never plain http, not even after a redirect), always verifies the peer and its host
// name, and takes its proxy from the environment. Whether a status is an error is each
// service's rule, so every answer with a status comes back as a Response.

#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nivra::https {

struct ClientOptions {
    std::chrono::milliseconds timeout{15000};
    // 0: a 3xx is the final answer. Redirects are only ever followed to https.
    long max_redirects = 0;
    // A CA bundle to trust instead of the system's roots (tests pass their own CA).
    std::optional<std::string> ca_file;
};

struct Response {
    long status = 0;
    std::string body;

    bool operator==(const Response&) const = default;
};

enum class FailureKind {
    // The client itself could not be set up.
    bad_client,
    // Name resolution, connection, TLS handshake or peer verification failed.
    connection_failed,
    // A malformed URL, a scheme other than https, or the request could not be sent.
    bad_request,
    timeout,
    network,
    // The download's file could not be created or written.
    file,
};

struct Failure {
    FailureKind kind;
    // libcurl's own description of what went wrong, or the file error's.
    std::string text;

    bool operator==(const Failure&) const = default;
};

// POSTs `body` with the one added header "Content-Type: application/json".
std::expected<Response, Failure> post_json(std::string_view url, std::string_view body,
                                           const ClientOptions& options);
std::expected<Response, Failure> get(std::string_view url, const ClientOptions& options);
// Streams the body into `file`, which must not exist yet and is created readable by the
// owner only; the answer is the HTTP status. On a failure the file may hold part of the body.
std::expected<long, Failure> download(std::string_view url, const std::filesystem::path& file,
                                      const ClientOptions& options);

}  // namespace nivra::https
