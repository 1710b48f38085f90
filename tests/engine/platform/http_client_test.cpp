#include "engine/platform/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>

namespace engine {
namespace {

// A one-connection-at-a-time HTTP server on loopback. Each request is answered by `reply`
// (given the request head); a reply of none keeps the connection open without answering.
class TinyServer {
 public:
  using Reply = std::function<std::optional<std::string>(const std::string& head)>;

  explicit TinyServer(Reply reply) : reply_(std::move(reply)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 16);
    socklen_t size = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~TinyServer() {
    stop_ = true;
    thread_.join();
    for (int fd : held_) close(fd);
    close(listener_);
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::vector<std::string> heads() {
    std::lock_guard lock(mutex_);
    return heads_;
  }

  static std::string ok(const std::string& body, int status = 200) {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      std::string head;
      char buffer[4096];
      while (head.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<size_t>(n));
      }
      {
        std::lock_guard lock(mutex_);
        heads_.push_back(head);
      }
      auto answer = reply_(head);
      if (!answer) {
        held_.push_back(client);
        continue;
      }
      send(client, answer->data(), answer->size(), MSG_NOSIGNAL);
      close(client);
    }
  }

  Reply reply_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> heads_;
  std::vector<int> held_;
};

std::string requestLine(const std::string& head) { return head.substr(0, head.find("\r\n")); }

// Polls like a frame loop would until `count` callbacks have run (or a generous limit passes,
// which only a hang would hit).
void pollUntil(HttpClient& client, const size_t& count, size_t wanted) {
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (count < wanted && std::chrono::steady_clock::now() < limit) {
    client.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

TEST(HttpClientTest, RepliesArriveOnThePollingThread) {
  TinyServer server([](const std::string& head) {
    return TinyServer::ok("<banner>" + requestLine(head) + "</banner>");
  });
  HttpClient client;
  const auto mainThread = std::this_thread::get_id();
  size_t done = 0;
  std::map<std::string, std::string> bodies;
  for (std::string path : {"/a", "/b", "/c", "/d", "/e"}) {
    client.get(server.url(path), [&, path](const HttpClient::Response& response) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      EXPECT_TRUE(response.ok()) << response.error;
      EXPECT_EQ(response.status, 200);
      bodies[path] = response.body;
      ++done;
    });
  }
  EXPECT_EQ(client.pending(), 5u);
  // Without poll() no callback runs, however long the replies have been waiting.
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (server.heads().size() < 5 && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(done, 0u);
  pollUntil(client, done, 5);
  ASSERT_EQ(done, 5u);
  EXPECT_EQ(client.pending(), 0u);
  EXPECT_EQ(bodies["/c"], "<banner>GET /c HTTP/1.1</banner>");
}

TEST(HttpClientTest, PostSendsAnEmptyBodyWithItsQuery) {
  TinyServer server([](const std::string&) { return TinyServer::ok("accepted"); });
  HttpClient client;
  size_t done = 0;
  std::string user = "ant & bee=1/2 クワ";
  std::string url = server.url("/Info/Rank.aspx?p=10&un=" + HttpClient::percentEncode(user) + "&");
  client.post(url, [&](const HttpClient::Response& response) {
    EXPECT_EQ(response.body, "accepted");
    ++done;
  });
  pollUntil(client, done, 1);
  ASSERT_EQ(done, 1u);
  std::string head = server.heads().at(0);
  EXPECT_EQ(requestLine(head),
            "POST /Info/Rank.aspx?p=10&un=ant%20%26%20bee%3D1%2F2%20%E3%82%AF%E3%83%AF& HTTP/1.1");
  EXPECT_NE(head.find("Content-Length: 0\r\n"), std::string::npos) << head;
}

TEST(HttpClientTest, FailuresAreRepliesWithAnError) {
  TinyServer server([](const std::string& head) -> std::optional<std::string> {
    if (head.find("GET /missing ") == 0) return TinyServer::ok("not here", 404);
    if (head.find("GET /silent ") == 0) return std::nullopt;
    return TinyServer::ok("fine");
  });
  // A port that nothing listens on.
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
  std::string closedPort = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
  close(probe);

  struct Case {
    std::string url;
    long status;
    const char* errorFragment;
    const char* body;
  };
  const Case cases[] = {
      {server.url("/missing"), 404, "HTTP status 404", "not here"},
      {server.url("/silent"), 0, "imed out", ""},
      {closedPort, 0, "", ""},
      {"file:///etc/hostname", 0, "", ""},
      {"gopher://127.0.0.1/", 0, "", ""},
  };
  HttpClient client;
  client.setTimeouts(0.3, 0.3);
  size_t done = 0;
  for (const auto& c : cases) {
    client.get(c.url, [&done, &c](const HttpClient::Response& response) {
      EXPECT_FALSE(response.ok()) << c.url;
      EXPECT_EQ(response.status, c.status) << c.url;
      EXPECT_NE(response.error.find(c.errorFragment), std::string::npos)
          << c.url << ": " << response.error;
      EXPECT_EQ(response.body, c.body) << c.url;
      ++done;
    });
  }
  pollUntil(client, done, std::size(cases));
  EXPECT_EQ(done, std::size(cases));
}

TEST(HttpClientTest, SynchronousPerformWorksOnAnyThread) {
  TinyServer server([](const std::string&) { return TinyServer::ok("line1\nline2"); });
  HttpClient::Response response;
  std::thread worker([&] {
    response = HttpClient::perform({HttpClient::Method::Get, server.url("/x")});
  });
  worker.join();
  EXPECT_TRUE(response.ok()) << response.error;
  EXPECT_EQ(response.body, "line1\nline2");
}

TEST(HttpClientTest, ShuttingDownCutsTransfersShortWithoutCallbacks) {
  TinyServer server([](const std::string&) { return std::nullopt; });
  bool called = false;
  {
    HttpClient client(1);
    client.setTimeouts(60, 60);
    client.get(server.url("/slow"), [&](const HttpClient::Response&) { called = true; });
    client.get(server.url("/queued"), [&](const HttpClient::Response&) { called = true; });
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server.heads().empty() && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }  // must return without waiting out the 60 s timeout
  EXPECT_FALSE(called);
}

TEST(HttpClientTest, PercentEncodeKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(HttpClient::percentEncode("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(HttpClient::percentEncode("a b&c=d?e/f+g%h#i"), "a%20b%26c%3Dd%3Fe%2Ff%2Bg%25h%23i");
  EXPECT_EQ(HttpClient::percentEncode(std::string("\0\xff", 2)), "%00%FF");
  EXPECT_EQ(HttpClient::percentEncode(""), "");
}

}  // namespace
}  // namespace engine
