// MyLoad and MySave of a large saved record beside the floor of the same work done by the
// libraries alone: Base64 decode plus XML parse for loading, XML print plus Base64 encode for
// saving. The difference is the cost of our record walk and the preferences store.
#include <benchmark/benchmark.h>

#include <memory>
#include <pugixml.hpp>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/prefs_store.h"
#include "game/data/Base64.h"
#include "game/data/RecordXml.h"
#include "game/data/dDataBeetle.h"

namespace {

// Ties the services to one context and makes it current on construction. The context holds
// addresses of this object's own members, so the object must stay where it was built and outlive
// each use of the context.
struct Engine {
  engine::Log log;
  engine::Random random{1};
  std::unique_ptr<engine::PrefsStore> prefs = engine::PrefsStore::openInMemory();
  engine::Context context;
  Engine() {
    log.setEcho(false);
    context.log = &log;
    context.random = &random;
    context.prefs = prefs.get();
    engine::Context::makeCurrent(&context);
  }
};

// Built on the first call and kept until the program exits, so its callers share one context and
// one store.
Engine& TheEngine() {
  static Engine engine;
  return engine;
}

// 500 insects with eight slots, 2,000 leaves, 2,000 nuts, 100 insect types and 70 skills.
dDataBeetle LargeRecord() {
  // A local generator with a fixed seed gives the same record on each call, however many numbers
  // the context's own generator has handed out.
  engine::Random random(3);
  dDataBeetle db;
  db.tutrial = 4;
  db.nowDate = "20261223";
  db.nowdate = "20261223101500";
  db.coin = 1234567;
  db.chipLst.assign(10, 1);
  db.stageList.assign(51, 1);
  db.TsuboList.assign(4, dDataBeetle::Tsubo{2, 3, 1, "1042", 25});
  db.TeamIDs = {1, 2, 3};
  for (int i = 0; i < 100; ++i) {
    dDataBeetle::BugInfo bug;
    bug.TYPE_NAME = "カブトムシ" + std::to_string(i);
    bug.TYPE_NAME_EN = "Rhinoceros Beetle " + std::to_string(i);
    bug.INSEC_TYPE = std::to_string(1 + i % 3);
    bug.IMG = "btl" + std::to_string(i);
    bug.RARE = std::to_string(1 + i % 9);
    bug.FLG = i % 2 == 0;
    bug.TYPE_ID = std::to_string(1000 + i);
    bug.BTL_TYPE = std::to_string(1 + i % 3);
    bug.BASE_STMN = "250";
    bug.BASE_OFFE = "73";
    bug.BASE_RECV = "14";
    bug.ADD_STMN = "83";
    bug.ADD_OFFE = "29";
    bug.ADD_RECV = "6";
    bug.LEVELUP_BASE = "1000";
    bug.BUY_COIN = "1000";
    db.Master.push_back(bug);
  }
  for (int i = 0; i < 70; ++i) {
    dDataBeetle::SkillInfo skill;
    skill.SKILL_ID = i;
    skill.BTL_TYPE = 1 + i % 3;
    skill.NAME = "SKILL" + std::to_string(i);
    skill.NAME1 = "わざ" + std::to_string(i);
    skill.ATK = 1.5f;
    skill.RFTIME = 8;
    skill.RERA1 = 1;
    skill.RERA2 = 9;
    skill.IMG = "wz_" + std::to_string(i);
    skill.DTL = "SKDTLL" + std::to_string(i);
    db.Skills.push_back(skill);
  }
  for (int i = 1; i <= 500; ++i) {
    dDataBeetle::MyBugs bug;
    bug.idx = i;
    bug.lvl = random.rangeInclusive(1, 80);
    // The number stays in 0..99 and so matches an image name given to the insect types above;
    // insect 500 gets btl0.
    bug.keyIMG = "btl" + std::to_string(i % 100);
    bug.SKILL_ID1 = i % 70;
    // Both skill numbers stay in 0..69, the ids filled in above; insect 11 gets 11 and 77 % 70 =
    // 7.
    bug.SKILL_ID2 = (i * 7) % 70;
    for (int s = 0; s < 8; ++s) {
      // Braced values are evaluated left to right, so the draws come in a fixed order; slots 0 to
      // 3 take the constant 8 and skip the second draw.
      bug.Leafs.push_back(
          {s < 4, random.rangeInclusive(0, 1), s < 4 ? 8 : random.rangeInclusive(1, 8)});
    }
    bug.nextLevel = random.rangeInclusive(0, 9999);
    bug.nextLevelBs = 13000;
    bug.bonusStmn = 150;
    bug.bounsAtck = 40;
    bug.bounsRecv = 7;
    db.myBugs.push_back(bug);
  }
  for (int i = 1; i <= 2000; ++i) {
    // Each third leaf holds a number in the insects' idx range 1..500 and the others hold 0: leaf
    // 3 gives 4, leaf 1500 gives 1.
    db.Leafs.push_back(
        {i, i % 2, random.rangeInclusive(60, 4000), i % 3 == 0 ? 1 + i % 500 : 0, i % 8});
  }
  for (int i = 0; i < 2000; ++i) db.Kinomis.push_back(1 + i % 8);
  return db;
}

void StoreLarge(benchmark::State& state) {
  // MySave works through the current context, so the engine has to exist before it runs.
  TheEngine();
  dDataBeetle db = LargeRecord();
  db.MySave();
  state.counters["stored_bytes"] =
      static_cast<double>(TheEngine().prefs->getString("dDataBeetle").size());
}

void BM_MyLoad(benchmark::State& state) {
  StoreLarge(state);
  for (auto _ : state) {
    dDataBeetle db = dDataBeetle().MyLoad();
    benchmark::DoNotOptimize(db.myBugs.data());
  }
}
BENCHMARK(BM_MyLoad)->Unit(benchmark::kMillisecond);

void BM_LoadFloor_DecodeAndParse(benchmark::State& state) {
  StoreLarge(state);
  std::string stored = TheEngine().prefs->getString("dDataBeetle");
  for (auto _ : state) {
    // Decoded afresh each time because the in-place parse writes into this buffer. The document
    // points into it too, so the string is declared first and destroyed last.
    std::string xml = Base64::Decode(stored);
    pugi::xml_document document;
    auto result = document.load_buffer_inplace(xml.data(), xml.size(), RecordXml::kParseOptions,
                                               pugi::encoding_utf8);
    benchmark::DoNotOptimize(result.status);
  }
}
BENCHMARK(BM_LoadFloor_DecodeAndParse)->Unit(benchmark::kMillisecond);

void BM_MySave(benchmark::State& state) {
  TheEngine();
  dDataBeetle db = LargeRecord();
  for (auto _ : state) db.MySave();
}
BENCHMARK(BM_MySave)->Unit(benchmark::kMillisecond);

void BM_SaveFloor_PrintAndEncode(benchmark::State& state) {
  dDataBeetle db = LargeRecord();
  pugi::xml_document document;
  // The tree is built once outside the loop, so the walk from record to XML stays out of the
  // measured time.
  RecordXml::WriteValue(document.append_child(dDataBeetle::kTypeName), db);
  for (auto _ : state) {
    std::string text = Base64::Encode(RecordXml::Print(document));
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_SaveFloor_PrintAndEncode)->Unit(benchmark::kMillisecond);

}  // namespace
