#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/framework/Base.h"

// The damage dealer of every striking skill object. Its trigger area hurts each fighter of the
// other side once (the object carries its side's layer, so its own side is skipped), pushes it
// back, bursts hit particles and reports the damage to the skill's callbacks. It goes once it
// leaves the camera's view; its template or the skill decide any other end.
class bWaza : public Base {
 public:
  ENGINE_TYPE(bWaza)
  using SkillParams = std::map<std::string, float>;
  // Hit callbacks. They outlive nothing: whoever installs one that reaches another object holds
  // that object through a handle and checks it, since the user may fall before the hit.
  using wzCallBack = std::function<void(int dmz)>;
  using wzCallBack2 = std::function<void(int dmz, const SkillParams& wz)>;

  void Start2() override;
  void Update2() override;
  void OnTriggerEnter2D(GameObject other) override;
  void OnCollisionEnter2D(GameObject) override {}
  // Knocks `g` back from this object by `impulseMagnitude` and lets its push play out.
  void Hajike(GameObject g);

  // Write-only in spirit; readable so the driver can check what a skill set.
  void Hajk(bool value) { hajike = value; }
  void BoxStyl(const std::string& value) { boxStyl = value; }
  void ImpuleMagnitude(float value) { impulseMagnitude = value; }

  // --- fields, in declaration order ---
  engine::ClipRef audWaza;
  float attack = 0;
  SkillParams wz;  // empty: none
  bool hajike = true;
  std::string boxStyl = "box2";
  std::vector<GameObject> objtbl;
  wzCallBack _wzCallBack;
  wzCallBack2 _wzCallBack2;
  float impulseMagnitude = 5;

  // Hit particles burst per strike.
  static constexpr int kHitParticles = 5;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("audWaza", &bWaza::audWaza)
        .field("attack", &bWaza::attack)
        .field("wz", &bWaza::wz)
        .field("hajike", &bWaza::hajike)
        .property(
            "Hajk", [](const bWaza& self) { return self.hajike; },
            [](bWaza& self, const bool& v) { self.Hajk(v); })
        .field("boxStyl", &bWaza::boxStyl)
        .property(
            "BoxStyl", [](const bWaza& self) { return self.boxStyl; },
            [](bWaza& self, const std::string& v) { self.BoxStyl(v); })
        .field("objtbl", &bWaza::objtbl)
        .field("impulseMagnitude", &bWaza::impulseMagnitude)
        .property(
            "ImpuleMagnitude", [](const bWaza& self) { return self.impulseMagnitude; },
            [](bWaza& self, const float& v) { self.ImpuleMagnitude(v); })
        .method("Hajike", &bWaza::Hajike);
  }

 private:
  bool Armed() const;
};
