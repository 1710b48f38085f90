#include "game/battle/bPlayerAtbase.h"

#include "game/battle/bPlayer.h"

void bPlayerAtbase::Start2() {}
void bPlayerAtbase::Update2() {}
void bPlayerAtbase::OnTriggerEnter2D(GameObject) {}
void bPlayerAtbase::OnCollisionEnter2D(GameObject) {}
