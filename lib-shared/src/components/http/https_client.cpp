/*
 * Performs single HTTPS requests through libcurl and reports problems as Failure values. Each
 * public function opens its own Request, which applies the shared settings, then adds its method,
 * body and write callback, and finally performs the transfer. post_json and get collect the answer
 * in memory, while download streams it to a newly created file. An HTTP error status is not a
 * Failure here: it comes back as a status for the caller to judge.
 */
#include "shared/components/http/https_client.h"

#include <curl/curl.h>
#include <fcntl.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <system_error>

#include "shared/utils/unique_fd.h"

namespace nivra::https {

namespace {

// libcurl's global set-up is not safe to race on older builds; it is done once and never
// undone, as the telemetry thread may still be using the library when the program ends.
void initialise_curl_once() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

// Failed TLS handshakes and certificate checks count as connection failures. A URL with a scheme
// other than https is reported by libcurl as an unsupported protocol and becomes bad_request.
// Codes not listed, such as too many redirects, end as network.
FailureKind kind_of(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
            return FailureKind::connection_failed;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_SEND_ERROR:
            return FailureKind::bad_request;
        case CURLE_OPERATION_TIMEDOUT:
            return FailureKind::timeout;
        default:
            return FailureKind::network;
    }
}

// One request's handle with the settings every request shares.
class Request {
  public:
    // Must succeed before set or perform is called, since the handle does not exist until then.
    std::expected<void, Failure> open(std::string_view url, const ClientOptions& options) {
        initialise_curl_once();
        handle_.reset(curl_easy_init());
        if (!handle_) {
            return std::unexpected(
                Failure{FailureKind::bad_client, "Failed to create an HTTP client."});
        }
        // libcurl needs a string that ends in a zero byte, which a string_view does not promise.
        url_ = url;
        if (options.ca_file) {
            ca_file_ = *options.ca_file;
        }
        // The chain stops at the first option that fails, and set keeps that code for the message
        // below. The error buffer comes first so that it is in place for what follows. https is
        // required for the first address and for redirects alike, and the certificate must be
        // valid and match the host name.
        bool ok = set(CURLOPT_ERRORBUFFER, error_) && set(CURLOPT_URL, url_.c_str()) &&
                  set(CURLOPT_PROTOCOLS_STR, "https") &&
                  set(CURLOPT_REDIR_PROTOCOLS_STR, "https") && set(CURLOPT_SSL_VERIFYPEER, 1L) &&
                  set(CURLOPT_SSL_VERIFYHOST, 2L) &&
                  set(CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count())) &&
                  // Worker threads must not take signals for time-outs.
                  set(CURLOPT_NOSIGNAL, 1L) &&
                  set(CURLOPT_FOLLOWLOCATION, options.max_redirects > 0 ? 1L : 0L) &&
                  set(CURLOPT_MAXREDIRS, options.max_redirects);
        // Without a file of its own the request keeps libcurl's default certificate authorities.
        if (ok && ca_file_) {
            ok = set(CURLOPT_CAINFO, ca_file_->c_str());
        }
        if (!ok) {
            return std::unexpected(Failure{FailureKind::bad_client, failure_text(setopt_failure_)});
        }
        return {};
    }

    // curl_easy_setopt is variadic and converts nothing, so Value must already be the type the
    // option expects: flags are written 1L, not 1, and the body size is cast to curl_off_t.
    template <typename Value>
    bool set(CURLoption option, Value value) {
        CURLcode code = curl_easy_setopt(handle_.get(), option, value);
        if (code != CURLE_OK) {
            setopt_failure_ = code;
            return false;
        }
        return true;
    }

    // Runs the request; the answer is the final status.
    std::expected<long, Failure> perform() {
        CURLcode code = curl_easy_perform(handle_.get());
        // Covers transfer errors only. A 404 or 500 is a completed transfer and returns as a
        // status.
        if (code != CURLE_OK) {
            return std::unexpected(Failure{kind_of(code), failure_text(code)});
        }
        long status = 0;
        curl_easy_getinfo(handle_.get(), CURLINFO_RESPONSE_CODE, &status);
        return status;
    }

    std::string failure_text(CURLcode code) const {
        // The buffer holds libcurl's detailed message when there is one; otherwise the general
        // text for the code is used.
        if (error_[0] != '\0') {
            return error_;
        }
        return curl_easy_strerror(code);
    }

