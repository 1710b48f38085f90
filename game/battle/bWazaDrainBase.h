#pragma once
#include <functional>
#include <map>
#include <string>

#include "game/framework/Base.h"

// The drain blast "Prefab/boxDrainS": it strikes through its own bWaza during its first 0.5 s,
// once; the hit sends homing particles to `trg` (the user) and heals it by half the damage.
class bWazaDrainBase : public Base {
 public:
  ENGINE_TYPE(bWazaDrainBase)
  using SkillParams = std::map<std::string, float>;
  using wzCallBack2 = std::function<void(int dmz, const SkillParams& wz)>;

  void Awake() override;
  void Start2() override;
  void Update2() override {}
  // Installed as the _wzCallBack of its own bWaza.
  void wzCallBack(int dmz);

  // --- fields, in declaration order ---
  GameObject trg;
  SkillParams wz;
  wzCallBack2 _wzCallBack2;

  // Homing particles a hit sends, one every 45 degrees give or take a fifth.
  static constexpr int kParticles = 8;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("trg", &bWazaDrainBase::trg)
        .field("wz", &bWazaDrainBase::wz)
        .method("wzCallBack", &bWazaDrainBase::wzCallBack);
  }

 private:
  // Makes the blast invisible and takes its box collider away: it strikes no more.
  void Spent();
};
