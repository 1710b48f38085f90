// bMain: the end of a battle: the victory panels, the defeat panel and the way back to the map.
// Every panel computes and stores what it pays the moment it opens; its timed actions only
// animate, so leaving the game during an animation loses nothing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "game/battle/bMain.h"
#include "game/data/Saturating.h"
#include "game/framework/_BarCtrl.h"
#include "game/framework/_BrinkAlpha.h"
#include "game/framework/_NbCountUp.h"
#include "game/services/InterstitialControl.h"
#include "game/services/RewordControl.h"

namespace {

using MyBugs = dDataBeetle::MyBugs;

// Level-ups a closed leaf slot waits for when it is made.
constexpr int kKaiho = 8;
// Area chips: one per area 1 to 10, for the area's fifth stage.
constexpr int kChips = 10;
// Reward items appear one after another, this far apart.
constexpr float kItemGap = 0.2f;

// The object at the end of `names` below `root`; none when any of them is missing, so a panel
// without some part simply does not show it.
GameObject childAt(GameObject root, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (!root) return {};
    root = root.findChild(name);
  }
  return root;
}

template <class T>
T* componentOf(GameObject g) {
  return g ? g.getComponent<T>() : nullptr;
}

void setActive(GameObject g, bool active) {
  if (g) g.setActive(active);
}

// Shows a result panel over everything else on its canvas (the share button comes later).
void showOnTop(GameObject panel) {
  if (!panel) return;
  panel.setActive(true);
  if (GameObject parent = panel.parent()) panel.setSiblingIndex(parent.childCount() - 1);
}

void setText(GameObject g, const std::string& text) {
  if (auto* label = componentOf<engine::Text>(g)) label->text = text;
}

void setImage(GameObject g, const engine::Sprite& sprite) {
  if (auto* image = componentOf<engine::Image>(g)) image->sprite = sprite;
}

void barSet(GameObject bar, float base, float value) {
  if (auto* b = componentOf<_BarCtrl>(bar)) b->Set(base, value);
}

void barChange(GameObject bar, float base, float value) {
  if (auto* b = componentOf<_BarCtrl>(bar)) b->Change(base, value);
}

// What a leaf of each type looks like on the panels.
struct LeafLook {
  const char* sprite;
  const char* color;
  const char* message;
  const char* fallback;
};
LeafLook lookOf(int type) {
  if (type == 1) return {"Sprites/atack", "#F33FC7", "gtpow", "Attack Leaf"};
  return {"Sprites/love", "#00DCFF", "gtlife", "Life Leaf"};
}

std::string levelText(int lvl) { return Base::Lan("レベル", "Lv.") + std::to_string(lvl); }

// The reward lists have no layout of their own: items go in two columns from the top of the
// list, shrunk together when there are more rows than the list is tall.
void placeItem(GameObject item, GameObject items, int index, int total) {
  constexpr int kColumns = 2;
  constexpr float kRowGap = 12;
  const engine::Vec2 area = items.size();
  const int rows = std::max(1, (total + kColumns - 1) / kColumns);
  const float rowHeight = item.size().y + kRowGap;
  float scale = 1;
  if (area.y > 0 && rows * rowHeight > area.y) scale = area.y / (rows * rowHeight);
  const int row = index / kColumns;
  const int column = index % kColumns;
  const float x = (static_cast<float>(column) - (kColumns - 1) / 2.0f) * (area.x / kColumns);
  const float y = area.y / 2 - (static_cast<float>(row) + 0.5f) * rowHeight * scale;
  item.setLocalPosition({x, y, 0});
  item.setLocalScale({scale, scale, 1});
}

// Nut kinds in the order they were first picked up, with how many of each.
std::vector<std::pair<int, int>> nutKinds(const std::vector<int>& picked) {
  std::vector<std::pair<int, int>> kinds;
  for (int kind : picked) {
    auto it = std::find_if(kinds.begin(), kinds.end(), [kind](auto& k) { return k.first == kind; });
    if (it == kinds.end())
      kinds.emplace_back(kind, 1);
    else
      ++it->second;
  }
  return kinds;
}

}  // namespace

// --- the first victory panel: experience, levels, leaf slots; stage unlock, pots, gift pot ---

