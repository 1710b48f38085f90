// The banner list download against a loopback web host and its mirror: which
// sources are asked, what lands in the shared list, what is logged.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/http_client.h"
#include "engine/platform/settings.h"
#include "game/services/VorlBannerControl.h"
#include "tests/support/loopback_server.h"

namespace {

using test_support::LoopbackServer;

// Calls Download directly, without an engine or banners, and compares the shared list, the
// requests the server saw and the warnings. Sources are built from settings, as host first and
// mirror second, and Download works through them, appending to the static bnList. It returns when
// it has finished, so most tests read the results right after the call; the last two run it on
// another thread. Because the list is static, it must be cleared between downloads that are to be
// judged separately.
constexpr const char* kSelf = "com.marrowfen.game";
// These are the paths sources() leads to: "/host/" plus "VorlBanner/banner.xml", and for the
// mirror "/mirror/" plus the folder "marrowfen/" plus the same file.
constexpr const char* kHostPath = "/host/VorlBanner/banner.xml";
constexpr const char* kMirrorPath = "/mirror/marrowfen/VorlBanner/banner.xml";

std::string record(const std::string& title, const std::string& type = "android",
                   const std::string& pkg = "com.maker.other") {
  return "<banner><type>" + type + "</type><bntype>movie</bntype><title>" + title +
         "</title><image>{localhost}" + title + ".mp4</image><link>https://store.example/" + title +
         "</link><pkgname>" + pkg + "</pkgname></banner>";
}

// What the loopback server answers on a path: a status and a body.
struct Answer {
  int status = 404;
  std::string body;
  // An empty text here is still a 200 answer, a list that reads to its end, unlike missing(),
  // which is a failed source.
  static Answer list(std::string text) { return {200, std::move(text)}; }
  static Answer missing() { return {404, ""}; }
};

class VorlBannerDownloadTest : public ::testing::Test {
 protected:
  // Clears the list before the test as well as after it, so entries left by something else in the
  // same process cannot enter the counts.
  void SetUp() override {
    VorlBannerControl::ResetStatics();
    log_.setEcho(false);
  }
  void TearDown() override { VorlBannerControl::ResetStatics(); }

  // An empty mirrorHost puts the mirror on the same server, where requests() then shows the order
  // of both sources. Tests with two servers pass the second one's address.
  std::vector<VorlBannerList::Source> sources(const LoopbackServer& server,
                                              const std::string& mirrorHost = "") const {
    engine::Settings settings(
        {{"bannerHost", server.url("/host/")},
         {"bannerMirrorHost", mirrorHost.empty() ? server.url("/mirror/") : mirrorHost},
         {"bannerMirrorFolder", "marrowfen/"}});
    return VorlBannerList::Sources(settings);
  }
  std::vector<std::string> listTitles() const {
    std::vector<std::string> out;
    for (const auto& e : VorlBannerControl::bnList.entries()) out.push_back(e.at("title"));
    return out;
  }
  // The prefix limits the count to banner warnings, so other lines in the log do not matter.
  int warnings() const {
    int n = 0;
    for (const auto& line : log_.lines()) n += line.rfind("warning: VorlBanner", 0) == 0;
    return n;
  }

