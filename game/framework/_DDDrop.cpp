/*
 * Passes a drop on, target first and dragged object second; with no callback set the drop is
 * ignored.
 */
#include "game/framework/_DDDrop.h"

void _DDDrop::OnDrop(const engine::PointerEvent& e) {
  if (_DropCallBack) _DropCallBack(gameObject(), e.dragged);
}