void bMain::EndPanelOpen() {
  ClearFlg = true;
  if (expPaid_) {
    engine::log().warning("EndPanelOpen >- the experience of this battle is paid already");
    return;
  }
  expPaid_ = true;
  db = dDataBeetle().MyLoad();

  // Only winning the last stage reached opens the next one.
  if (db.stageList.size() == static_cast<size_t>(stageIndex) + 1) db.stageList.push_back(2);

  PlayClip(audStart);
  GameObject canvas = GO("Canvas");
  GameObject endPanel = childAt(canvas, {"EndPanel"});
  showOnTop(endPanel);

  // Each insect gains stageLvl x 1000, less when it is above the stage's level (BattleExp).
  for (int i = 1; i <= 3; ++i) {
    if (static_cast<size_t>(i) > temas.size()) break;
    MyBugs* owned = db.GetMyBug(temas[i - 1].idx);
    MyBugs& insect = owned ? *owned : temas[i - 1];
    std::string name = "newClPanel" + std::to_string(i);
    CharClick(name, insect);
    PayExp(childAt(endPanel, {name.c_str()}), insect);
  }

  for (dDataBeetle::Tsubo& pot : db.TsuboList) {
    if (pot.st != 2) continue;
    pot.BTLCOUNT = Saturating::Sub(pot.BTLCOUNT, 1);
    if (pot.BTLCOUNT <= 0) pot.st = 3;
  }
  PresentPot();
  db.battleCount = Saturating::Add(db.battleCount, 1);
  db.MySave();
}

void bMain::PayExp(GameObject panel, MyBugs& insect) {
  const dDataBeetle::BugInfo* master = db.BugInf(insect.keyIMG);
  if (!master) {
    engine::log().error("EndPanelOpen >- insect " + std::to_string(insect.idx) +
                        " has no master row " + insect.keyIMG + "; it gains nothing");
    return;
  }
  GameObject expBar = childAt(panel, {"lvlPnl", "nxtbar", "bar"});
  GameObject lvlLabel = childAt(panel, {"lvlPnl", "pnllvl"});
  GameObject sparkle = childAt(panel, {"lvlPnl", "lvlupefct"});

  float t = 1;
  insect.GainExp(dDataBeetle::BattleExp(stageLvl, insect.lvl), *master, [&](int need, int slot) {
    const int lvl = insect.lvl;
    const int newNeed = insect.nextLevelBs;

    // A threshold of 0 (a starter's first level) still fills the bar.
    const float full = need > 0 ? static_cast<float>(need) : 1.0f;
    AddTimerAction(
        [this, expBar, full] {
          PlayClip(audKyurururu);
          barChange(expBar, full, full);
        },
        t);
    AddTimerAction(
        [this, expBar, lvlLabel, sparkle, lvl, newNeed] {
          barSet(expBar, static_cast<float>(newNeed), 0);
          setText(lvlLabel, levelText(lvl));
          PlayClip(audKyurin);
          if (auto* blink = componentOf<_BrinkAlpha>(sparkle)) blink->OnStart();
        },
        t + 1);

    if (slot < 0) {
      t += 2;
      return;
    }
    const dDataBeetle::LeafInfo& leaf = insect.Leafs[static_cast<size_t>(slot)];
    GameObject pup = childAt(panel, {"lfpnl"});
    pup = childAt(pup, {("pup" + std::to_string(slot + 1)).c_str()});
    GameObject slotBar = childAt(pup, {"nxtbar", "bar"});
    const int z = Saturating::Sub(kKaiho, leaf.kaiho);
    AddTimerAction([slotBar, z] { barChange(slotBar, kKaiho, static_cast<float>(z)); }, t + 2);
    if (leaf.op) {
      AddTimerAction(
          [this, pup] {
            PlayClip(audSyakin);
            setActive(childAt(pup, {"lock"}), false);
            setActive(childAt(pup, {"nxtbar"}), false);
          },
          t + 3);
      t += 4;
    } else {
      t += 3;
    }
  });

  const int finalNeed = insect.nextLevelBs;
  const int finalHave = insect.nextLevel;
  AddTimerAction(
      [this, expBar, finalNeed, finalHave] {
        PlayClip(audKyurururu);
        barChange(expBar, static_cast<float>(finalNeed), static_cast<float>(finalHave));
      },
      t);
}

void bMain::PresentPot() {
  if (db.tutrial == 0 || db.prsTsubo) return;
  if (random().rangeInclusive(0, 2) != 0) return;
  std::vector<const dDataBeetle::BugInfo*> rows;
  for (const dDataBeetle::BugInfo& row : db.Master)
    if (ic(row.RARE) <= 4) rows.push_back(&row);
  if (rows.empty()) {
    engine::log().warning("EndPanelOpen >- no insect of rarity 4 or less for a gift pot");
    return;
  }
  const dDataBeetle::BugInfo* row =
      rows[static_cast<size_t>(random().rangeInclusive(0, static_cast<int>(rows.size()) - 1))];
  dDataBeetle::Tsubo gift;
  gift.INSECT_LVL = random().rangeInclusive(5, 9);
  gift.TYPE_ID = row->TYPE_ID;
  db.prsTsubo = gift;
}

