#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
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

  explicit LoopbackServer(Reply reply) : reply_(std::move(reply)) { listen(); }
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  std::string url(std::string_view pathAndQuery = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(pathAndQuery);
  }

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
  static std::string refusingUrl(std::string_view pathAndQuery = "/");

  // Decodes a query value as a web server's form reader does: %XX is the byte XX and "+" a
  // space. A client that leaves "+" or "%" unencoded therefore reads back changed.
  static std::string formDecode(std::string_view text);
  // The query's "key=value" pairs in order, decoded; a pair without "=" has an empty value.
  static std::vector<std::pair<std::string, std::string>> queryPairs(std::string_view query);

 private:
  void listen();
  void acceptLoop();
  void serve(int client);
  // Waits up to `ms` or until the server stops; true when the full time passed.
  bool pause(int64_t ms);

  Reply reply_;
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
}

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
  // Reads what has arrived, a poll at a time, so that a silent client does not keep the server
  // from stopping.
  auto receive = [&](std::string& into) {
    char buffer[4096];
    while (!stop_) {
      pollfd waiting{client, POLLIN, 0};
      int ready = ::poll(&waiting, 1, 10);
      if (ready < 0) return false;
      if (ready == 0) continue;
      ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return false;
      into.append(buffer, static_cast<size_t>(n));
      return true;
    }
    return false;
  };
  std::string data;
  size_t headEnd;
  while ((headEnd = data.find("\r\n\r\n")) == std::string::npos)
    if (!receive(data)) {
      close(client);
      return;
    }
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
  while (request.body.size() < length && receive(request.body)) {
  }
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
  }
  changed_.notify_all();

  if (int64_t delay = delayMs_; delay > 0 && !pause(delay)) {
    close(client);
    return;
  }
  auto answer = reply_(request);
  if (!answer) {
    while (pause(1000)) {
    }
    close(client);
    return;
  }
  send(client, answer->data(), answer->size(), MSG_NOSIGNAL);
  close(client);
}

inline std::string LoopbackServer::refusingUrl(std::string_view pathAndQuery) {
  // A port the system hands out and that is closed again at once: nothing listens on it.
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
  close(probe);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + std::string(pathAndQuery);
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
