#pragma once
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace test_support {

// An HTTP server on loopback for tests of code that talks to the network. Every connection is
// served on its own thread: it reads one request (head and Content-Length body), records it,
// waits out the configured delay and answers what `reply` makes of it. A reply of none keeps the
// connection open without answering until the server goes (a server that hangs).
//
//   LoopbackServer server([](const auto& r) { return LoopbackServer::ok("fine"); });
//   client.post(server.url("/Info/Rank.aspx?p=1&"), ...);
//   server.waitForRequests(1);
//   server.requests()[0].target  // "/Info/Rank.aspx?p=1&"
//
// setDelay() makes a slow server; refuse() takes it down (later connections are refused).
//
// With Options::tls the server speaks HTTPS with a self-signed certificate for 127.0.0.1 made in
// memory at start; caFile() is that certificate as a PEM file, for the client under test to
// trust. The client keeps verifying: one that does not trust the file fails its handshake
// (counted by failedHandshakes()).
class LoopbackServer {
 public:
  struct Request {
    std::string head;    // request line and header lines, up to and including the blank line
    std::string method;  // "GET", "POST"
    std::string target;  // path and query as sent: "/Info/Rank.aspx?p=1&"
    std::string body;

    std::string path() const { return target.substr(0, target.find('?')); }
    std::string query() const {
      auto q = target.find('?');
      return q == std::string::npos ? std::string() : target.substr(q + 1);
    }
    // The value of a header, matched without regard to case; none when absent.
    std::optional<std::string> header(std::string_view name) const;
  };
  using Reply = std::function<std::optional<std::string>(const Request&)>;

  struct Options {
    bool tls = false;
  };

  explicit LoopbackServer(Reply reply) : LoopbackServer(std::move(reply), Options{}) {}
  LoopbackServer(Reply reply, Options options);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  bool tls() const { return tls_ != nullptr; }
  std::string url(std::string_view pathAndQuery = "/") const {
    return std::string(tls() ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) +
           std::string(pathAndQuery);
  }
  // The server's certificate as a PEM file (TLS only; empty otherwise).
  std::string caFile() const { return caFile_; }
  size_t failedHandshakes() const { return failedHandshakes_; }

  // Every request received so far, in the order they arrived.
  std::vector<Request> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  std::vector<std::string> heads() const {
    std::vector<std::string> out;
    for (const auto& r : requests()) out.push_back(r.head);
    return out;
  }
  // Waits until `count` requests have arrived or `limit` passes; answers how many arrived.
  size_t waitForRequests(size_t count,
                         std::chrono::milliseconds limit = std::chrono::seconds(20)) const {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [&] { return requests_.size() >= count; });
    return requests_.size();
  }

  // Replies wait this long after their request has arrived (a slow server). The wait ends early
  // when the server goes, so a test never sits out a long delay.
  void setDelay(std::chrono::milliseconds delay) { delayMs_ = delay.count(); }
  // Stops listening: connections made from now on are refused, as by a server that is down.
  void refuse();

  // A complete reply with a body.
  static std::string ok(std::string_view body, int status = 200) {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + std::string(body);
  }
  // An address on loopback that nothing listens on.
  static std::string refusingUrl(std::string_view pathAndQuery = "/", bool https = false);

  // Decodes a query value as a web server's form reader does: %XX is the byte XX and "+" a
  // space. A client that leaves "+" or "%" unencoded therefore reads back changed.
  static std::string formDecode(std::string_view text);
  // The query's "key=value" pairs in order, decoded; a pair without "=" has an empty value.
  static std::vector<std::pair<std::string, std::string>> queryPairs(std::string_view query);

 private:
  class Connection;
  void listen();
  void makeCertificate();
  void acceptLoop();
  void serve(int client);
  // Waits up to `ms` or until the server stops; true when the full time passed.
  bool pause(int64_t ms);

  Reply reply_;
  SSL_CTX* tls_ = nullptr;
  std::string caFile_;
  std::atomic<size_t> failedHandshakes_{0};
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> refusing_{false};
  std::atomic<int64_t> delayMs_{0};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<Request> requests_;
  std::vector<std::thread> connections_;
};

// --- implementation (header-only, so that any test can include it) ---

