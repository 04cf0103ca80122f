#pragma once

// HTTPS servers on the loopback interface for the clients' tests. The certificates are an
// EC P-256 CA and a leaf for 127.0.0.1 and "localhost" that it signed, made once per test
// program; a client trusts them through `ca_file()`. Tests that use these servers clear the
// proxy variables (see ClearedProxy), so a developer's proxy never sees their requests.

#include <httplib.h>

#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "shared/utils/unique_fd.h"
#include "testing/scoped_env.h"

namespace nivra::testing {

struct RecordedRequest {
    std::string method;
    std::string path;
    std::string content_type;
    std::string body;

    bool operator==(const RecordedRequest&) const = default;
};

void PrintTo(const RecordedRequest& request, std::ostream* out);

class TlsServer {
  public:
    TlsServer();
    // Stops the server and waits for its thread.
    ~TlsServer();
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;

    // The PEM file of the CA that signed every server's certificate.
    static const std::string& ca_file();
    // The PEM file of a CA that signed nothing any server shows.
    static const std::string& untrusted_ca_file();

    // Handlers go in before `start`, as the server reads them without a lock.
    httplib::Server& routes() { return *server_; }
    // Binds a free port on 127.0.0.1 and serves on a thread of its own.
    void start();

    int port() const { return port_; }
    // "https://127.0.0.1:<port>" followed by `path`.
    std::string url(std::string_view path = "") const;
    // Every request the server received, in order, recorded before it was answered.
    std::vector<RecordedRequest> requests() const;

  private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<RecordedRequest> requests_;
};

// A loopback port that takes connections but never answers, so a client runs into its
// time-out; or one that refuses them. The socket is closed when the object goes.
class SilentPort {
  public:
    enum class Mode { never_answers, refuses };
    explicit SilentPort(Mode mode = Mode::never_answers);

    int port() const { return port_; }
    // "https://127.0.0.1:<port>" followed by `path`.
    std::string url(std::string_view path = "") const;

  private:
    UniqueFd socket_;
    int port_ = 0;
};

// Clears the proxy variables for the life of the object.
class ClearedProxy {
  public:
    ClearedProxy();

  private:
    std::vector<std::unique_ptr<ScopedEnv>> cleared_;
};

}  // namespace nivra::testing