  private:
    Easy handle_;
    std::string url_;
    std::optional<std::string> ca_file_;
    CURLcode setopt_failure_ = CURLE_OK;
    // libcurl holds a pointer to this array, so a Request must not be moved or copied elsewhere
    // once it is open.
    char error_[CURL_ERROR_SIZE] = {};
};

// libcurl passes size * count bytes without a closing zero and ends the transfer if the callback
// returns any other number.
size_t append_to_string(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

struct FileSink {
    UniqueFd fd;
    // The callback can only tell libcurl that it failed, so the cause is kept here for download to
    // read.
    std::error_code error;
};

size_t append_to_file(char* data, size_t size, size_t count, void* target) {
    auto* sink = static_cast<FileSink*>(target);
    if (auto written = sink->fd.write_all({data, size * count}); !written) {
        sink->error = written.error();
        // A count of 0 for a block of data makes libcurl stop with a write error.
        return 0;
    }
    return size * count;
}

// The body is written into the local response, so the transfer has to run inside this function,
// while that object exists.
std::expected<Response, Failure> perform_for_body(Request& request) {
    Response response;
    if (!request.set(CURLOPT_WRITEFUNCTION, append_to_string) ||
        !request.set(CURLOPT_WRITEDATA, &response.body)) {
        return std::unexpected(
            Failure{FailureKind::bad_client, "Failed to set up the HTTP client."});
    }
    auto status = request.perform();
    if (!status) {
        return std::unexpected(std::move(status.error()));
    }
    response.status = *status;
    return response;
}

}  // namespace

std::expected<Response, Failure> post_json(std::string_view url, std::string_view body,
                                           const ClientOptions& options) {
    Request request;
    if (auto opened = request.open(url, options); !opened) {
        return std::unexpected(std::move(opened.error()));
    }
    // libcurl does not copy the list, so it has to live until the transfer is over. The same holds
    // for the bytes of body, whose size is given explicitly because they need not end in a zero
    // byte.
    HeaderList headers(curl_slist_append(nullptr, "Content-Type: application/json"));
    if (!headers || !request.set(CURLOPT_HTTPHEADER, headers.get()) ||
        !request.set(CURLOPT_POST, 1L) ||
        !request.set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size())) ||
        !request.set(CURLOPT_POSTFIELDS, body.data())) {
        return std::unexpected(
            Failure{FailureKind::bad_client, "Failed to set up the HTTP client."});
    }
    return perform_for_body(request);
}

// No method is set because GET is libcurl's default.
std::expected<Response, Failure> get(std::string_view url, const ClientOptions& options) {
    Request request;
    if (auto opened = request.open(url, options); !opened) {
        return std::unexpected(std::move(opened.error()));
    }
    return perform_for_body(request);
}

// The body is written whatever the status is, so after a 404 the file holds the error page;
// callers must check the returned status before using the file.
std::expected<long, Failure> download(std::string_view url, const std::filesystem::path& file,
                                      const ClientOptions& options) {
    Request request;
    if (auto opened = request.open(url, options); !opened) {
        return std::unexpected(std::move(opened.error()));
    }
    FileSink sink{
        UniqueFd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)),
        {}};
    if (!sink.fd.is_open()) {
        std::error_code error(errno, std::generic_category());
        return std::unexpected(Failure{
            FailureKind::file, "Failed to create " + file.string() + ": " + error.message()});
    }
    if (!request.set(CURLOPT_WRITEFUNCTION, append_to_file) ||
        !request.set(CURLOPT_WRITEDATA, &sink)) {
        return std::unexpected(
            Failure{FailureKind::bad_client, "Failed to set up the HTTP client."});
    }
    auto status = request.perform();
    // Comes before the status test because a failed write also makes perform fail, and kind_of
    // would report that as a network problem.
    if (sink.error) {
        return std::unexpected(Failure{
            FailureKind::file, "Failed to write " + file.string() + ": " + sink.error.message()});
    }
    if (!status) {
        return std::unexpected(std::move(status.error()));
    }
    // Closed explicitly because some file systems report a failed write only at this point.
    if (auto closed = sink.fd.close()) {
        return std::unexpected(Failure{
            FailureKind::file, "Failed to write " + file.string() + ": " + closed.message()});
    }
    return *status;
}

}  // namespace nivra::https
