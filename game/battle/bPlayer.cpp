#include "game/battle/bPlayer.h"

#include "game/battle/bMain.h"

void bPlayer::SetData(const dDataBeetle&, const dDataBeetle::MyBugs&, const dDataBeetle::BugInfo&,
                      const std::optional<dDataBeetle::SkillInfo>&,
                      const std::optional<dDataBeetle::SkillInfo>&) {}
void bPlayer::Start2() {}
void bPlayer::Update2() {}
void bPlayer::PlayUpdate() {}
void bPlayer::Dead() {}
void bPlayer::Attack(GameObject) {}
void bPlayer::移動() {}
void bPlayer::Life(float value) { life = value; }
void bPlayer::NavMeshRef() {}
void bPlayer::AttackWait() {}
void bPlayer::attackOff() {}
void bPlayer::DeadLock() {}
void bPlayer::DeadLockkCancel() {}
void bPlayer::MoveKaihi(GameObject) {}
Vec3 bPlayer::DasyuRg(GameObject, GameObject, float) { return {}; }
void bPlayer::Dasyu(GameObject, GameObject) {}
void bPlayer::OnTriggerStay2D(GameObject) {}
