/*
 * Hands a tapped card's leaf to the first `LeafChooser` on "Main"; a card without a leaf ignores
 * the tap.
 */
#include "game/scenes/powerup/pLeafPnl.h"

#include "engine/core/log.h"

void pLeafPnl::Onclick() {
  if (!dLeaf) return;
  GameObject main = GO("Main");
  for (engine::Component* c : main ? main.components() : std::vector<engine::Component*>{})
    if (auto* chooser = dynamic_cast<LeafChooser*>(c)) {
      chooser->LeafSet(*dLeaf);
      return;
    }
  engine::log().warning("pLeafPnl >- no leaf chooser on Main");
}
