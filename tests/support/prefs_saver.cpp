// The player's record saved over and over, for tests that kill this program at random moments.
//
//   prefs_saver save FILE    prints "found N" for the record it finds (0: none), then saves
//                            records N+1, N+2... through the game's own saver until it is
//                            killed, printing "saved K" once the save of K has answered
//   prefs_saver check FILE   prints "found N" and exits
//
// Record N is built from N alone, so any record read back can be checked field by field: one
// that is not exactly some record N, or kept versions that are not the records saved before it,
// print "torn ..." and exit 3. A store that does not open
// prints "open ..." and exits 2; a save that fails prints "failed ..." and exits 4.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/platform/prefs_store.h"
#include "game/data/DataError.h"
#include "game/data/dDataBeetle.h"

namespace {

void say(const std::string& line) {
  std::string text = line + "\n";
  (void)!write(1, text.data(), text.size());
}

// Record N: its number in three fields, and lists whose lengths and contents follow from it, so
// consecutive records differ in size and in every page they fill.
dDataBeetle recordNumber(int n) {
  dDataBeetle r;
  r.coin = n;
  r.battleCount = n;
  r.nowDate = std::to_string(n);
  r.tutrial = n % 5;
  int bugs = 12 + n % 23;
  for (int i = 0; i < bugs; ++i) {
    dDataBeetle::MyBugs bug;
    bug.idx = i + 1;
    bug.lvl = 1 + (n + i) % 50;
    bug.keyIMG = "mushi" + std::to_string(n) + "-" + std::to_string(i);
    bug.SKILL_ID1 = n % 97;
    bug.nextLevel = n * 3 + i;
    bug.New = (n + i) % 2 == 0;
    for (int s = 0; s < 8; ++s) {
      dDataBeetle::LeafInfo slot;
      slot.op = (n + s) % 3 == 0;
      slot.type = s % 2;
      slot.kaiho = (n + i + s) % 9;
      bug.Leafs.push_back(slot);
    }
    r.myBugs.push_back(bug);
    r.TeamIDs.push_back(i + 1);
  }
  for (int i = 0; i < n % 31; ++i) r.Leafs.push_back({i + 1, i % 2, n + i, 0, 0});
  return r;
}

// The number of the stored record, 0 when there is none, -1 after saying what is wrong.
int foundRecord() {
  dDataBeetle stored;
  try {
    stored = DataMng::Load<dDataBeetle>();
  } catch (const DataError& error) {
    say(std::string("torn ") + error.what());
    return -1;
  }
  if (stored == dDataBeetle()) return 0;
  if (stored.coin <= 0 || !(stored == recordNumber(stored.coin))) {
    say("torn the stored record is not record " + std::to_string(stored.coin));
    return -1;
  }
  // The kept versions are the records saved last, newest first: this one and those before it.
  auto versions = engine::Context::current()->prefs->history(dDataBeetle::kTypeName);
  if (versions.empty()) {
    say("torn no version holds record " + std::to_string(stored.coin));
    return -1;
  }
  for (size_t i = 0; i < versions.size(); ++i) {
    int expected = stored.coin - static_cast<int>(i);
    auto text =
        engine::Context::current()->prefs->readVersion(dDataBeetle::kTypeName, versions[i].id);
    if (expected <= 0 || !text || *text != DataMng::LoadAsString(recordNumber(expected))) {
      say("torn version " + std::to_string(i + 1) + " of " + std::to_string(versions.size()) +
          " is not record " + std::to_string(expected));
      return -1;
    }
  }
  return stored.coin;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "save") != 0 && std::strcmp(argv[1], "check") != 0)) {
    std::fprintf(stderr, "usage: prefs_saver save|check FILE\n");
    return 1;
  }
  engine::Log log;
  log.setEcho(false);
  engine::Context context;
  context.log = &log;
  engine::Context::makeCurrent(&context);
  std::string error;
  auto store = engine::PrefsStore::open(argv[2], &error);
  if (!store) {
    say("open " + error);
    return 2;
  }
  context.prefs = store.get();
  int n = foundRecord();
  if (n < 0) return 3;
  say("found " + std::to_string(n));
  if (std::strcmp(argv[1], "check") == 0) return 0;
  for (;;) {
    ++n;
    try {
      recordNumber(n).MySave();
    } catch (const DataError& failed) {
      say(std::string("failed ") + failed.what());
      return 4;
    }
    say("saved " + std::to_string(n));
  }
}
