#include "game/scenes/team/tCharPnl.h"

#include "game/scenes/team/tMain.h"

void tCharPnl::Start2() {
  if (!main.get()) main = GO("Main").getComponent<tMain>();
}

int tCharPnl::KeyValue(const dDataBeetle::MyBugs& mb, const dDataBeetle::BugInfo& bi, int tp) {
  // Master columns read as single-precision numbers, each term cut towards zero on its own.
  auto stat = [&mb](int bonus, const std::string& base, const std::string& add) {
    return bonus + static_cast<int>(ic(base)) +
           static_cast<int>(ic(add) * static_cast<float>(mb.lvl));
  };
  switch (tp) {
    case 0:
      return mb.lvl;
    case 1:
      return stat(mb.bonusStmn, bi.BASE_STMN, bi.ADD_STMN);
    case 2:
      return stat(mb.bounsAtck, bi.BASE_OFFE, bi.ADD_OFFE);
    case 3:
      return stat(mb.bounsRecv, bi.BASE_RECV, bi.ADD_RECV);
    case 4:
      return static_cast<int>(ic(bi.RARE));
    default:
      return 0;
  }
}

std::optional<std::string> tCharPnl::KeyLabel(const dDataBeetle::MyBugs& mb,
                                              const dDataBeetle::BugInfo& bi, int tp) {
  if (tp == 0) return "L." + std::to_string(mb.lvl);
  if (tp == 4) return bi.RARE;
  if (tp >= 1 && tp <= 3) return Kanma(KeyValue(mb, bi, tp));
  return std::nullopt;
}

void tCharPnl::Set(const dDataBeetle::MyBugs& bug, const dDataBeetle::BugInfo& row, int tp) {
  mb = bug;
  bi = row;
  GameObject self = gameObject();
  if (auto* img = GO(self, {"Image"}).getComponent<engine::Image>())
    img->sprite = LoadSprite("Char/" + bug.keyIMG);
  if (auto label = KeyLabel(bug, row, tp))
    if (auto* text = GO(self, {"Text"}).getComponent<engine::Text>()) text->text = *label;
}

void tCharPnl::OnClick() {
  if (_ClickCallBack) {
    _ClickCallBack(mb);
    return;
  }
  if (!main.get()) main = GO("Main").getComponent<tMain>();
  if (tMain* m = main.get()) m->CharClick(mb);
}
