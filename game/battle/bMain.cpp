// bMain: the stage's set-up when the battle scene starts, the team and the enemy pool.
#include "game/battle/bMain.h"

#include <exception>

#include "engine/audio/audio_system.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/template_store.h"
#include "engine/core/world.h"
#include "game/battle/bPlayer.h"
#include "game/battle/hazards/bTreeObj.h"
#include "game/data/StageData.h"
#include "game/framework/_Animation.h"
#include "game/framework/_Bound.h"
#include "game/framework/_Button.h"
#include "game/services/VidzControl.h"

// Statics outlive any one bMain, so values set before the scene loads are still there when Start2
// runs.
bool bMain::stopFlg = false;
int bMain::ttStep = 0;
int bMain::insType = 0;
int bMain::btlType = 0;
int bMain::insRareStart = 1;
int bMain::insRareEnd = 2;
int bMain::stageLvl = 2;
int bMain::stageIndex = 0;

// The starting values above are repeated by hand, so a change to one list has to be made in the
// other.
void bMain::ResetStatics() {
  stopFlg = false;
  ttStep = 0;
  insType = 0;
  btlType = 0;
  insRareStart = 1;
  insRareEnd = 2;
  stageLvl = 2;
  stageIndex = 0;
}

namespace {
// These helpers accept a missing object and do nothing, which lets the set-up run on scenes that
// lack some of the named objects.
void setActive(GameObject g, bool active) {
  if (g) g.setActive(active);
}

template <class T>
T* componentOf(GameObject g) {
  return g ? g.getComponent<T>() : nullptr;
}

void setText(GameObject g, const std::string& text) {
  if (auto* label = componentOf<engine::Text>(g)) label->text = text;
}

void setImage(GameObject g, const engine::Sprite& sprite) {
  if (auto* image = componentOf<engine::Image>(g)) image->sprite = sprite;
}

// The last row of the skill table with this id (a repeated id is overridden by the later row).
std::optional<dDataBeetle::SkillInfo> lastSkillRow(const dDataBeetle& db, int id) {
  std::optional<dDataBeetle::SkillInfo> found;
  for (const auto& skill : db.Skills)
    if (skill.SKILL_ID == id) found = skill;
  return found;
}
}  // namespace

void bMain::Start2() {
  // Being static, the flag may still be set from an earlier battle and would halt this one from
  // the start.
  stopFlg = false;
  if (VidzControl* banner = VidzControl::_VidzControl.get()) banner->HideBanner();

  if (GameObject pCanvas = CopyIfThere("Prefab/pCanvas")) {
    pCanvas.setName("pCanvas");
    auto canvases = pCanvas.getComponentsInChildren<engine::Canvas>();
    if (!canvases.empty()) canvases.front()->worldCamera = GO("Main Camera");
  }
  if (GameObject rewarded = CopyIfThere("Prefab/VidzRew")) rewarded.setName("VidzRew");

  setActive(GO({"Canvas", "EndPanel"}), false);
  setActive(GO({"Canvas", "EndPanel2"}), false);
  leafCount = 0;

  setText(GO("StageLevel"), Msg("STLVL", "Lv.") + " " + std::to_string(stageLvl));

  // Has to come before BtlRead, which filters by the insect type and rarity range set here.
  ApplyStage();

  camObj = GO("player1");
  players.clear();
  // A missing fighter leaves no gap: without "player2", "player3" sits at index 1, so an index is
  // not a fighter's number.
  for (int n = 1; n <= 3; ++n)
    if (GameObject fighter = GO("player" + std::to_string(n))) players.push_back(fighter);
  if (GameObject start = GO("startPos"))
    for (GameObject& fighter : players) fighter.setPosition(start.position());
  // A separate copy, so removing a fighter from players leaves the starting team intact here.
  mstPlayers = players;

  point.clear();
  for (int n = 1; n <= 9; ++n)
    if (GameObject spawn = GO("point" + std::to_string(n))) point.push_back(spawn);

  for (int n = 1; n <= 3; ++n)
    if (GameObject fighter = GO("player" + std::to_string(n))) WireWazaButtons(n, fighter);

  TeamSet();
  BtlRead();

  // A save with tutrial at 0 starts at ttStep 1, the state in which the first enemy to notice a
  // fighter opens the tutorial panel.
  dDataBeetle saved = dDataBeetle().MyLoad();
  ttStep = 0;
  if (saved.tutrial == 0) {
    ttStep = 1;  // the first battle teaches; it shares nothing
    return;
  }
  ShareSetUp();
}

