/*
 * Loads the data once and then shows one page of skills at a time. Start2 gathers the entry
 * objects and the table before the first Set; nxt and bak only shift `pgIdx` and leave the
 * wrapping and redrawing to Set.
 */
#include "game/scenes/catalogue/wzMain.h"

#include "game/scenes/catalogue/CataloguePage.h"
#include "game/scenes/team/tMain.h"

namespace {

void setText(GameObject g, const std::string& text) {
  if (auto* label = g ? g.getComponent<engine::Text>() : nullptr) label->text = text;
}

}  // namespace

void wzMain::Start2() {
  lst = GetMyChildOnly(GO("pnl"));
  db = dDataBeetle().MyLoad();
  Set();
}

void wzMain::click() {
  if (engine::AudioSource* player = audioSource.get(); player && audPuni)
    player->playOneShot(audPuni);
}

void wzMain::Set() {
  click();
  const int rows = static_cast<int>(db.Skills.size());
  // ShowPage needs a wrapped index. With 20 rows, six a page, the last page is 3: one step on
  // gives 4, which becomes 0, and one step back from 0 gives -1, which becomes 3.
  pgIdx = CataloguePage::Wrap(pgIdx, rows, kPageSize);
  CataloguePage::ShowPage(lst, rows, pgIdx, kPageSize, [&](GameObject entry, size_t n) {
    const dDataBeetle::SkillInfo& skill = db.Skills[n];
    GameObject badge = entry.findChild("waza");
    if (auto* image = badge ? badge.getComponent<engine::Image>() : nullptr)
      image->sprite = LoadSprite("Sprites/waza/" + skill.IMG);
    setText(entry.findChild("name"),
            Lan(skill.NAME1, Msg("SKILID" + std::to_string(skill.SKILL_ID), skill.NAME)));
    setText(entry.findChild("dtl"), tMain::ParamLine(skill));
  });
  setText(GO("pgtxt"), CataloguePage::PageText(pgIdx, rows, kPageSize));
}

void wzMain::nxt() {
  ++pgIdx;
  Set();
}

void wzMain::bak() {
  --pgIdx;
  Set();
}
