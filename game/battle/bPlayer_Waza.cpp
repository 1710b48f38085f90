#include "game/battle/bMain.h"
#include "game/battle/bPlayer.h"

void bPlayer::Waza1Click(const std::optional<GameObject>&) {}
void bPlayer::Waza2Click(const std::optional<GameObject>&) {}
void bPlayer::Waza(const SkillParams&, GameObject, GameObject) {}
void bPlayer::PanelLock() {}
void bPlayer::PanelLockCancel() {}
void bPlayer::wzCallBack_DrainUp(float, const SkillParams&) {}
void bPlayer::wzCallBack_Tsunoori(float, const SkillParams&) {}
bPlayer::SkillParams bPlayer::SkillPrm(const std::optional<dDataBeetle::SkillInfo>&) { return {}; }