void bMain::CharClick(const std::string& panelName, const MyBugs& insect) {
  GameObject panel = childAt(GO("Canvas"), {"EndPanel", panelName.c_str()});
  if (!panel) {
    engine::log().warning("CharClick >- no panel Canvas/EndPanel/" + panelName);
    return;
  }
  setImage(childAt(panel, {"fimg", "pnlface"}), LoadSprite("Char/" + insect.keyIMG));
  if (const dDataBeetle::BugInfo* row = db.BugInf(insect.keyIMG))
    setText(childAt(panel, {"pnlname"}), Lan(row->TYPE_NAME, row->TYPE_NAME_EN));
  setText(childAt(panel, {"lvlPnl", "pnllvl"}), levelText(insect.lvl));
  barSet(childAt(panel, {"lvlPnl", "nxtbar", "bar"}), static_cast<float>(insect.nextLevelBs),
         static_cast<float>(insect.nextLevel));

  GameObject slots = childAt(panel, {"lfpnl"});
  for (size_t s = 0; s < insect.Leafs.size(); ++s) {
    const dDataBeetle::LeafInfo& leaf = insect.Leafs[s];
    GameObject pup = childAt(slots, {("pup" + std::to_string(s + 1)).c_str()});
    if (!pup) continue;
    GameObject frame = childAt(pup, {"nxtbar"});
    setActive(childAt(pup, {"lock"}), !leaf.op);
    setActive(frame, !leaf.op);
    if (!leaf.op) {
      const int z = Saturating::Sub(kKaiho, leaf.kaiho);
      if (GameObject bar = childAt(frame, {"bar"})) {
        bar.setSize({frame.size().x * static_cast<float>(z) * 0.125f, frame.size().y});
        barSet(bar, kKaiho, static_cast<float>(z));
      }
    }
    const LeafLook look = lookOf(leaf.type);
    GameObject icon = childAt(pup, {"tpicon"});
    setImage(icon, LoadSprite(look.sprite));
    if (icon) SetColor(icon, look.color, 1);
  }
}

// --- the second victory panel: coins, leaves, nuts, the area chip ---

void bMain::EndPanelOpen2() {
  if (rewardsPaid_) {
    engine::log().warning("EndPanelOpen2 >- the rewards of this battle are paid already");
    return;
  }
  rewardsPaid_ = true;
  SoundOn("cccoin");
  db = dDataBeetle().MyLoad();
  const int coins =
      Saturating::Clamp(static_cast<int64_t>(stageLvl) * 200 + random().rangeInclusive(50, 99));
  db.coin = Saturating::Add(db.coin, coins);

  GameObject canvas = GO("Canvas");
  setActive(childAt(canvas, {"EndPanel"}), false);
  GameObject panel = childAt(canvas, {"EndPanel2"});
  showOnTop(panel);
  GameObject items = childAt(panel, {"gtitems"});
  if (items) DeleteChild(items);
  if (auto* count = componentOf<_NbCountUp>(childAt(panel, {"cointxt"}))) count->AddNumb(coins);

  const std::vector<std::pair<int, int>> kinds = nutKinds(kinomiLst);
  const int total = leafCount + static_cast<int>(kinds.size());
  PayLeaves(items, total);
  db.Kinomis.insert(db.Kinomis.end(), kinomiLst.begin(), kinomiLst.end());
  ListNuts(items, leafCount + 1, total);
  AwardChip();

  GameObject vidz = childAt(panel, {"VidzButton"});
  if (db.tutrial != 0) {
    setActive(vidz, true);
    engine::Ref<bMain> self(this);
    OnClickOf(vidz, [self, coins] {
      bMain* battle = self.get();
      if (!battle) return;
      battle->AskReward([self, coins] {
        bMain* granted = self.get();
        if (!granted || granted->rewardGranted_) return;
        granted->rewardGranted_ = true;
        granted->db = dDataBeetle().MyLoad();
        granted->db.coin = Saturating::Add(granted->db.coin, coins);
        granted->db.MySave();
        granted->LoadScene(granted->nextScene);
      });
    });
  } else {
    db.tutrial = 1;  // the first battle ever won: no advertisement yet
    setActive(vidz, false);
  }
  db.MySave();
}

