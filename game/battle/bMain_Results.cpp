#include "game/battle/bMain.h"

void bMain::EndPanelOpen() {}
void bMain::EndPanelOpen2() {}
void bMain::BadEndPanel() {}
void bMain::GoMap() {}
