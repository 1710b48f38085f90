// The score and ad-event reports, against a loopback HTTPS server whose certificate the engine's
// HTTP client is told to trust (verification stays on).
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <regex>
#include <thread>

#include "engine/platform/http_client.h"
#include "engine/platform/platform.h"
#include "tests/game/framework/FrameworkFixture.h"
#include "tests/support/loopback_server.h"

namespace fwtest {
namespace {

using test_support::LoopbackServer;

// Sends score and ad-event reports from a controller to a loopback server and checks both ends:
// the request that arrives and the text handed back to the handler. A test builds a server, lets
// reportTo restart the engine against it, sets a callback on the controller, sends, and then runs
// frames until the reply has been delivered, since replies reach handlers only while frames run.
// The server must exist before reportTo, which needs its address and certificate file. Base::id is
// static, so it outlives both the sender and an engine restart.
class BaseReportTest : public FrameworkTest {
 protected:
  // Restarts the engine with "reportHost" pointing at `host`, trusting `caFile`.
  void reportTo(const std::string& host, const std::string& caFile) {
    // The old engine goes first, so the one started below reads the rewritten settings. Pointers
    // taken from ctrl() before this call are dead afterwards.
    host_.reset();
    std::string settings = engine::testing::readFile(assets_ / "settings.json");
    // The pattern accepts whatever value is there, even an empty one, so a test can call reportTo
    // repeatedly and each call replaces the host set by the previous one.
    settings = std::regex_replace(settings, std::regex(R"("reportHost": "[^"]*")"),
                                  "\"reportHost\": \"" + host + "\"");
    writeText(assets_ / "settings.json", settings);
    startHost();
    // The certificate file is set on the new engine's client, so this has to follow startHost and
    // come before a report is sent.
    host_->platform().http().setCaFile(caFile);
    load("op");
  }
  void reportTo(const LoopbackServer& server) {
    std::string url = server.url("");
    reportTo(url, server.caFile());
  }
  // Runs frames until `done` holds (or a limit that only a hang reaches); answers the frames run.
  int framesUntil(const std::function<bool()>& done) {
    int frames = 0;
    // The limit is wall-clock time, not a number of frames, because the reply comes from real
    // threads and sockets. On a timeout the loop just ends, and the caller's own checks on the
    // replies have to fail the test.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < limit) {
      host_->runFrame();
      ++frames;
      // The short sleep gives the worker and server threads time to run instead of spinning
      // through frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return frames;
  }
  // The report lines of the log, in order (read under the log's lock: workers write to it).
  std::vector<std::string> taskLines() {
    std::vector<std::string> out;
    for (const auto& line : host_->log().linesSince(0))
      if (line.find("Task Run") != std::string::npos) out.push_back(line);
    return out;
  }
};

// Each name stresses the query encoding differently: separators, a literal percent sequence,
// non-ASCII text, path and fragment characters, and blanks only. One engine serves all five
// reports, so requests and log lines add up over the loop.
TEST_F(BaseReportTest, AScoreReportArrivesWithItsQueryInOrderAndItsValuesUnchanged) {
  // Answers with the user name as it read it, so the reply's way back is checked too.
  LoopbackServer server(
      [](const LoopbackServer::Request& r) {
        // The user name is the fourth pair, after p, id and appid, hence index 3. The size check
        // keeps a malformed query from reading past the end; it then answers just "got ".
        auto pairs = LoopbackServer::queryPairs(r.query());
        return LoopbackServer::ok("got " + (pairs.size() > 3 ? pairs[3].second : std::string()));
      },
      {.tls = true});
  reportTo(server);
  const std::string names[] = {
      "ant & bee", "50%41 + tax=1?", "クワガタ mañana", "a/b#c;d,e", "  ",
  };
  for (size_t i = 0; i < std::size(names); ++i) {
    std::vector<std::string> replies;
    // The callback holds a reference to this round's vector, so it is set anew in each round
    // before anything is sent.
    ctrl()->_wcCallBack = [&](const std::string& txt) { replies.push_back(txt); };
    const std::string uid = "user " + std::to_string(i) + "&";
    ctrl()->RankSend(uid, names[i], 1234 + static_cast<int>(i), "weekly & best");
    framesUntil([&] { return !replies.empty(); });
    // The server keeps earlier requests, so round i expects i + 1 in total; a report sent twice
    // would show up here.
    ASSERT_EQ(server.requests().size(), i + 1) << names[i];
    LoopbackServer::Request request = server.requests().back();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path(), "/Info/Rank.aspx");
    EXPECT_EQ(request.body, "");
    EXPECT_EQ(request.header("Content-Length"), "0");
    EXPECT_EQ(request.query().back(), '&') << request.target;
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Comparing an ordered list checks the order of the parameters as well as their decoded
    // values. For i = 2 it expects p = "1236" and id = "user 2&", whose ampersand must not split
    // the pair.
    EXPECT_EQ(LoopbackServer::queryPairs(request.query()), (Pairs{{"p", std::to_string(1234 + i)},
                                                                  {"id", uid},
                                                                  {"appid", "com.marrowfen.game"},
                                                                  {"un", names[i]},
                                                                  {"rn", "weekly & best"}}))
        << request.target;
    EXPECT_EQ(replies, std::vector<std::string>{"got " + names[i]});
    EXPECT_EQ(Base::id, uid);
  }
  const std::vector<std::string> lines = taskLines();
  // Each report logs four lines, so five names give 20. Only the first report's four are compared
  // in order below.
  ASSERT_EQ(lines.size(), 4 * std::size(names));
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
            (std::vector<std::string>{"Task Run Start", "Task Run In Start", "Task Run In End",
                                      "Task Run End >- Callback"}));
}

TEST_F(BaseReportTest, AnAdEventReportCarriesThePackageIdentifier) {
  LoopbackServer server([](const LoopbackServer::Request&) { return LoopbackServer::ok("OK"); },
                        {.tls = true});
  reportTo(server.url("/"), server.caFile());  // a trailing slash on the setting is fine
  std::vector<std::string> replies;
  ctrl()->_AdmwcCallBack = [&](const std::string& txt) { replies.push_back(txt); };
  // Sent the way a scene file's button or the driver sends it: through the registered method.
  const engine::MethodInfo* send = host_->registry().method("Probe", "AdmSend");
  // The method is looked up under "Probe", whose registration adds just a field of its own, so
  // finding it shows that methods registered for the base type are inherited.
  ASSERT_NE(send, nullptr);
  ASSERT_NE(host_->registry().method("Probe", "RankSend"), nullptr);
  // The four arguments are the user id, the user name, the score and the ranking name.
  EXPECT_EQ(host_->registry().method("Probe", "RankSend")->arity, 4u);
  send->call(*ctrl(), engine::Json::array());
  framesUntil([&] { return !replies.empty(); });
  EXPECT_EQ(replies, std::vector<std::string>{"OK"});
  ASSERT_EQ(server.requests().size(), 1u);
  // The whole target is compared, so a doubled slash from the trailing one in the setting would
  // fail here.
  EXPECT_EQ(server.requests()[0].target, "/Info/Vidz.aspx?appid=com.marrowfen.game&");
  EXPECT_EQ(Base::id, "") << "only the score report sets the user id";
}

// Whatever goes wrong, the score handler gets an empty text and the ad handler "EXP".
TEST_F(BaseReportTest, FailuresReachTheHandlersAsTheirFailedReplies) {
  LoopbackServer broken(
      [](const LoopbackServer::Request&) { return LoopbackServer::ok("oops", 500); },
      {.tls = true});
  LoopbackServer down([](const LoopbackServer::Request&) { return LoopbackServer::ok("up"); },
                      {.tls = true});
  // Refusing starts after construction, so the server still has an address and a certificate file
  // to put in the table below.
  down.refuse();
  LoopbackServer plain([](const LoopbackServer::Request&) { return LoopbackServer::ok("plain"); });
  // The third case reuses the broken server without its certificate file. It expects the transport
  // error and not "HTTP status 500", which shows that the connection fails before a status is
  // read.
  struct Case {
    const char* name;
    std::string host;
    std::string caFile;
    const char* logged;
  } cases[] = {
      {"error status", broken.url(""), broken.caFile(), "HTTP status 500"},
      {"server down", down.url(""), down.caFile(), "Task Run Error >- "},
      {"untrusted certificate", broken.url(""), "", "Task Run Error >- "},
      {"plain http", plain.url(""), "", "must be an https address"},
      {"no address", "", "", "must be an https address"},
  };
  for (const auto& c : cases) {
    // Every case gets a fresh engine, so the log counts below start from zero even where two cases
    // expect the same text.
    reportTo(c.host, c.caFile);
    std::vector<std::string> rank, ad;
    ctrl()->_wcCallBack = [&](const std::string& txt) { rank.push_back(txt); };
    ctrl()->_AdmwcCallBack = [&](const std::string& txt) { ad.push_back(txt); };
    ctrl()->RankSend("u", "n", 1, "r");
    ctrl()->AdmSend();
    framesUntil([&] { return !rank.empty() && !ad.empty(); });
    EXPECT_EQ(rank, std::vector<std::string>{""}) << c.name;
    EXPECT_EQ(ad, std::vector<std::string>{"EXP"}) << c.name;
    // Two lines, one for the score report and one for the ad report.
    EXPECT_EQ(logged(c.logged), 2) << c.name;
    EXPECT_EQ(logged("error: "), 0) << c.name << ": a failed report is no fault of the game";
  }
  EXPECT_TRUE(plain.requests().empty()) << "nothing goes out without TLS";
}

// The reply waits on a worker; frames go on meanwhile and the handler runs in a later frame.
TEST_F(BaseReportTest, ASlowServerDoesNotHoldUpTheFrames) {
  // The mutex, condition and flag are declared before the server, so they are destroyed after it
  // and its handler cannot outlive them.
  std::mutex mutex;
  std::condition_variable opened;
  bool gate = false;
  LoopbackServer server(
      [&](const LoopbackServer::Request&) {
        std::unique_lock lock(mutex);
        // The wait is bounded so that a test that stops early, with the gate still shut, does not
        // leave the handler blocked for good. Ten seconds is also below the 20 of framesUntil.
        opened.wait_for(lock, std::chrono::seconds(10), [&] { return gate; });
        return LoopbackServer::ok("late");
      },
      {.tls = true});
  reportTo(server);
  std::vector<std::string> replies;
  // A default id matches no running thread, so the last check also fails if the handler did not
  // run.
  std::thread::id handlerThread;
  ctrl()->_AdmwcCallBack = [&](const std::string& txt) {
    replies.push_back(txt);
    handlerThread = std::this_thread::get_id();
  };
  ctrl()->AdmSend();
  // Frames are counted only once the request is known to be at the server; otherwise the 60 frames
  // might pass before there was a reply to wait for.
  ASSERT_EQ(server.waitForRequests(1), 1u);
  int64_t before = host_->time().frameCount();
  host_->runFrames(60);
  EXPECT_EQ(host_->time().frameCount(), before + 60);
  EXPECT_TRUE(replies.empty());
  {
    // The flag changes under the handler's mutex, so the change cannot slip in between its test of
    // the flag and its going to sleep.
    std::lock_guard lock(mutex);
    gate = true;
  }
  opened.notify_all();
  framesUntil([&] { return !replies.empty(); });
  EXPECT_EQ(replies, std::vector<std::string>{"late"});
  EXPECT_EQ(handlerThread, std::this_thread::get_id()) << "the handler runs on the main thread";
}

TEST_F(BaseReportTest, AReplyForADestroyedSenderReachesNoHandler) {
  std::mutex mutex;
  std::condition_variable opened;
  bool gate = false;
  LoopbackServer server(
      [&](const LoopbackServer::Request&) {
        std::unique_lock lock(mutex);
        opened.wait_for(lock, std::chrono::seconds(10), [&] { return gate; });
        return LoopbackServer::ok("too late");
      },
      {.tls = true});
  reportTo(server);
  Probe* sender = addProbe("Sender");
  host_->runFrame();
  int called = 0;
  sender->_wcCallBack = [&](const std::string&) { ++called; };
  sender->RankSend("gone-user", "n", 5, "r");
  // The report has to be under way before its sender is destroyed, and the closed gate keeps the
  // reply back until the object is gone.
  server.waitForRequests(1);
  find("Sender").destroy();
  host_->runFrame();
  {
    std::lock_guard lock(mutex);
    gate = true;
  }
  opened.notify_all();
  // No callback will come, so the end is read from the log: four lines make one complete report.
  // The closing line is written even though no handler runs.
  framesUntil([&] { return taskLines().size() == 4; });
  EXPECT_EQ(taskLines().back(), "Task Run End >- Callback");
  EXPECT_EQ(called, 0);
  EXPECT_EQ(Base::id, "gone-user") << "the user id is kept whoever sent it";
}

}  // namespace
}  // namespace fwtest
