#include "game/battle/bMain.h"

void bMain::Update2() {}
void bMain::TimeUpdate() {}
void bMain::LateUpdate() { MoveCamera(); }
void bMain::MoveCamera() {}
void bMain::CamChange() {}
