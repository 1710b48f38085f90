/*
 * Plays a two-leg scripted walk. Update2 moves the object toward point each frame and speaks on
 * arrival, while NextBtn steps through the messages in between; both act on the shared st, so each
 * change of st goes with its message, target and button state.
 */
#include "game/scenes/title/oBtl.h"

#include <cmath>

namespace {

// Moves in x and y only. Returning the target when len <= step prevents overshoot and also avoids
// dividing by zero when the two already coincide.
Vec3 toward(Vec3 from, Vec3 to, float step) {
  float dx = to.x - from.x, dy = to.y - from.y;
  float len = std::sqrt(dx * dx + dy * dy);
  if (len <= step) return {to.x, to.y, from.z};
  return {from.x + dx / len * step, from.y + dy / len * step, from.z};
}

float distance2d(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void oBtl::Start2() {
  ShowNext(false);
  point = GO("pt1");
}

void oBtl::Update2() {
  GameObject self = gameObject();
  float dt = deltaTime();
  Vec3 at = self.position();
  at.y += py * dt;
  // A step of dt means one unit per second at any frame rate.
  if (point) at = toward(at, point.position(), dt);
  self.setPosition(at);
  // Later frames at the target pass this test too; the change of st keeps the message from
  // repeating.
  if (!point || distance2d(at, point.position()) >= 0.1f) return;
  if (st == 0) {
    Say("OPCM1");
    st = 1;
    ShowNext(true);
  } else if (st == 5) {
    Say("OPCM5");
    st = 6;
    ShowNext(true);
  }
}

void oBtl::NextBtn() {
  switch (st) {
    case 1:
      Say("OPCM2");
      st = 2;
      break;
    case 2:
      Say("OPCM3");
      st = 3;
      break;
    case 3:
      Say("OPCM4");
      st = 4;
      break;
    case 4:
      // The target must change along with st: at step 5 with the old point, Update2 would count as
      // arrived at once.
      point = GO("pt2");
      ShowNext(false);
      st = 5;
      break;
    case 6:
      Say("OPCM6");
      st = 7;
      break;
    case 7:
      LoadScene("map");
      Play();
      st = 8;
      break;
    default:
      break;  // walking, or the map is already on its way
  }
}

void oBtl::Say(const char* code) {
  SetComm("Commentv", code, "");
  Play();
}

void oBtl::Play() {
  if (engine::AudioSource* player = audioSource.get(); player && audPuni)
    player->playOneShot(audPuni);
}

void oBtl::ShowNext(bool on) {
  if (GameObject next = GO("nxtbtn")) next.setActive(on);
}
