#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Each line keeps its level beside it, through a clear too: the every-scene check reads levels
// back by index, and a level read from the wrong line would hide an error or invent one.
TEST(Log, EachLineKeepsItsLevelThroughAClear) {
  Log log;
  log.setEcho(false);
  log.info("early");
  log.clear();
  log.warning("missing thing");
  log.info("plain");
  log.error("broken thing");
  ASSERT_EQ(log.lines(),
            (std::vector<std::string>{"warning: missing thing", "plain", "error: broken thing"}));
  EXPECT_EQ(log.level(0), Log::Level::Warning);
  EXPECT_EQ(log.level(1), Log::Level::Info);
  EXPECT_EQ(log.level(2), Log::Level::Error);
  EXPECT_EQ(log.level(3), Log::Level::Info) << "past the end";
}

}  // namespace
}  // namespace engine