void bMain::ApplyStage() {
  const StageData::Stage* stage = StageData::StageOf(stageIndex);
  const StageData::PoolFilter* pool = StageData::PoolOf(stageIndex);
  // Without settings the filter statics keep their former values, and BtlRead builds the pool from
  // those.
  if (!stage || !pool) {
    engine::log().warning("stage index " + std::to_string(stageIndex) + " has no stage settings");
    return;
  }

  // A stage that names no music leaves the audio source as the scene set it up.
  if (stage->music) {
    if (engine::AudioSource* music = audioSource.get()) {
      music->stop();
      music->clip = services().audio ? services().audio->clip(stage->music) : nullptr;
      music->loop = true;
      music->play();
      music->playOnAwake = false;  // its own start must not begin the piece again
    }
  }

  insType = pool->insType;
  insRareStart = pool->rareStart;
  insRareEnd = pool->rareEnd;

  // Some placements have no template for the points and give null here. This step is independent
  // of the switch below, which adds what particular placements need.
  if (const char* atPoints = StageData::PointTemplate(stage->start)) PlaceAtPoints(atPoints);
  switch (stage->start) {
    case StageData::StartPlacement::CoconutTrees: {
      // The trees hold on to this callback, so it carries a Ref and does nothing once the battle
      // object is gone.
      engine::Ref<bMain> self(this);
      for (GameObject& tree : world().findAllWithTag("tree")) {
        auto* t = tree.getComponent<bTreeObj>();
        if (!t) {
          engine::log().warning(tree.path() + " >- tagged tree without bTreeObj: drops nothing");
          continue;
        }
        t->_wcTOBack = [self](GameObject g) {
          if (bMain* m = self.get()) m->CocoNatsu(g);
        };
      }
      if (GameObject corner = GO("RightTop"))
        for (GameObject& icon : corner.children()) SetColor(icon, "#000000", 1);
      break;
    }
    case StageData::StartPlacement::WhiteWater:
      if (engine::Camera* cam = _mainCamera.get()) cam->backgroundColor = toColor("#FFFFFF", 1);
      setActive(GO("suimen"), false);
      break;
    default:
      break;
  }
}

// Looks the points up by name instead of using the point list, because ApplyStage runs before
// Start2 fills that list. Points the scene lacks are skipped.
void bMain::PlaceAtPoints(const char* templatePath) {
  for (int n = 1; n <= 9; ++n) {
    GameObject spawn = GO("point" + std::to_string(n));
    if (!spawn) continue;
    if (GameObject placed = CopyIfThere(templatePath)) placed.setPosition(spawn.position());
  }
}

void bMain::WireWazaButtons(int n, GameObject fighter) {
  auto* player = fighter.getComponent<bPlayer>();
  GameObject panel = GO("pnl" + std::to_string(n));
  if (!player || !panel) {
    engine::log().warning(fighter.name() + " >- no " +
                          (player ? "panel pnl" : "bPlayer on it, pnl") + std::to_string(n) +
                          " left unwired");
    return;
  }
  // The click handlers hold a Ref, so a press after the fighter is gone finds null and does
  // nothing.
  engine::Ref<bPlayer> ref(player);
  OnClickOf(panel.findChild("waza1"), [ref] {
    if (bPlayer* p = ref.get()) p->Waza1Click();
  });
  OnClickOf(panel.findChild("waza2"), [ref] {
    if (bPlayer* p = ref.get()) p->Waza2Click();
  });
  player->Panel = panel;
}

// Team position i belongs to the object "player" + (i + 1) and the panel "pnl" with the same
// number. A position that cannot be filled is logged and skipped, and the others are still set up.
void bMain::TeamSet() {
  db = dDataBeetle().MyLoad();
  temas.clear();
  for (size_t i = 0; i < db.TeamIDs.size(); ++i) {
    std::string n = std::to_string(i + 1);
    GameObject fighter = GO("player" + n);
    if (!fighter) continue;
    const dDataBeetle::MyBugs* mb = db.GetMyBug(db.TeamIDs[i]);
    if (!mb) {
      engine::log().warning("team position " + n + " >- no owned insect " +
                            std::to_string(db.TeamIDs[i]));
      continue;
    }
    // Only owned insects are added, so indexes can drift from team positions: if the first
    // position has no owned insect, temas[0] is the second one's. An insect without a master row
    // is still listed.
    temas.push_back(*mb);
    const dDataBeetle::BugInfo* bi = db.BugInf(mb->keyIMG);
    if (!bi) {
      engine::log().error("team position " + n + " >- no master row " + mb->keyIMG);
      continue;
    }

    GameObject img = fighter.findChild("img");
    if (auto* walk = componentOf<_Animation>(img))
      walk->sprites = {LoadSprite("Image/" + bi->IMG + "_001"),
                       LoadSprite("Image/" + bi->IMG + "_002")};
    GameObject panel = GO("pnl" + n);
    GameObject face = panel ? panel.findChild("face") : GameObject{};
    setImage(face, LoadSprite("Char/" + bi->IMG));
    setText(face ? face.findChild("name") : GameObject{}, Lan(bi->TYPE_NAME, bi->TYPE_NAME_EN));

    std::optional<dDataBeetle::SkillInfo> skill1 = lastSkillRow(db, mb->SKILL_ID1);
    // A second skill id of 0 means none, though the table has a skill 0 of its own.
    std::optional<dDataBeetle::SkillInfo> skill2;
    if (mb->SKILL_ID2 != 0) skill2 = lastSkillRow(db, mb->SKILL_ID2);
    if (auto* player = fighter.getComponent<bPlayer>())
      player->SetData(db, *mb, *bi, skill1, skill2);

    // Fills one skill button with picture and name, or hides it when there is no skill. A panel
    // without that button is left alone.
    auto showSkill = [&](const char* button, const std::optional<dDataBeetle::SkillInfo>& skill) {
      GameObject b = panel ? panel.findChild(button) : GameObject{};
      if (!b) return;
      if (!skill) {
        b.setActive(false);
        return;
      }
      setImage(b.findChild("waza"), LoadSprite("Sprites/waza/" + skill->IMG));
      setText(b.findChild("wazan"),
              Lan(skill->NAME1, Msg("SKILID" + std::to_string(skill->SKILL_ID), skill->NAME)));
    };
    // A missing first skill is only logged and its button stays as the scene has it, whereas a
    // missing second skill is normal and hides its button.
    if (!skill1)
      engine::log().warning(mb->keyIMG + " >- no skill " + std::to_string(mb->SKILL_ID1));
    else
      showSkill("waza1", skill1);
    showSkill("waza2", skill2);
  }
}

