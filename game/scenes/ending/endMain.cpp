/*
 * Plays the ending as a chain of taps, timers and per-frame movement. Start2 brings the first line
 * and the button after a second, and nextCom moves on by `step`, its second tap setting `point` to
 * start the walk. Update2 walks the hero until boarding, whose timers set `rocketv` and
 * `liftTime_`; those two values release the rocket, the flame and the smoke.
 */
#include "game/scenes/ending/endMain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "game/framework/_BGM.h"

namespace {

// At most `step` of the way from `from` to `to` in the x/y plane; z stays.
Vec3 toward(Vec3 from, Vec3 to, float step) {
  float dx = to.x - from.x, dy = to.y - from.y;
  float len = std::sqrt(dx * dx + dy * dy);
  // Lands on the target instead of passing it, and keeps a zero length out of the division.
  // Towards x = 3 with a step of 1, x = 0 becomes 1 and x = 2.5 becomes 3.
  if (len <= step || len == 0) return {to.x, to.y, from.z};
  return {from.x + dx / len * step, from.y + dy / len * step, from.z};
}

float planeDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

constexpr float kWalkSpeed = 1;  // units a second
constexpr float kBoardDistance = 0.1f;
constexpr float kSmokeSeconds = 4;  // a puff grows and fades over this
constexpr float kPuffStagger = 0.3f;

}  // namespace

void endMain::play(const engine::ClipRef& clip) {
  if (engine::AudioSource* player = audioSource.get(); player && clip) player->playOneShot(clip);
}

void endMain::show(GameObject g, bool on) {
  if (g) g.setActive(on);
}

void endMain::Start2() {
  // The ending plays its own piece; the map's music object takes over again on the way back.
  _BGM::GiveWay(GO("BGM"));
  show(nextButton(), false);
  AddTimerAction(
      [this] {
        SetComm("Commentv", "ENDV1", "");
        play(audPuni);
        show(GO("LeftBottom"), true);
        show(nextButton(), true);
      },
      1);
}

void endMain::nextCom() {
  if (step == 0) {
    SetComm("Commentv", "ENDV2", "");
    play(audPuni);
    show(nextButton(), true);
  } else if (step == 1) {
    play(audPuni);
    point = GO("rocket");
    show(nextButton(), false);
  } else {
    LoadScene("map");
  }
  ++step;
}

void endMain::Update2() {
  const float dt = deltaTime();
  GameObject rocket = GO("rocket");
  // `rocketv` is 0 until the first timer in boarded, so until then the step is 0 and the rocket
  // stands still.
  if (GameObject goal = GO("endpoint"); rocket && goal)
    rocket.setPosition(toward(rocket.position(), goal.position(), rocketv * dt));

  if (point) {
    if (GameObject hero = GO("kbtn")) {
      Vec3 at = hero.position();
      // The bob is added before the walk step, so the step aims from the bobbed position and the
      // distance test sees both.
      at.y += py * dt;
      at = toward(at, point.position(), kWalkSpeed * dt);
      hero.setPosition(at);
      if (planeDistance(at, point.position()) < kBoardDistance) {
        // `point` stays set; it is the missing "kbtn" that ends the walk and keeps boarded from
        // running again.
        hero.destroy();
        boarded();
      }
    }
  }
  liftOffUpdate();
}

void endMain::boarded() {
  engine::log().info("Ending >- the hero is aboard");
  play(audStart);
  AddTimerAction(
      [this] {
        rocketv = 1;
        liftTime_ = 0;
        GameObject rocket = GO("rocket");
        show(rocket ? GO(rocket, {"fire"}) : GameObject(), true);
        // The resting places are recorded once, because liftOffUpdate works out each position from
        // them and not from the previous frame.
        puffFrom_.clear();
        if (GameObject smoke = GO("smoke"))
          for (GameObject& puff : GetMyChildOnly(smoke)) puffFrom_.push_back(puff.localPosition());
      },
      1);
  // Counted from boarding, so it fires nine seconds after lift-off. `step` is 2 by then, and the
  // next tap loads the map.
  AddTimerAction(
      [this] {
        show(nextButton(), true);
        SetComm("Commentv", "END", "");
      },
      10);
}

// The flame flickers under the rising rocket; the smoke at the pad spreads out and thins away.
void endMain::liftOffUpdate() {
  if (liftTime_ < 0) return;
  liftTime_ += deltaTime();
  if (GameObject rocket = GO("rocket")) {
    if (GameObject fire = GO(rocket, {"fire"})) {
      // Runs from 0 to 0.25, so the flame's height goes from 0.85 to 1.1 while its width narrows
      // from 1 to 0.9.
      float flicker = std::fabs(std::sin(liftTime_ * 23.0f)) * 0.25f;
      fire.setLocalScale({1 - flicker * 0.4f, 0.85f + flicker, 1});
    }
  }
  GameObject smoke = GO("smoke");
  if (!smoke) return;
  std::vector<GameObject> puffs = GetMyChildOnly(smoke);
  for (size_t i = 0; i < puffs.size() && i < puffFrom_.size(); ++i) {
    // Each puff starts 0.3 seconds after the one before. Puff 2 starts at 0.6 seconds; at 2.6
    // seconds its k is 0.5, giving a scale of 1.1, an alpha of 0.45 and a rise of 0.2.
    float k =
        std::clamp((liftTime_ - kPuffStagger * static_cast<float>(i)) / kSmokeSeconds, 0.f, 1.f);
    Vec3 from = puffFrom_[i];
    puffs[i].setLocalPosition({from.x * (1 + 1.5f * k), from.y + 0.4f * k, from.z});
    float s = 0.4f + 1.4f * k;
    puffs[i].setLocalScale({s, s, 1});
    // A puff whose turn has not come has k = 0 and is kept invisible.
    SetAlpha(puffs[i], k <= 0 ? 0 : 0.9f * (1 - k));
  }
}
