#include "game/framework/_ComMessage.h"

void _ComMessage::Start2() {
  g = gameObject();
  SetAlphaAll(g, 0);
}

void _ComMessage::Update2() {
  if (!gameObject().activeInHierarchy()) return;
  alf -= deltaTime();
  // Transparency above 1 shows opaque: fully visible for two seconds, fading in the third.
  SetAlphaAll(gameObject(), alf);
  if (alf <= 0) gameObject().setActive(false);
}

void _ComMessage::SetComment(const std::string& com) {
  alf = 3;
  if (auto* label = gameObject().findChild("Text").getComponent<engine::Text>()) label->text = com;
  gameObject().setActive(true);
}