  engine::Log log_;
};

// The expected warnings equal the number of sources that failed, by status or by a list that
// breaks off.
struct DownloadCase {
  const char* name;
  Answer host;
  Answer mirror;
  std::vector<std::string> titles;  // the shared list afterwards
  std::vector<std::string> asked;   // the paths requested, in order
  int warnings;
};

// What ends the download is a source read to its end, not a source that gave entries.
TEST_F(VorlBannerDownloadTest, SourcesAreTriedInOrderUntilOneReadsToItsEnd) {
  // An empty list, or one whose records are all dropped, therefore stops at the host with 0
  // warnings. A broken list counts as failed but keeps what was read before the break: Moth from
  // the host, then Bee appended from the mirror, with 1 warning.
  const DownloadCase cases[] = {
      {"the host answers: the mirror is not asked",
       Answer::list(record("Moth") + record("Ant")),
       Answer::list(record("Bee")),
       {"Moth", "Ant"},
       {kHostPath},
       0},
      {"an empty first answer ends the download with an empty list",
       Answer::list(""),
       Answer::list(record("Bee")),
       {},
       {kHostPath},
       0},
      {"a host list of only ios and self records also ends it",
       Answer::list(record("Moth", "ios") + record("Us", "android", kSelf)),
       Answer::list(record("Bee")),
       {},
       {kHostPath},
       0},
      {"a missing host list falls back to the mirror",
       Answer::missing(),
       Answer::list(record("Bee")),
       {"Bee"},
       {kHostPath, kMirrorPath},
       1},
      {"a broken host list keeps its first records and reads the mirror too",
       Answer::list(record("Moth") + "<banner><type>android</type>"),
       Answer::list(record("Bee")),
       {"Moth", "Bee"},
       {kHostPath, kMirrorPath},
       1},
      {"both sources failing leave the list empty",
       Answer::missing(),
       Answer{500, "<banner>"},
       {},
       {kHostPath, kMirrorPath},
       2},
  };
  for (const DownloadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Download appends, so without this reset the titles of one case would show up in the next;
    // the log is cleared for the same reason.
    VorlBannerControl::ResetStatics();
    log_.clear();
    std::map<std::string, Answer> answers = {{kHostPath, c.host}, {kMirrorPath, c.mirror}};
    // A new server per case starts with no recorded requests. It refers to answers, which is
    // declared before it and so outlives it.
    LoopbackServer server([&](const LoopbackServer::Request& r) -> std::optional<std::string> {
      auto it = answers.find(r.path());
      if (it == answers.end()) return LoopbackServer::ok("", 404);
      return LoopbackServer::ok(it->second.body, it->second.status);
    });
    VorlBannerControl::Download(sources(server), kSelf, log_);
    EXPECT_EQ(listTitles(), c.titles);
    std::vector<std::string> asked;
    for (const auto& r : server.requests()) asked.push_back(r.path());
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(warnings(), c.warnings);
  }
}

// The host answers 404, so the record comes from the mirror, and "{localhost}Bee.mp4" becomes the
// mirror's base, folder included, followed by "Bee.mp4".
TEST_F(VorlBannerDownloadTest, LocalhostInAClipBecomesTheBaseOfTheSourceItCameFrom) {
  LoopbackServer server([](const LoopbackServer::Request& r) -> std::optional<std::string> {
    if (r.path() == kMirrorPath) return LoopbackServer::ok(record("Bee"));
    return LoopbackServer::ok("", 404);
  });
  VorlBannerControl::Download(sources(server), kSelf, log_);
  auto entries = VorlBannerControl::bnList.entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].at("image"), server.url("/mirror/marrowfen/VorlBanner/Bee.mp4"));
  EXPECT_EQ(entries[0].at("link"), "https://store.example/Bee");
}

// Here the connection itself fails, where other tests get a 404. The host would serve Moth if it
// were reached, so a list of just Bee shows that it was not.
TEST_F(VorlBannerDownloadTest, AHostThatIsDownFallsBackToTheMirror) {
  LoopbackServer mirror([](const LoopbackServer::Request&) -> std::optional<std::string> {
    return LoopbackServer::ok(record("Bee"));
  });
  LoopbackServer host([](const LoopbackServer::Request&) -> std::optional<std::string> {
    return LoopbackServer::ok(record("Moth"));
  });
  host.refuse();
  std::vector<VorlBannerList::Source> list = sources(host, mirror.url("/mirror/"));
  VorlBannerControl::Download(list, kSelf, log_);
  EXPECT_EQ(listTitles(), std::vector<std::string>{"Bee"});
  EXPECT_EQ(warnings(), 1);
}