inline std::optional<std::string> LoopbackServer::Request::header(std::string_view name) const {
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
  };
  std::string wanted = lower(std::string(name)) + ":";
  size_t at = head.find("\r\n");
  while (at != std::string::npos && at + 2 < head.size()) {
    size_t start = at + 2;
    size_t end = head.find("\r\n", start);
    if (end == std::string::npos) break;
    std::string line = head.substr(start, end - start);
    if (lower(line.substr(0, wanted.size())) == wanted) {
      std::string value = line.substr(wanted.size());
      size_t first = value.find_first_not_of(" \t");
      return first == std::string::npos ? std::string() : value.substr(first);
    }
    at = end;
  }
  return std::nullopt;
}

inline LoopbackServer::LoopbackServer(Reply reply, Options options) : reply_(std::move(reply)) {
  if (options.tls) {
    // A client that hangs up mid-reply must not end the test run.
    signal(SIGPIPE, SIG_IGN);
    makeCertificate();
  }
  listen();
}

inline void LoopbackServer::makeCertificate() {
  auto fail = [](const char* what) {
    throw std::runtime_error(std::string("loopback server: ") + what);
  };
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  if (!key || !cert) fail("cannot make a key");
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), static_cast<long>(std::random_device{}() >> 1) + 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  X509V3_CTX v3;
  X509V3_set_ctx_nodb(&v3);
  X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
  // Self-signed and its own authority, so the client can take it as the one it trusts; the
  // address in the alternative names is what the client checks the host against.
  const std::pair<int, const char*> extensions[] = {
      {NID_basic_constraints, "critical,CA:TRUE"},
      {NID_key_usage, "critical,digitalSignature,keyCertSign"},
      {NID_ext_key_usage, "serverAuth"},
      {NID_subject_key_identifier, "hash"},
      {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
  };
  for (const auto& [nid, value] : extensions) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &v3, nid, value);
    if (!ext) fail("cannot make a certificate extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
  }
  if (!X509_sign(cert, key, EVP_sha256())) fail("cannot sign the certificate");

  std::string pattern =
      (std::filesystem::temp_directory_path() / "marrowfen-loopback-XXXXXX.pem").string();
  int fd = mkstemps(pattern.data(), 4);
  if (fd < 0) fail("cannot write the certificate");
  FILE* file = fdopen(fd, "w");
  PEM_write_X509(file, cert);
  fclose(file);
  caFile_ = pattern;

  tls_ = SSL_CTX_new(TLS_server_method());
  if (!tls_ || SSL_CTX_use_certificate(tls_, cert) != 1 || SSL_CTX_use_PrivateKey(tls_, key) != 1)
    fail("cannot set up TLS");
  X509_free(cert);
  EVP_PKEY_free(key);
}

inline void LoopbackServer::listen() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (listener_ < 0 ||
      bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 64) != 0)
    throw std::runtime_error("loopback server: cannot listen");
  socklen_t size = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

inline LoopbackServer::~LoopbackServer() {
  stop_ = true;
  changed_.notify_all();
  acceptor_.join();
  // The acceptor has ended, so nothing adds to the list any more.
  for (auto& t : connections_) t.join();
  if (listener_ >= 0) close(listener_);
  if (tls_) SSL_CTX_free(tls_);
  if (!caFile_.empty()) std::remove(caFile_.c_str());
}

// One accepted connection, plain or TLS, over a non-blocking socket: every wait is a short poll
// that gives up once the server stops, so a silent peer never keeps it from stopping.
class LoopbackServer::Connection {
 public:
  Connection(int fd, SSL_CTX* tls, const std::atomic<bool>& stop) : fd_(fd), stop_(stop) {
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
    if (tls) {
      ssl_ = SSL_new(tls);
      SSL_set_fd(ssl_, fd_);
    }
  }
  ~Connection() {
    if (ssl_) {
      if (handshaken_) SSL_shutdown(ssl_);
      SSL_free(ssl_);
    }
    close(fd_);
  }

