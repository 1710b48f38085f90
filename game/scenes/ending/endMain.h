#pragma once
#include <vector>

#include "game/framework/Base.h"

// The ending "Ending", shown when the last area chip is won: two story lines in "Commentv", one
// tap each on "LeftBottom" / "nxtbtn"; then the hero "kbtn" walks, bobbing, to the "rocket" and
// boards it, the rocket lifts off towards "endpoint" with its flame ("rocket" / "fire") and the
// puffs of "smoke" (unseen until then), and once it is gone the button leads back to the map.
// It stores nothing.
class endMain : public Base {
 public:
  ENGINE_TYPE(endMain)
  void Start2() override;
  void Update2() override;
  void TimeUpdate() override { py = -py; }  // the hero's bob turns every second

  // The scene's button: next line, then the walk to the rocket, then the map.
  void nextCom();

  float py = 1;
  GameObject point;
  float rocketv = 0;
  int step = 0;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("py", &endMain::py)
        .field("point", &endMain::point)
        .field("rocketv", &endMain::rocketv)
        .field("step", &endMain::step)
        .method("nextCom", &endMain::nextCom);
  }

 private:
  void play(const engine::ClipRef& clip);
  void show(GameObject g, bool on);
  GameObject nextButton() { return GO({"LeftBottom", "nxtbtn"}); }
  void boarded();
  void liftOffUpdate();

  float liftTime_ = -1;  // seconds since lift-off; below 0 while the rocket stands
  std::vector<Vec3> puffFrom_;
};
