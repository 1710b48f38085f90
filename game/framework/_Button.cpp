/*
 * Leads both a polled release and a direct OnClick call to the same `_dOnClick`.
 */
#include "game/framework/_Button.h"

void _Button::Start2() { btnState = gameObject().getComponent<ButtonState>(); }

void _Button::Update2() {
  ButtonState* state = btnState.get();
  if (!state) return;
  // IsUp is asked first, so the release is consumed even without a handler.
  if (state->IsUp() && _dOnClick) _dOnClick(tObject);
}

void _Button::OnClick() {
  if (_dOnClick) _dOnClick(tObject);
}
