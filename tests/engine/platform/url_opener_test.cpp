/*
 * Checks which addresses UrlOpener accepts and what it then does with them. A static check decides
 * on the address first and gives a reason when it refuses; an accepted address is then either kept
 * in a list, in Record mode, or passed to an opener program, in Launch mode. The launch test uses
 * a small shell script as that program and reads back what it received.
 */
#include "engine/platform/url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "tests/engine/platform/test_support.h"

namespace engine {
namespace {

// One address and the verdict expected for it; refused ones must also come with a reason, whose
// wording is left open.
struct UrlCase {
  const char* url;
  bool allowed;
};

TEST(UrlOpenerTest, AcceptsOnlyWebAndStoreAddresses) {
  // The refused addresses cover other schemes, a missing host, plain paths and options, and
  // blanks, control characters and letters outside ASCII at any place. The scheme is compared
  // without regard to case, and it must match whole: "httpx" is not "http".
  const UrlCase cases[] = {
      {"https://promo.example/VorlBanner/banner.xml", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/Path?q=1&r=%20", true},
      {"market://details?id=com.marrowfen.game", true},
      {"https://example.com/?a=$(reboot)&b=`id`;c|d", true},  // harmless: no shell sees it
      {"", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"market://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/", false},
      {"mailto:a@example.com", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {"httpx://example.com", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--new-window", false},
      {"https://example.com/\r", false},
      {"https://example.com/\t", false},
      {"https://example.com/\x1b[2J", false},
      {"https://example.com/\x7f", false},
      {"https://例え.jp/", false},
  };
  for (const auto& c : cases) {
    std::string reason;
    EXPECT_EQ(UrlOpener::isAllowed(c.url, &reason), c.allowed) << "\"" << c.url << "\"";
    if (!c.allowed) {
      EXPECT_FALSE(reason.empty()) << c.url;
    }
  }
  // The length is given because the literal holds a zero byte: 20 characters before it, the zero
  // itself and 4 after it make 25. Without the length the string would end at the zero and be a
  // valid address.
  std::string withNul("https://example.com/\0evil", 25);
  EXPECT_FALSE(UrlOpener::isAllowed(withNul));
  // Made only of allowed characters, so its length of 9020 is the one thing that can get it
  // refused.
  EXPECT_FALSE(UrlOpener::isAllowed("https://example.com/" + std::string(9000, 'a')));
}

TEST(UrlOpenerTest, RecordModeKeepsAcceptedAddressesOnly) {
  testing::LogCapture capture;
  UrlOpener opener(UrlOpener::Mode::Record);
  EXPECT_TRUE(opener.open("https://example.com/1"));
  EXPECT_FALSE(opener.open("file:///etc/passwd"));
  EXPECT_TRUE(opener.open("market://details?id=x"));
  // The accepted addresses are kept in the order they were opened, and the refused one between
  // them leaves no gap.
  EXPECT_EQ(opener.opened(),
            (std::vector<std::string>{"https://example.com/1", "market://details?id=x"}));
  EXPECT_TRUE(capture.contains("refused")) << capture.all();
}

// The opener program receives the address as its single argument, byte for byte: shell
// metacharacters in it are not interpreted.
TEST(UrlOpenerTest, LaunchPassesTheAddressAsOneArgument) {
  testing::LogCapture capture;
  testing::TempDir dir;
  auto script = dir / "opener";
  auto out = dir / "out";
  // The script writes the argument count, a bar and the first argument. It writes to a temporary
  // name and then renames, so once "out" exists it is complete and the polling below cannot read
  // half of it.
  testing::writeFile(script, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + out.string() +
                                 ".tmp' && mv '" + out.string() + ".tmp' '" + out.string() + "'\n");
  // The file was written as plain data, so it needs the execute permission before it can be
  // started.
  chmod(script.c_str(), 0700);
  // Holds a command substitution, backquotes, a semicolon, a pipe and both kinds of quote. Any
  // shell on the way would change or split it.
  const std::string url = "https://example.com/?a=$(touch%20x)&b=`id`;echo|cat'\"";
  UrlOpener opener(UrlOpener::Mode::Launch, script.string());
  ASSERT_TRUE(opener.open(url)) << capture.all();
  // open() does not promise that the program has finished, so the test polls for the result: at
  // most 500 waits of 10 ms, about 5 seconds.
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The 1 is the argument count, so the address was neither split nor joined by further arguments.
  EXPECT_EQ(testing::readFile(out), "1|" + url);
}

TEST(UrlOpenerTest, MissingOpenerProgramIsAFailure) {
  testing::LogCapture capture;
  UrlOpener opener(UrlOpener::Mode::Launch, "marrowfen-no-such-opener");
  EXPECT_FALSE(opener.open("https://example.com/"));
  // An address whose program could not be started does not count as opened, although the address
  // itself was acceptable.
  EXPECT_TRUE(opener.opened().empty());
  EXPECT_TRUE(capture.contains("cannot start marrowfen-no-such-opener")) << capture.all();
}

}  // namespace
}  // namespace engine
