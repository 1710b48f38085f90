/*
 * Runs the HTTP client against small servers on the loopback interface, each answering through a
 * handler given by the test. Requests are queued from the test's thread and carried out elsewhere,
 * and their callbacks run only inside poll(), so most tests count callbacks in a local variable
 * and call pollUntil() until the count is reached. The servers also record what they received,
 * which lets the tests check both ends. Besides plain replies, the tests cover failures, timeouts,
 * certificates, custom work and shutting down in mid-transfer.
 */
#include "engine/platform/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <thread>

#include "tests/support/loopback_server.h"

namespace engine {
namespace {

using test_support::LoopbackServer;
using Served = LoopbackServer::Request;

// Without a line break find gives npos, and the whole head is returned.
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
  LoopbackServer server([](const Served& r) {
    return LoopbackServer::ok("<banner>" + requestLine(r.head) + "</banner>");
  });
  HttpClient client;
  const auto mainThread = std::this_thread::get_id();
  size_t done = 0;
  std::map<std::string, std::string> bodies;
  for (std::string path : {"/a", "/b", "/c", "/d", "/e"}) {
    // path is captured by value, since the loop variable is gone by the time the callback runs;
    // the other captures outlive the polling.
    client.get(server.url(path), [&, path](const HttpClient::Response& response) {
      EXPECT_EQ(std::this_thread::get_id(), mainThread);
      EXPECT_TRUE(response.ok()) << response.error;
      EXPECT_EQ(response.status, 200);
      bodies[path] = response.body;
      ++done;
    });
  }
  // A request stays pending until its callback has run, so the number is 5 even if some replies
  // are already in. It drops to 0 only after the polling below.
  EXPECT_EQ(client.pending(), 5u);
  // Without poll() no callback runs, however long the replies have been waiting.
  server.waitForRequests(5);
  // The server has seen all five requests; the pause gives their replies time to come back, so
  // that a callback run outside poll() would show in the count.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(done, 0u);
  pollUntil(client, done, 5);
  ASSERT_EQ(done, 5u);
  EXPECT_EQ(client.pending(), 0u);
  EXPECT_EQ(bodies["/c"], "<banner>GET /c HTTP/1.1</banner>");
}

TEST(HttpClientTest, PostSendsAnEmptyBodyWithItsQuery) {
  LoopbackServer server([](const Served&) { return LoopbackServer::ok("accepted"); });
  HttpClient client;
  size_t done = 0;
  // Holds characters that would split or end a query value if sent raw, and two of three UTF-8
  // bytes each, which turn into three escapes apiece.
  std::string user = "ant & bee=1/2 クワ";
  std::string url = server.url("/Info/Rank.aspx?p=10&un=" + HttpClient::percentEncode(user) + "&");
  client.post(url, [&](const HttpClient::Response& response) {
    EXPECT_EQ(response.body, "accepted");
    ++done;
  });
  pollUntil(client, done, 1);
  ASSERT_EQ(done, 1u);
  Served request = server.requests().at(0);
  EXPECT_EQ(requestLine(request.head),
            "POST /Info/Rank.aspx?p=10&un=ant%20%26%20bee%3D1%2F2%20%E3%82%AF%E3%83%AF& HTTP/1.1");
  EXPECT_EQ(request.header("content-length"), "0") << request.head;
  EXPECT_EQ(request.body, "");
  // Decoding on the server's side has to give the original name back. Pair 0 is p=10, so the name
  // is pair 1.
  EXPECT_EQ(LoopbackServer::queryPairs(request.query()).at(1).second, user);
}

TEST(HttpClientTest, FailuresAreRepliesWithAnError) {
  LoopbackServer server([](const Served& r) -> std::optional<std::string> {
    if (r.path() == "/missing") return LoopbackServer::ok("not here", 404);
    // No value means the server sends no reply at all, so this request can end only by its
    // timeout.
    if (r.path() == "/silent") return std::nullopt;
    return LoopbackServer::ok("fine");
  });
  std::string closedPort = LoopbackServer::refusingUrl("/");
  LoopbackServer down([](const Served&) { return LoopbackServer::ok("never"); });
  down.refuse();

  struct Case {
    std::string url;
    long status;
    // An empty fragment is found in every string, so those rows check only the failure, the status
    // and the body. "imed out" leaves out the first letter to match either case.
    const char* errorFragment;
    const char* body;
  };
  const Case cases[] = {
      {server.url("/missing"), 404, "HTTP status 404", "not here"},
      {server.url("/silent"), 0, "imed out", ""},
      {closedPort, 0, "", ""},
      {down.url("/"), 0, "", ""},
      {"file:///etc/hostname", 0, "", ""},
      {"gopher://127.0.0.1/", 0, "", ""},
  };
  HttpClient client;
  // Short limits keep the silent server from holding up the test.
  client.setTimeouts(0.3, 0.3);
  size_t done = 0;
  for (const auto& c : cases) {
    // c refers to an element of the array, not to a copy in the loop, so it is still valid when
    // the callback runs later.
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

TEST(HttpClientTest, ASlowReplyDoesNotHoldUpAQuickOne) {
  LoopbackServer slow([](const Served&) { return LoopbackServer::ok("slow"); });
  slow.setDelay(std::chrono::milliseconds(800));
  LoopbackServer quick([](const Served&) { return LoopbackServer::ok("quick"); });
  HttpClient client(2);
  size_t done = 0;
  std::vector<std::string> order;
  auto record = [&](const HttpClient::Response& response) {
    order.push_back(response.body);
    ++done;
  };
  client.get(slow.url("/"), record);
  // The slow request has to be at its server before the quick one is sent. Otherwise the quick
  // reply might come first merely because its request started first.
  slow.waitForRequests(1);
  client.get(quick.url("/"), record);
  pollUntil(client, done, 2);
  EXPECT_EQ(order, (std::vector<std::string>{"quick", "slow"}));
}

// Verification stays on: the loopback server's own certificate is trusted only when given, per
// request or for the whole client.
TEST(HttpClientTest, HttpsTrustsOnlyTheCertificateItIsGiven) {
  LoopbackServer server([](const Served& r) { return LoopbackServer::ok("secure " + r.method); },
                        {.tls = true});
  // Over plain HTTP the cases below would prove nothing about certificates, so the scheme is
  // checked first.
  ASSERT_EQ(server.url("/").substr(0, 8), "https://");
  struct Case {
    const char* name;
    std::string requestCa;
    std::string clientCa;
    bool ok;
  };
  const Case cases[] = {
      {"trusted for the request", server.caFile(), "", true},
      {"trusted by the client", "", server.caFile(), true},
      {"not trusted", "", "", false},
  };
  for (const auto& c : cases) {
    // A new client for each case, so that neither a certificate setting nor an open connection
    // carries over from the one before.
    HttpClient client;
    client.setTimeouts(5, 5);
    client.setCaFile(c.clientCa);
    HttpClient::Request request;
    request.method = HttpClient::Method::Post;
    request.url = server.url("/Info/Vidz.aspx?appid=x&");
    request.caFile = c.requestCa;
    size_t done = 0;
    HttpClient::Response response;
    client.send(request, [&](const HttpClient::Response& r) {
      response = r;
      ++done;
    });
    pollUntil(client, done, 1);
    ASSERT_EQ(done, 1u) << c.name;
    EXPECT_EQ(response.ok(), c.ok) << c.name << ": " << response.error;
    EXPECT_EQ(response.body, c.ok ? "secure POST" : "") << c.name;
  }
  // The two trusted cases got through. The third broke off in the handshake, so its request never
  // reached the handler.
  EXPECT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(server.failedHandshakes(), 1u);
}

TEST(HttpClientTest, WorkRunsOnAWorkerAndItsReplyOnThePollingThread) {
  LoopbackServer server([](const Served&) { return LoopbackServer::ok("done"); });
  HttpClient client;
  const auto mainThread = std::this_thread::get_id();
  std::thread::id workerThread;
  size_t done = 0;
  HttpClient::Request request;
  request.url = server.url("/work");
  client.run(
      request,
      [&](const HttpClient::Request& r, const std::atomic<bool>* cancel) {
        // Written on the worker and read only after the reply's callback has been counted on this
        // thread.
        workerThread = std::this_thread::get_id();
        HttpClient::Response response = HttpClient::perform(r, cancel);
        response.body += " and more";
        return response;
      },
      [&](const HttpClient::Response& response) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        EXPECT_EQ(response.body, "done and more");
        ++done;
      });
  client.run(
      request,
      [](const HttpClient::Request&, const std::atomic<bool>*) -> HttpClient::Response {
        // What the work throws does not escape the worker: its text arrives as the error of an
        // ordinary reply.
        throw std::runtime_error("no luck");
      },
      [&](const HttpClient::Response& response) {
        EXPECT_EQ(response.error, "no luck");
        ++done;
      });
  pollUntil(client, done, 2);
  EXPECT_EQ(done, 2u);
  // An id that was never set would differ from mainThread too; it is the changed body checked
  // above that shows the work ran.
  EXPECT_NE(workerThread, mainThread);
}

TEST(HttpClientTest, SynchronousPerformWorksOnAnyThread) {
  LoopbackServer server([](const Served&) { return LoopbackServer::ok("line1\nline2"); });
  HttpClient::Response response;
  std::thread worker([&] {
    HttpClient::Request request;
    request.url = server.url("/x");
    response = HttpClient::perform(request);
  });
  // The join makes it sound to read response here, as the worker has finished writing it.
  worker.join();
  EXPECT_TRUE(response.ok()) << response.error;
  EXPECT_EQ(response.body, "line1\nline2");
}

TEST(HttpClientTest, ShuttingDownCutsTransfersShortWithoutCallbacks) {
  LoopbackServer server([](const Served&) { return std::nullopt; });
  bool called = false;
  {
    HttpClient client(1);
    client.setTimeouts(60, 60);
    client.get(server.url("/slow"), [&](const HttpClient::Response&) { called = true; });
    client.get(server.url("/queued"), [&](const HttpClient::Response&) { called = true; });
    // Makes sure one transfer is really under way, with a server that never answers, when the
    // client is destroyed.
    server.waitForRequests(1);
  }  // must return without waiting out the 60 s timeout
  EXPECT_FALSE(called);
}

TEST(HttpClientTest, PercentEncodeKeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(HttpClient::percentEncode("AZaz09-._~"), "AZaz09-._~");
  // A space becomes %20 and not a plus sign, and a literal plus is escaped as %2B, so the two
  // cannot be confused.
  EXPECT_EQ(HttpClient::percentEncode("a b&c=d?e/f+g%h#i"), "a%20b%26c%3Dd%3Fe%2Ff%2Bg%25h%23i");
  // The length is given because a plain C string would end at the zero byte. 0xFF must come out as
  // two digits even where char is signed.
  EXPECT_EQ(HttpClient::percentEncode(std::string("\0\xff", 2)), "%00%FF");
  EXPECT_EQ(HttpClient::percentEncode(""), "");
}

}  // namespace
}  // namespace engine