  bool handshake() {
    if (!ssl_) return true;
    for (;;) {
      int rc = SSL_accept(ssl_);
      if (rc == 1) return handshaken_ = true;
      if (!waitFor(SSL_get_error(ssl_, rc))) return false;
    }
  }
  // Appends what arrives next; false when the peer is gone or the server stops.
  bool receive(std::string& into) {
    char buffer[4096];
    for (;;) {
      if (ssl_) {
        int n = SSL_read(ssl_, buffer, sizeof buffer);
        if (n > 0) {
          into.append(buffer, static_cast<size_t>(n));
          return true;
        }
        if (!waitFor(SSL_get_error(ssl_, n))) return false;
      } else {
        ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
        if (n > 0) {
          into.append(buffer, static_cast<size_t>(n));
          return true;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
        if (!waitFor(SSL_ERROR_WANT_READ)) return false;
      }
    }
  }
  bool sendAll(std::string_view data) {
    while (!data.empty()) {
      if (ssl_) {
        int n = SSL_write(ssl_, data.data(), static_cast<int>(data.size()));
        if (n > 0) {
          data.remove_prefix(static_cast<size_t>(n));
        } else if (!waitFor(SSL_get_error(ssl_, n))) {
          return false;
        }
      } else {
        ssize_t n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
        if (n > 0) {
          data.remove_prefix(static_cast<size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
          if (!waitFor(SSL_ERROR_WANT_WRITE)) return false;
        } else {
          return false;
        }
      }
    }
    return true;
  }

 private:
  // Waits for the socket to become ready as `want` asks; false for any other outcome.
  bool waitFor(int want) {
    short events = want == SSL_ERROR_WANT_READ    ? POLLIN
                   : want == SSL_ERROR_WANT_WRITE ? POLLOUT
                                                  : 0;
    if (!events) return false;
    while (!stop_) {
      pollfd waiting{fd_, events, 0};
      int ready = ::poll(&waiting, 1, 10);
      if (ready < 0) return false;
      if (ready > 0) return true;
    }
    return false;
  }

  int fd_;
  const std::atomic<bool>& stop_;
  SSL* ssl_ = nullptr;
  bool handshaken_ = false;
};

inline void LoopbackServer::refuse() {
  refusing_ = true;
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return listener_ < 0; });
}

inline void LoopbackServer::acceptLoop() {
  while (!stop_) {
    if (refusing_) {
      std::lock_guard lock(mutex_);
      if (listener_ >= 0) close(listener_);
      listener_ = -1;
      changed_.notify_all();
      return;
    }
    pollfd waiting{listener_, POLLIN, 0};
    if (::poll(&waiting, 1, 10) <= 0) continue;
    int client = accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, client] { serve(client); });
  }
}

inline bool LoopbackServer::pause(int64_t ms) {
  std::unique_lock lock(mutex_);
  return !changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_.load(); });
}

inline void LoopbackServer::serve(int client) {
  Connection connection(client, tls_, stop_);
  if (!connection.handshake()) {
    ++failedHandshakes_;
    return;
  }
  std::string data;
  size_t headEnd;
  while ((headEnd = data.find("\r\n\r\n")) == std::string::npos)
    if (!connection.receive(data)) return;
  Request request;
  request.head = data.substr(0, headEnd + 4);
  std::string line = request.head.substr(0, request.head.find("\r\n"));
  size_t space1 = line.find(' ');
  size_t space2 = line.rfind(' ');
  request.method = line.substr(0, space1);
  if (space1 != std::string::npos && space2 > space1)
    request.target = line.substr(space1 + 1, space2 - space1 - 1);
  size_t length = 0;
  if (auto value = request.header("Content-Length")) length = std::stoul(*value);
  request.body = data.substr(headEnd + 4);
  while (request.body.size() < length && connection.receive(request.body)) {
  }
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
  }
  changed_.notify_all();

  if (int64_t delay = delayMs_; delay > 0 && !pause(delay)) return;
  auto answer = reply_(request);
  if (!answer) {
    while (pause(1000)) {
    }
    return;
  }
  connection.sendAll(*answer);
}

inline std::string LoopbackServer::refusingUrl(std::string_view pathAndQuery, bool https) {
  // A port the system hands out and that is closed again at once: nothing listens on it.
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
  close(probe);
  return std::string(https ? "https" : "http") +
         "://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + std::string(pathAndQuery);
}

inline std::string LoopbackServer::formDecode(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out.push_back(' ');
    } else if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 &&
               hex(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

inline std::vector<std::pair<std::string, std::string>> LoopbackServer::queryPairs(
    std::string_view query) {
  std::vector<std::pair<std::string, std::string>> pairs;
  size_t start = 0;
  while (start < query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string_view::npos) end = query.size();
    std::string_view pair = query.substr(start, end - start);
    if (!pair.empty()) {
      size_t eq = pair.find('=');
      if (eq == std::string_view::npos)
        pairs.emplace_back(formDecode(pair), "");
      else
        pairs.emplace_back(formDecode(pair.substr(0, eq)), formDecode(pair.substr(eq + 1)));
    }
    start = end + 1;
  }
  return pairs;
}

}  // namespace test_support