// The web host is reached over an encrypted connection whose certificate is checked: one the
// client does not trust counts as a failed source, and the mirror is read.
TEST_F(VorlBannerDownloadTest, TheHostIsReadOverHttpsOnlyWhenItsCertificateIsTrusted) {
  // The server presents its own certificate, which the client accepts only when given the matching
  // CA file.
  LoopbackServer host(
      [](const LoopbackServer::Request& r) -> std::optional<std::string> {
        if (r.path() == kHostPath) return LoopbackServer::ok(record("Moth"));
        return LoopbackServer::ok("", 404);
      },
      {.tls = true});
  LoopbackServer mirror([](const LoopbackServer::Request& r) -> std::optional<std::string> {
    if (r.path() == kMirrorPath) return LoopbackServer::ok(record("Bee"));
    return LoopbackServer::ok("", 404);
  });
  auto list = sources(host, mirror.url("/mirror/"));
  // Makes sure the test really uses an encrypted address; over plain http the second download
  // would succeed as well.
  ASSERT_EQ(list[0].url().rfind("https://", 0), 0u);

  // The request passed to Download carries the connection options, here the CA file that makes the
  // host's certificate acceptable.
  engine::HttpClient::Request trusting;
  trusting.caFile = host.caFile();
  VorlBannerControl::Download(list, kSelf, log_, trusting);
  auto entries = VorlBannerControl::bnList.entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].at("image"), host.url("/host/VorlBanner/Moth.mp4"));
  EXPECT_TRUE(mirror.requests().empty());

  // The second download has the same sources and differs only in lacking the CA file. The log is
  // not cleared in between, so the single warning below also shows that the trusted download
  // logged none.
  VorlBannerControl::ResetStatics();
  VorlBannerControl::Download(list, kSelf, log_);
  EXPECT_EQ(listTitles(), std::vector<std::string>{"Bee"});
  EXPECT_EQ(warnings(), 1);
}

// The client's workers are the run's: when the run ends, a download waiting on
// a host that never answers is cut short, lists nothing and logs nothing about
// it.
TEST_F(VorlBannerDownloadTest, TheEndOfTheRunCutsAHangingDownloadShortQuietly) {
  LoopbackServer server([](const LoopbackServer::Request&) -> std::optional<std::string> {
    return std::nullopt;  // holds the connection without answering
  });
  // Declared outside the block because the worker uses it by reference until the client is gone.
  auto list = sources(server);
  {
    engine::HttpClient client(1);
    // The job given to the client runs Download in place of a plain transfer and hands on the
    // worker's cancel flag. Its response stays empty, since the result of a download is the shared
    // list.
    client.run(
        {},
        [&](const engine::HttpClient::Request& request, const std::atomic<bool>* cancel) {
          VorlBannerControl::Download(list, kSelf, log_, request, cancel);
          return engine::HttpClient::Response{};
        },
        nullptr);
    // Waits until the request has reached the server. Without this the client could be cancelled
    // before the download began, and the checks would pass without a hanging connection.
    ASSERT_EQ(server.waitForRequests(1), 1u);
  }  // the client goes: its workers are cancelled and joined
  EXPECT_TRUE(VorlBannerControl::bnList.entries().empty());
  EXPECT_EQ(warnings(), 0);
  EXPECT_EQ(server.requests().size(), 1u) << "the mirror must not be asked once cancelled";
}

// The worker appends while banners count and read the list: every read sees
// whole entries, in order, under the one lock (run under ThreadSanitizer to
// check the lock).
TEST_F(VorlBannerDownloadTest, BannersReadTheListWhileTheWorkerAppends) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += record("T" + std::to_string(i));
  LoopbackServer server([&](const LoopbackServer::Request& r) -> std::optional<std::string> {
    if (r.path() == kHostPath) return LoopbackServer::ok(text);
    return LoopbackServer::ok("", 404);
  });
  auto list = sources(server);
  // Set after Download returns and read by the loop below, so it has to be atomic.
  std::atomic<bool> done{false};
  std::thread worker([&] {
    VorlBannerControl::Download(list, kSelf, log_);
    done = true;
  });
  size_t seen = 0;
  while (!done) {
    // The callback receives the count and returns the index to read, here the last entry, which is
    // the newest one. While the list is empty there is nothing to pick and the loop tries again.
    auto last = VorlBannerControl::bnList.pick([](size_t count) { return count - 1; });
    if (!last) continue;
    // A whole entry has five fields: type, bntype, title, image and link. The package name is used
    // for filtering and is not stored.
    EXPECT_EQ(last->size(), 5u);
    size_t count = VorlBannerControl::bnList.count();
    // The list only grows during a download, so a count below an earlier one would mean a broken
    // read.
    EXPECT_GE(count, seen);
    seen = count;
  }
  worker.join();
  // Checked after the join, because the loop may end without having seen the full list. The 200
  // records are T0 to T199, so index 199 must hold T199.
  ASSERT_EQ(VorlBannerControl::bnList.count(), 200u);
  EXPECT_EQ(VorlBannerControl::bnList.at(199)->at("title"), "T199");
}

}  // namespace
