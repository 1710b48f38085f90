#pragma once
#include <functional>
#include <optional>

#include "game/battle/bPlayer.h"

// An enemy, ordinary or boss, made from "Prefab/enemy1". It wanders around where it was placed
// until a team fighter enters its search area (the child "search", bEnemySearch), then chases
// the team for the rest of its life. Its stats scale with the stage; when it falls it drops a nut
// of the stage's kind, and a boss bursts into a shower of rewards and wins the battle.
class bEnemy : public bPlayer {
 public:
  ENGINE_TYPE(bEnemy)

  void SetData(const dDataBeetle::BugInfo& bi, int lvl,
               const std::optional<dDataBeetle::SkillInfo>& skinf1);
  void PlayUpdate() override;
  void Dead() override;
  void Attack(GameObject g) override;
  void 移動() override;
  void BossBomb();
  void OnSubTriggerEnter2D(GameObject collision);

  bool BossFlg() const { return bossFlg; }
  void BossFlg(bool value) { bossFlg = value; }
  void DummyRadius(float value) { dummyRadius = value; }

  // --- fields, in declaration order ---
  bool bossFlg = false;
  // `bi` is the master row inherited from bPlayer.
  bool dedFlg = false;
  int step = 0;
  float dummyRadius = 2;
  float stayTime = 0;

  template <class B>
  static void Bind(B& b) {
    b.inherits(bPlayer::kTypeName)
        .field("bossFlg", &bEnemy::bossFlg)
        .field("dedFlg", &bEnemy::dedFlg)
        .field("step", &bEnemy::step)
        .field("dummyRadius", &bEnemy::dummyRadius)
        .field("stayTime", &bEnemy::stayTime)
        .property(
            "BossFlg", [](const bEnemy& self) { return self.BossFlg(); },
            [](bEnemy& self, const bool& v) { self.BossFlg(v); })
        .property(
            "DummyRadius", [](const bEnemy& self) { return self.dummyRadius; },
            [](bEnemy& self, const float& v) { self.DummyRadius(v); })
        .method("SetData", &bEnemy::SetData)
        .method("BossBomb", &bEnemy::BossBomb)
        .method("OnSubTriggerEnter2D", &bEnemy::OnSubTriggerEnter2D);
  }

 private:
  // A nut kind of this stage, drawn anew each time where a stage mixes kinds.
  int KinomiKind();
  // One nut of `kind` bouncing out of the enemy, counted in the battle's pickups.
  void DropKinomi(int kind);
  // What a drop plays when it lands.
  std::function<void()> LandingSound() const;
};
