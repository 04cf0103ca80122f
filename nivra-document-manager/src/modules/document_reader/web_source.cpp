/*
 * Fetches a web document with libcurl and returns it as decoded text. read sets up one easy handle
 * per call, on_body_data collects the body into a Body under a size limit, and the charset from
 * the Content-Type header then steers the decoding. Failures come back as a SourceError: an
 * oversized body and exhausted memory share one kind, and other transfer failures become network
 * errors.
 */
#include "modules/document_reader/web_source.h"

#include <memory>
#include <new>
#include <optional>

#include <curl/curl.h>

#include "modules/document_reader/charset_decoder.h"

namespace nivra::web_source {
namespace {

// Only the web: a redirect must not lead the reader to a local file or another protocol.
constexpr const char* allowed_protocols = "http,https";

struct EasyCleanup {
    void operator()(CURL* handle) const noexcept { curl_easy_cleanup(handle); }
};
using EasyHandle = std::unique_ptr<CURL, EasyCleanup>;

// Shared between read and the write callback. The flags record why the callback stopped, which
// libcurl's own result code cannot tell.
struct Body {
    std::string bytes;
    std::uint64_t max_bytes = 0;
    bool too_big = false;
    bool no_memory = false;
};

// Counts the body as it arrives, because a server need not declare its length (or may
// declare it wrongly). Returning less than was given makes libcurl stop the transfer.
std::size_t on_body_data(char* data, std::size_t size, std::size_t count, void* user) {
    auto& body = *static_cast<Body*>(user);
    const std::size_t length = size * count;
    // Subtracting cannot wrap, because the stored size never passes max_bytes. With a limit of 10
    // and 8 bytes held, a chunk of 2 fits and a chunk of 3 ends the transfer.
    if (length > body.max_bytes - body.bytes.size()) {
        body.too_big = true;
        return 0;
    }
    // An exception must not travel through libcurl's C frames, so the failure is kept as a flag
    // and reported after the transfer.
    try {
        body.bytes.append(data, length);
    } catch (const std::bad_alloc&) {
        body.no_memory = true;
        return 0;
    }
    return length;
}

bool global_init() {
    // The static runs the global setup once, even with several threads arriving together. A
    // failure is remembered too, so later reads fail without another attempt.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return initialised;
}

// Prefers the detailed text from the error buffer and falls back to libcurl's general description
// when that is null or empty.
SourceError network_error(CURLcode code, const char* message) {
    if (message != nullptr && message[0] != '\0') {
        return SourceError::network_error(message);
    }
    return SourceError::network_error(curl_easy_strerror(code));
}

}  // namespace

std::expected<std::string, SourceError> read(std::string_view url, const WebLimits& limits) {
    if (!global_init()) {
        return std::unexpected(network_error(CURLE_FAILED_INIT, nullptr));
    }
    // libcurl takes the address as a C string; an embedded NUL would silently cut it.
    if (url.find('\0') != std::string_view::npos) {
        return std::unexpected(network_error(CURLE_URL_MALFORMAT, nullptr));
    }
    EasyHandle handle(curl_easy_init());
    if (!handle) {
        return std::unexpected(network_error(CURLE_FAILED_INIT, nullptr));
    }
    CURL* curl = handle.get();
    // The view need not end in a NUL, so a string copy supplies the C string.
    const std::string address(url);
    Body body;
    body.max_bytes = limits.max_body_bytes;
    char message[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for timeouts, which matters in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, allowed_protocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, allowed_protocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.max_redirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeout.count()));
    // Lets libcurl refuse a body whose declared length is too large before it is downloaded;
    // on_body_data covers the rest.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(limits.max_body_bytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body_data);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);

    const CURLcode code = curl_easy_perform(curl);
    // The flags must be tested before the general check below, since a transfer stopped by the
    // callback would otherwise be reported as a network write error.
    if (body.too_big || body.no_memory || code == CURLE_FILESIZE_EXCEEDED ||
        code == CURLE_OUT_OF_MEMORY) {
        return std::unexpected(SourceError::out_of_memory());
    }
    if (code != CURLE_OK) {
        return std::unexpected(network_error(code, message));
    }

    std::optional<std::string> charset;
    // libcurl owns this string and it lives as long as the handle, so it is not freed here.
    char* content_type = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &content_type) == CURLE_OK &&
        content_type != nullptr) {
        charset = charset_decoder::charset_of(content_type);
    }
    try {
        return charset_decoder::decode(body.bytes, charset);
    } catch (const std::bad_alloc&) {
        return std::unexpected(SourceError::out_of_memory());
    }
}

}  // namespace nivra::web_source
