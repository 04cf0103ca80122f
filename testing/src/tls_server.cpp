#include "testing/tls_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>

#include <cstdio>
#include <stdexcept>

#include "testing/temp_dir.h"

namespace nivra::testing {

namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Certificate = std::unique_ptr<X509, CertificateDeleter>;

void require(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("Making the test certificates failed: ") + what);
    }
}

Key make_key() {
    Key key(EVP_EC_gen("P-256"));
    require(key != nullptr, "EVP_EC_gen");
    return key;
}

void add_extension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The context names both certificates because values such as "hash" and "keyid:always" are
    // computed from the subject's key and the issuer's extensions.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    require(extension != nullptr, "X509V3_EXT_conf_nid");
    X509_add_ext(certificate, extension, -1);
    // X509_add_ext stores a copy, so this one is still owned here.
    X509_EXTENSION_free(extension);
}

// A certificate for `subject_key` named `common_name`; self-signed when there is no issuer.
Certificate make_certificate(EVP_PKEY* subject_key, const char* common_name, X509* issuer,
                             EVP_PKEY* issuer_key, long serial) {
    Certificate certificate(X509_new());
    require(certificate != nullptr, "X509_new");
    X509* c = certificate.get();
    // The field counts from zero: 2 means X.509 version 3, which extensions require.
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), serial);
    // Starting an hour in the past tolerates small clock differences; the end is 7 * 24 * 3600 =
    // 604800 seconds from now.
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 7L * 24 * 3600);
    X509_set_pubkey(c, subject_key);
    X509_NAME* name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(common_name), -1, -1, 0);
    // A self-signed certificate is its own signer, so its subject name must be filled in before it
    // is copied as the issuer name below.
    X509* signer = issuer != nullptr ? issuer : c;
    X509_set_issuer_name(c, X509_get_subject_name(signer));
    if (issuer == nullptr) {
        add_extension(c, signer, NID_basic_constraints, "critical,CA:TRUE");
        add_extension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        // The leaf's "keyid:always" copies this identifier from the CA and fails if it is absent.
        add_extension(c, signer, NID_subject_key_identifier, "hash");
    } else {
        add_extension(c, signer, NID_basic_constraints, "critical,CA:FALSE");
        add_extension(c, signer, NID_key_usage, "critical,digitalSignature");
        add_extension(c, signer, NID_ext_key_usage, "serverAuth");
        // Clients connect to the literal address from loopback_url, so the IP entry is what they
        // match; the common name would not do.
        add_extension(c, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        add_extension(c, signer, NID_authority_key_identifier, "keyid:always");
    }
    // Signing comes last because the signature covers everything set above. The result is the
    // signature's size, or 0 on failure.
    require(X509_sign(c, issuer_key, EVP_sha256()) > 0, "X509_sign");
    return certificate;
}

void write_pem(const std::string& path, X509* certificate) {
    FILE* file = std::fopen(path.c_str(), "w");
    require(file != nullptr, "fopen");
    bool ok = PEM_write_X509(file, certificate) == 1;
    // fclose runs before ok is looked at, so the file is closed even after a failed write, and an
    // error while flushing buffered data counts as well.
    require(std::fclose(file) == 0 && ok, "PEM_write_X509");
}

void write_pem(const std::string& path, EVP_PKEY* key) {
    FILE* file = std::fopen(path.c_str(), "w");
    require(file != nullptr, "fopen");
    // No cipher and no passphrase: the key is stored unencrypted, so the server can load it
    // without a prompt.
    bool ok = PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    require(std::fclose(file) == 0 && ok, "PEM_write_PrivateKey");
}

// Made on first use and kept for the rest of the test program.
struct Certificates {
    // Owns the directory behind the four paths below, which stop being valid when this object is
    // destroyed at program exit.
    TempDir folder;
    std::string ca;
    std::string untrusted_ca;
    std::string leaf;
    std::string leaf_key;

