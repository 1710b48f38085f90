#include "game/battle/hazards/bSeaKusa.h"

#include "engine/core/random.h"

void bSeaKusa::TimeUpdate() {
  if (!ifCameraIn() || random().rangeInclusive(0, 2) == 0) return;
  GameObject bubble = Copy("Prefab/awa");
  if (!bubble) return;
  // One factor for every coordinate: bubbles drift off further from seaweed far from the middle.
  bubble.setPosition(gameObject().position() * random().rangeFloat(0.9f, 1.1f));
  bubble.setLocalScale(bubble.localScale() * random().rangeFloat(0.5f, 1.1f));
}