// Rebuilds the pool of insects this stage may send out, from a freshly loaded table and the
// current filter statics, so it must run again after any of them changes.
void bMain::BtlRead() {
  db = dDataBeetle().MyLoad();
  btlLst.clear();
  for (const dDataBeetle::BugInfo& row : db.Master) {
    // A filter of 0 lets every type through; any other value must match the row exactly.
    if (insType != 0 && ic(row.INSEC_TYPE) != static_cast<float>(insType)) continue;
    if (btlType != 0 && ic(row.BTL_TYPE) != static_cast<float>(btlType)) continue;
    float rare = ic(row.RARE);
    // Both rarity bounds are included: with the starting values 1 and 2, rows of rarity 1 and 2
    // stay and 3 is dropped.
    if (rare < insRareStart || rare > insRareEnd) continue;
    btlLst.push_back(row);
  }
}

void bMain::CocoNatsu(GameObject tree) {
  if (!tree) return;
  GameObject coconut = CopyIfThere("Prefab/yashi");
  if (!coconut) return;
  coconut.setPosition(tree.position());
  // Without a _Bound the coconut still appears at the tree, just with no bounce set.
  if (auto* bounce = coconut.getComponent<_Bound>()) {
    bounce->DedTime(10);
    bounce->BoundVal(300);
  }
}

// Counterpart of the halt in bEnemy::OnSubTriggerEnter2D: moves the tutorial to step i, releases
// the fighters and closes the panel.
void bMain::ttNext(int i) {
  ttStep = i;
  stopFlg = false;
  setActive(GO({"Canvas", "ttpnl"}), false);
  if (engine::AudioSource* player = audioSource.get(); player && audPuni)
    player->playOneShot(audPuni);
}

GameObject bMain::CopyIfThere(const std::string& path, GameObject parent) {
  // The store is asked first so that a missing template ends in a warning and an empty object,
  // which callers must test before use.
  engine::TemplateStore* store = services().templates;
  if (!store || !store->load(path)) {
    engine::log().warning("bMain >- no template " + path);
    return {};
  }
  return parent ? Copy(path, parent) : Copy(path);
}

void bMain::OnClickOf(GameObject button, std::function<void()> click) {
  auto* plain = componentOf<engine::Button>(button);
  // Only one route is wired, the relay taking precedence, so that one press does not run click
  // twice.
  if (auto* relay = componentOf<_Button>(button)) {
    // The relay hears every release; a locked (not interactable) button still refuses it.
    engine::Ref<engine::Button> lock(plain);
    // An empty Ref alone cannot tell a button that never existed from one since destroyed, so
    // gated records which it was. With no engine button the relay always runs click; with one, it
    // must still exist and be interactable.
    relay->_dOnClick = [click, lock, gated = plain != nullptr](const AnyValue&) {
      if (gated && (!lock || !lock->interactable)) return;
      click();
    };
  } else if (plain) {
    plain->addListener(std::move(click));
  } else {
    engine::log().warning(std::string("bMain >- ") + (button ? button.path() : "a missing object") +
                          " is no button");
  }
}

// Searches depth first, in child order, and returns the first match, so a duplicate name deeper in
// an earlier branch wins over a shallower one in a later branch.
GameObject bMain::FindInTree(GameObject root, const std::string& name) {
  if (!root) return {};
  if (root.name() == name) return root;
  for (const GameObject& child : root.children())
    if (GameObject found = FindInTree(child, name)) return found;
  return {};
}
