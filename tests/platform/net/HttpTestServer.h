#pragma once
// Loopback endpoints for the HTTP tests: a real server, a port that refuses connections and a
// listener that accepts connections but never answers.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"

namespace platform {

// Lets failed expectations name the result instead of dumping its bytes.
inline void PrintTo(HttpResult result, std::ostream* out) {
    *out << ToString(result);
}

namespace test {

// A certificate for 127.0.0.1 that nobody vouches for: a client that verifies must refuse it.
struct SelfSignedCertificate {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();

    SelfSignedCertificate() {
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
        X509_EXTENSION* san =
            X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
        X509_add_ext(cert, san, -1);
        X509_EXTENSION_free(san);
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSignedCertificate() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    SelfSignedCertificate(const SelfSignedCertificate&) = delete;
    SelfSignedCertificate& operator=(const SelfSignedCertificate&) = delete;
};

// Routes are added on Server() before Start().
class HttpTestServer {
public:
    enum class Transport { Plain, SelfSignedTls };

    explicit HttpTestServer(Transport transport = Transport::Plain) {
        if (transport == Transport::Plain) {
            server_ = std::make_unique<httplib::Server>();
        } else {
            // The server context takes its own references to the certificate and key.
            SelfSignedCertificate certificate;
            server_ = std::make_unique<httplib::SSLServer>(certificate.cert, certificate.key);
            scheme_ = "https";
        }
        server_->set_tcp_nodelay(true);
    }
    ~HttpTestServer() {
        server_->stop();
        if (thread_.joinable()) thread_.join();
    }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    httplib::Server& Server() { return *server_; }

    void Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        for (int i = 0; i < 5000 && !server_->is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(server_->is_running());
    }

    std::string Url(const std::string& path) const { return Url(scheme_, path); }
    std::string Url(const std::string& scheme, const std::string& path) const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_ = "http";
    std::thread thread_;
    int port_ = 0;
};

inline int BoundLoopbackSocket(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "could not bind a loopback socket";
        port = 0;
        return fd;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// The kernel completes the handshake into the backlog, so a client connects, sends its request
// and then hears nothing at all.
class SilentListener {
public:
    SilentListener() {
        fd_ = BoundLoopbackSocket(port_);
        if (fd_ >= 0 && ::listen(fd_, 16) != 0) ADD_FAILURE() << "listen failed";
    }
    ~SilentListener() {
        if (fd_ >= 0) ::close(fd_);
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A port that was free a moment ago and has no listener: connecting is refused.
inline std::string RefusingUrl() {
    int port = 0;
    int fd = BoundLoopbackSocket(port);
    if (fd >= 0) ::close(fd);
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

// Drives the client the way the frame function does, a bounded number of times.
inline bool PollUntil(const std::function<bool()>& done, int iterations = 5000) {
    for (int i = 0; i < iterations && !done(); ++i) {
        HttpClient::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

inline bool PollUntilDone(const HttpRequest& request) {
    return PollUntil([&] { return request.IsDone(); });
}

}  // namespace test
}  // namespace platform
