#include "game/battle/bEnemy.h"

#include "game/battle/bMain.h"

void bEnemy::SetData(const dDataBeetle::BugInfo&, int,
                     const std::optional<dDataBeetle::SkillInfo>&) {}
void bEnemy::PlayUpdate() {}
void bEnemy::Dead() {}
void bEnemy::Attack(GameObject) {}
void bEnemy::移動() {}
void bEnemy::BossBomb() {}
void bEnemy::OnSubTriggerEnter2D(GameObject) {}
