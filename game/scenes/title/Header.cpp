/*
 * Fills the coin label from `db`, which is loaded before the first Show and not reloaded here.
 */
#include "game/scenes/title/Header.h"

void Header::Start2() {
  db = dDataBeetle().MyLoad();
  Show();
}

void Header::TimeUpdate() { Show(); }

void Header::Show() {
  GameObject coin = GO(gameObject(), {"coin"});
  if (auto* label = coin ? coin.getComponent<engine::Text>() : nullptr)
    label->text = Kanma(db.coin);
}
