#include "game/battle/bMain.h"

void bMain::StTwtClick() {}
void bMain::StTwtCaptured(const std::string&) {}
void bMain::StTwtTweet() {}
void bMain::StTwtShareBegun() {}
void bMain::StTwtClose() {}
