// The grounds' paid draw, the share panel and its reward, and the drifting flames.
#include <algorithm>
#include <optional>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/template_store.h"
#include "game/data/Saturating.h"
#include "game/scenes/grounds/ceMain.h"
#include "game/scenes/grounds/ceNewChar.h"
#include "game/scenes/grounds/grounds_ui.h"

using namespace grounds_ui;
using Tsubo = dDataBeetle::Tsubo;

// --- the rules ---

std::vector<const dDataBeetle::BugInfo*> ceMain::GachaCandidates(const dDataBeetle& db) {
  // The entries point into db.Master, so they are good only while the caller's db lives.
  std::vector<const dDataBeetle::BugInfo*> out;
  for (const dDataBeetle::BugInfo& row : db.Master) {
    float rare = ic(row.RARE);
    if (rare < 4) continue;
    out.push_back(&row);
    // A second entry doubles the chance: rarities 3, 5 and 7 give the list 5, 5, 7, so the 5 comes
    // up two times in three.
    if (rare < 7) out.push_back(&row);
  }
  return out;
}

int ceMain::GachaLevel(int stages, engine::Random& random) {
  int low = stages / 2;
  // True only for 0 stages, where the range would end at -1. With 7 stages the level is 3 to 6;
  // with 1 it is 0.
  if (low == stages) return 0;
  return random.rangeInclusive(low, stages - 1);
}

// --- the paid draw ---

void ceMain::GachaStart() {
  dDataBeetle db = dDataBeetle().MyLoad();
  // A present already waiting would be lost under a new one.
  if (db.coin < kGachaPrice || db.prsTsubo) {
    Play(audBu);
    return;
  }
  std::vector<const dDataBeetle::BugInfo*> entries = GachaCandidates(db);
  if (entries.empty()) {
    engine::log().error("GachaStart >- no insect of rarity 4 or more to draw");
    Play(audBu);
    return;
  }
  show(GO({"Canvas", "Gacha"}), false);
  Play(audCoin);
  CoinBurst();
  const dDataBeetle::BugInfo* row = entries[static_cast<size_t>(
      random().rangeInclusive(0, static_cast<int>(entries.size()) - 1))];
  Tsubo present;
  present.TYPE_ID = row->TYPE_ID;
  present.INSECT_LVL = GachaLevel(static_cast<int>(db.stageList.size()), random());
  db.prsTsubo = present;
  db.coin -= kGachaPrice;
  setText(GO({"RightTop", "TeamPanel", "cointxt"}), Kanma(db.coin));
  // The payment and the present go into one save, so neither is stored without the other. It
  // happens before the timer: if the player leaves within that second, ShowPresent finds the
  // present at the next start.
  db.MySave();
  engine::log().info("grounds >- drew " + row->IMG + " at level " +
                     std::to_string(present.INSECT_LVL));

  // The action runs a second later, when the scene may be gone, so it holds a Ref and gives up
  // when that is empty.
  engine::Ref<ceMain> self(this);
  AddTimerAction(
      [self] {
        ceMain* m = self.get();
        if (!m) return;
        GameObject spot = m->GO("tabims");
        if (GameObject burst = m->Copy("Prefab/ef3_4")) {
          if (spot) burst.setPosition(spot.position());
          // Clears the effect away after 1.5 seconds; the lambda is mutable because destroy() acts
          // on its captured handle.
          m->invoke([burst]() mutable { burst.destroy(); }, 1.5f, "ef3_4");
        }
        m->Buttons(true);
        show(m->GO({"tabims", "saisyugac"}), false);
        // Reads the save again, so the insect is built from what is stored at this moment and not
        // from the draw's old copy.
        dDataBeetle now = dDataBeetle().MyLoad();
        if (now.prsTsubo) {
          GameObject present = m->NewCharAdd(*now.prsTsubo, false);
          if (present) {
            if (spot) present.setPosition(spot.position());
            // Marks the insect as a waiting present before its Start2 runs, as ShowPresent does.
            if (auto* shown = present.getComponent<ceNewChar>()) shown->mode = false;
            show(m->GO({"tabims", "bikuri"}), true);
          }
        }
        m->Play(m->audSyakin);
      },
      1);
}

// Closes both the draw panel and the incubating pot's "MSTPnl", whichever is open.
void ceMain::GachaClose() {
  show(GO({"Canvas", "Gacha"}), false);
  show(GO({"Canvas", "MSTPnl"}), false);
  Play(audPuni);
  Buttons(true);
}

std::vector<GameObject> ceMain::CoinBurst() {
  GameObject coin =
      services().templates ? services().templates->load("Prefab/coin1") : GameObject{};
  // Without the template the list is empty, and SuguAtsumaru's loop over it does nothing.
  if (!coin) return {};
  return ParticleStart(coin, 30, gameObject());
}

// --- sharing ---

void ceMain::TwitterOpen() { share_.Open(); }

void ceMain::TwitterStart() { share_.Start(); }

void ceMain::TwitterClose() {
  // An empty result from the share panel means no reward is given.
  if (std::optional<int> reward = share_.Close(random())) ItemGet(*reward);
}

void ceMain::ItemGet(int kinm) {
  show(GO({"Canvas", "getItemPanel"}), true);
  dDataBeetle db = dDataBeetle().MyLoad();
  // A reward of 0 means either of the nuts 7 and 8; -1 means 300 to 999 coins, and other values
  // name the nut itself.
  if (kinm == 0) kinm = random().rangeInclusive(7, 8);
  GameObject picture = GO({"Canvas", "getItemPanel", "knmimg"});
  if (kinm == -1) {
    int paid = random().rangeInclusive(300, 999);
    db.coin = Saturating::Add(db.coin, paid);
    setSprite(picture, LoadSprite("Sprites/coin/coin1"));
    setText(GO({"RightTop", "TeamPanel", "cointxt"}), Kanma(db.coin));
    Play(audCoin);
    engine::log().info("grounds >- share reward: " + std::to_string(paid) + " coins");
  } else {
    setSprite(picture, LoadSprite("Sprites/kinomi" + std::to_string(kinm)));
    db.Kinomis.push_back(kinm);
    Play(audPaku);
    engine::log().info("grounds >- share reward: nut " + std::to_string(kinm));
  }
  db.MySave();
}

// --- flames drifting over the grounds ---

void ceMain::TimeUpdate() {
  GameObject p1 = GO({"hono", "p1"}), p2 = GO({"hono", "p2"});
  if (!p1 || !p2) return;
  Vec3 a = p1.position(), b = p2.position();
  // The two markers are opposite corners in no fixed order, hence min and max: x of 3 and -2 gives
  // the range -2 to 3.
  float x = random().rangeFloat(std::min(a.x, b.x), std::max(a.x, b.x));
  float y = random().rangeFloat(std::min(a.y, b.y), std::max(a.y, b.y));
  if (GameObject flame = Copy("Prefab/honoo")) flame.setPosition({x, y, 0});
}
