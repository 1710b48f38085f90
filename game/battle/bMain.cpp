#include "game/battle/bMain.h"

bool bMain::stopFlg = false;
int bMain::ttStep = 0;
int bMain::insType = 0;
int bMain::btlType = 0;
int bMain::insRareStart = 1;
int bMain::insRareEnd = 2;
int bMain::stageLvl = 2;
int bMain::stageIndex = 0;

void bMain::ResetStatics() {
  stopFlg = false;
  ttStep = 0;
  insType = 0;
  btlType = 0;
  insRareStart = 1;
  insRareEnd = 2;
  stageLvl = 2;
  stageIndex = 0;
}

void bMain::Start2() {}
void bMain::TeamSet() {}
void bMain::BtlRead() {}
void bMain::CocoNatsu(GameObject) {}
void bMain::ttNext(int) {}