void bMain::PayLeaves(GameObject items, int total) {
  for (int i = 1; i <= leafCount; ++i) {
    const int type = db.tutrial == 0 ? 0 : random().rangeInclusive(0, 1);
    const int power = type == 1 ? random().rangeInclusive(stageLvl * 30, stageLvl * 50)
                                : random().rangeInclusive(stageLvl * 70, stageLvl * 100);
    dDataBeetle::Leaf leaf;
    leaf.lid = db.NewLeafIdx();
    leaf.type = type;
    leaf.power = power;
    db.Leafs.push_back(leaf);

    if (!items) continue;
    GameObject item = CopyIfThere("Prefab/gtleaf", items);
    if (!item) continue;
    const LeafLook look = lookOf(type);
    setText(childAt(item, {"tpname"}), Msg(look.message, look.fallback));
    GameObject icon = childAt(item, {"lff", "typimg"});
    setImage(icon, LoadSprite(look.sprite));
    if (icon) SetColor(icon, look.color, 1);
    setText(childAt(item, {"lff", "Text"}), "+" + std::to_string(power));
    placeItem(item, items, i - 1, total);
    item.setActive(false);
    AddTimerAction(
        [this, item] {
          setActive(item, true);
          PlayClip(audPon);
        },
        static_cast<float>(i) * kItemGap);
  }
}

void bMain::ListNuts(GameObject items, int first, int total) {
  if (!items) return;
  int c = first;
  for (const auto& [kind, count] : nutKinds(kinomiLst)) {
    GameObject item = CopyIfThere("Prefab/gtkinomi", items);
    if (!item) return;
    setImage(childAt(item, {"Image"}), LoadSprite("Sprites/kinomi" + std::to_string(kind)));
    setText(childAt(item, {"Text"}), " × " + std::to_string(count));
    placeItem(item, items, c - 1, total);
    item.setActive(false);
    AddTimerAction(
        [this, item] {
          setActive(item, true);
          SoundOn("pichu");
        },
        static_cast<float>(c) * kItemGap);
    ++c;
  }
}

void bMain::AwardChip() {
  const int stage = stageIndex + 1;
  if (stageIndex == 0 || stage % 5 != 0) return;
  const int chip = stage / 5 - 1;
  if (chip >= kChips) return;  // the last area has no chip
  // A record the map has not set up yet holds no flags: it owns no chip.
  if (db.chipLst.size() < static_cast<size_t>(kChips)) db.chipLst.resize(kChips, 0);
  if (db.chipLst[static_cast<size_t>(chip)] != 0) return;
  db.chipLst[static_cast<size_t>(chip)] = 1;
  nextScene = "chipget";
  if (std::none_of(db.chipLst.begin(), db.chipLst.end(), [](int f) { return f == 0; }))
    nextScene = "Ending";
}

// --- the defeat panel ---

void bMain::BadEndPanel() {
  GameObject panel = CopyIfThere("Prefab/BadEnd", GO("Canvas"));
  if (!panel) return;
  MyOneTimeEvent(panel);
  panel.setLocalPosition({0, 0, 0});
  GameObject items = FindInTree(panel, "gtitems");
  if (items) DeleteChild(items);
  ListNuts(items, 1, static_cast<int>(nutKinds(kinomiLst).size()));

  engine::Ref<bMain> self(this);
  OnClickOf(FindInTree(panel, "bebtn1"), [self] {
    if (bMain* battle = self.get()) battle->GoMap();
  });
  GameObject vidz = FindInTree(panel, "BEVidzButton");
  setActive(vidz, true);
  OnClickOf(vidz, [self] {
    bMain* battle = self.get();
    if (!battle) return;
    battle->AskReward([self] {
      bMain* granted = self.get();
      if (!granted || granted->rewardGranted_) return;
      granted->rewardGranted_ = true;
      // Only the nuts are kept: the leaves of a lost battle are gone.
      dDataBeetle saved = dDataBeetle().MyLoad();
      saved.Kinomis.insert(saved.Kinomis.end(), granted->kinomiLst.begin(),
                           granted->kinomiLst.end());
      saved.MySave();
      granted->LoadScene(granted->nextScene);
    });
  });
}

void bMain::GoMap() {
  InterstitialControl* interstitial = InterstitialControl::_InterstitialControl.get();
  if (ttStep == 0 && interstitial) {
    interstitial->Open2(nextScene);
    return;
  }
  // The tutorial battle shows no advertisement; nor can a run without the controller.
  if (ttStep == 0)
    engine::log().warning("GoMap >- no interstitial controller; straight to " + nextScene);
  if (services().scenes) services().scenes->loadAsync(nextScene);
}

void bMain::AskReward(std::function<void()> grant) {
  RewordControl* rewarded = RewordControl::_RewordControl.get();
  if (!rewarded || !rewarded->adStart) {
    engine::log().info("results >- no rewarded advertisement on offer");
    return;
  }
  rewarded->_RewardCallback = std::move(grant);
  rewarded->RewardStart();
}

void bMain::PlayClip(const engine::ClipRef& clip) {
  if (engine::AudioSource* player = audioSource.get(); player && clip) player->playOneShot(clip);
}
