#include "game/scenes/catalogue/chMain.h"

#include <algorithm>

#include "game/scenes/catalogue/CataloguePage.h"

namespace {

// A master row with a rarity out of all proportion would otherwise spin the star loop for ever;
// the table's rarities stop at single figures.
constexpr int kStarCap = 20;

void setText(GameObject g, const std::string& text) {
  if (auto* label = g ? g.getComponent<engine::Text>() : nullptr) label->text = text;
}

}  // namespace

void chMain::Start2() {
  FillScreen("bsbase");
  lst = GetMyChildOnly(GO("pnl"));
  db = dDataBeetle().MyLoad();
  Set();
  setText(GO("csum"), Found(db));
}

void chMain::click() {
  if (engine::AudioSource* player = audioSource.get(); player && audPuni)
    player->playOneShot(audPuni);
}

std::string chMain::Stars(const std::string& rare) {
  const float value = ic(rare);
  std::string stars;
  for (int i = 0; static_cast<float>(i) < value && i < kStarCap; ++i) stars += "★";
  return stars;
}

std::string chMain::Found(const dDataBeetle& db) {
  const auto found = std::count_if(db.Master.begin(), db.Master.end(),
                                   [](const dDataBeetle::BugInfo& row) { return row.FLG; });
  return std::to_string(found) + "/" + std::to_string(db.Master.size());
}

void chMain::Set() {
  click();
  const int rows = static_cast<int>(db.Master.size());
  pgIdx = CataloguePage::Wrap(pgIdx, rows, kPageSize);
  CataloguePage::ShowPage(lst, rows, pgIdx, kPageSize, [&](GameObject entry, size_t n) {
    const dDataBeetle::BugInfo& row = db.Master[n];
    GameObject face = entry.findChild("face");
    // An insect not found yet shows its silhouette: the face's round backdrop would go black
    // with it and leave a disc.
    if (auto* image = face ? face.getComponent<engine::Image>() : nullptr)
      image->sprite = LoadSprite("Char/" + row.IMG + (row.FLG ? "" : "_sil"));
    SetColor(face, row.FLG ? "#FFFFFF" : "#000000", 1);
    if (GameObject unknown = entry.findChild("unknown")) unknown.setActive(!row.FLG);
    setText(entry.findChild("name"), Lan(row.TYPE_NAME, row.TYPE_NAME_EN));
    setText(entry.findChild("star"), Stars(row.RARE));
  });
  setText(GO("pgtxt"), CataloguePage::PageText(pgIdx, rows, kPageSize));
}

void chMain::nxt() {
  ++pgIdx;
  Set();
}

void chMain::bak() {
  --pgIdx;
  Set();
}
