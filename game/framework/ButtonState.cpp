#include "game/framework/ButtonState.h"

void ButtonState::OnPointerDown(const engine::PointerEvent&) {
  // A second down without an up in between is the same press.
  if (!pressed) down = true;
  pressed = true;
}

void ButtonState::OnPointerUp(const engine::PointerEvent&) {
  if (pressed) up = true;
  pressed = false;
}

bool ButtonState::IsDown() {
  bool was = down;
  down = false;
  return was;
}

bool ButtonState::IsUp() {
  bool was = up;
  up = false;
  return was;
}
