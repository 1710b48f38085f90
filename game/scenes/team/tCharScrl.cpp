#include "game/scenes/team/tCharScrl.h"

#include <algorithm>

#include "game/scenes/team/tMain.h"

engine::GameObject tCharScrl::content() const { return gameObject().findChild("CharCcon"); }

float tCharScrl::maxScroll() const {
  engine::GameObject list = content();
  int cards = list ? static_cast<int>(list.children().size()) : 0;
  float length = tMain::CardRows(cards) * tMain::kCardStepY;
  return std::max(0.0f, length - gameObject().size().y);
}

void tCharScrl::OnDrag(const engine::PointerEvent& e) {
  // Pointer deltas are y down: the list follows the finger.
  scroll = std::clamp(scroll - e.delta.y, 0.0f, maxScroll());
}

void tCharScrl::LateUpdate() {
  engine::GameObject list = content();
  if (!list) return;
  scroll = std::clamp(scroll, 0.0f, maxScroll());
  float top = gameObject().size().y / 2;
  list.setLocalPosition({0, top + scroll, 0});
  // A card shows while its home place lies inside the window; a card being dragged away keeps
  // its home place, so it stays shown until the drag ends and it is back.
  int i = 0;
  for (engine::GameObject card : list.children()) {
    float y = tMain::CardPlace(i++).y + top + scroll;
    card.setActive(y <= top - tMain::kCardStepY / 2 + 8 && y >= -top + tMain::kCardStepY / 2 - 8);
  }
}
