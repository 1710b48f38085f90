#include "game/framework/ButtonClickVC.h"

void ButtonClickVC::Start() { btnState = gameObject().getComponent<ButtonState>(); }

void ButtonClickVC::Update() {
  ButtonState* state = btnState.get();
  if (!state) return;
  // The up flag is consumed even when nobody listens, so a late listener sees no stale click.
  if (state->IsUp() && _OnClick) _OnClick(obj);
}