    Certificates() {
        Key ca_key = make_key();
        Certificate ca_certificate =
            make_certificate(ca_key.get(), "Nivra Test CA", nullptr, ca_key.get(), 1);
        Key leaf_key_pair = make_key();
        Certificate leaf_certificate = make_certificate(leaf_key_pair.get(), "localhost",
                                                        ca_certificate.get(), ca_key.get(), 2);
        // Carries the same name as the real CA but a different key, so a client that trusts only
        // this one finds a matching issuer name and still cannot verify the leaf.
        Key other_key = make_key();
        Certificate other_ca =
            make_certificate(other_key.get(), "Nivra Test CA", nullptr, other_key.get(), 3);

        ca = folder.file("ca.pem");
        untrusted_ca = folder.file("untrusted-ca.pem");
        leaf = folder.file("leaf.pem");
        leaf_key = folder.file("leaf-key.pem");
        write_pem(ca, ca_certificate.get());
        write_pem(untrusted_ca, other_ca.get());
        write_pem(leaf, leaf_certificate.get());
        write_pem(leaf_key, leaf_key_pair.get());
    }
};

const Certificates& certificates() {
    // A local static is initialized once even when several threads arrive together; if the
    // constructor throws, the next call tries again.
    static const Certificates made;
    return made;
}

std::string loopback_url(int port, std::string_view path) {
    return "https://127.0.0.1:" + std::to_string(port) + std::string(path);
}

}  // namespace

void PrintTo(const RecordedRequest& request, std::ostream* out) {
    *out << request.method << ' ' << request.path << " [" << request.content_type << "] "
         << request.body;
}

TlsServer::TlsServer()
    : server_(std::make_unique<httplib::SSLServer>(certificates().leaf.c_str(),
                                                   certificates().leaf_key.c_str())) {
    // The server becomes invalid rather than throwing when the certificate or key cannot be
    // loaded.
    require(server_->is_valid(), "SSLServer");
    // Recorded after the handler read the body and before the answer goes out, so a test that
    // has its answer sees the request.
    server_->set_post_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        // Handlers run on the server's worker threads while a test may be calling requests().
        std::lock_guard lock(mutex_);
        requests_.push_back(
            {request.method, request.path, request.get_header_value("Content-Type"), request.body});
    });
}

TlsServer::~TlsServer() {
    // Without a successful start() there is no thread and nothing to stop. Otherwise the join must
    // finish before the members go, since the thread uses them through this.
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

const std::string& TlsServer::ca_file() {
    return certificates().ca;
}

const std::string& TlsServer::untrusted_ca_file() {
    return certificates().untrusted_ca;
}

void TlsServer::start() {
    // The system picks a free port, so url() is useful only after this call. Binding here, not on
    // the thread, lets a failure throw to the caller.
    port_ = server_->bind_to_any_port("127.0.0.1");
    require(port_ > 0, "bind_to_any_port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the loop runs would be lost, so the server is running before anyone can
    // stop it. The wait is on the thread's first steps, not on the network.
    while (!server_->is_running()) {
        std::this_thread::yield();
    }
}

std::string TlsServer::url(std::string_view path) const {
    return loopback_url(port_, path);
}

std::vector<RecordedRequest> TlsServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

SilentPort::SilentPort(Mode mode) : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    require(socket_.is_open(), "socket");
    sockaddr_in address{};
    // sin_port stays zero, which asks the kernel for a free port; getsockname below reads back
    // which one it chose.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    require(::bind(socket_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0,
            "bind");
    // A bound socket that does not listen makes the kernel refuse connections; one that
    // listens completes them and then nothing reads what the client sends.
    if (mode == Mode::never_answers) {
        require(::listen(socket_.get(), 8) == 0, "listen");
    }
    socklen_t length = sizeof address;
    require(::getsockname(socket_.get(), reinterpret_cast<sockaddr*>(&address), &length) == 0,
            "getsockname");
    port_ = ntohs(address.sin_port);
}

std::string SilentPort::url(std::string_view path) const {
    return loopback_url(port_, path);
}

ClearedProxy::ClearedProxy() {
    // Names are listed in both letter cases because clients differ in which they read. A proxy
    // setting could otherwise send requests for the loopback address elsewhere.
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                             "no_proxy", "NO_PROXY", "HTTP_PROXY"}) {
        cleared_.push_back(std::make_unique<ScopedEnv>(name, std::nullopt));
    }
}

}  // namespace nivra::testing
