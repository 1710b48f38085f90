// Base: the view's corners, object sizes, filling the screen, and the dressing passes that
// anchor corner markers, write localised labels, give labels the game's font and apply the
// sound switch.
#include <algorithm>
#include <set>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/framework/Base.h"

namespace {
// Strips spaces only, not tabs; a string of nothing but spaces comes back empty, which is how
// dressObject tells a blank message from a real one.
std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Size of the sprite before the object's scale. A missing renderer or sprite gives zero, which the
// fill methods test before they divide.
engine::Vec2 spriteOwnSize(GameObject gm) {
  auto* sr = gm.getComponent<engine::SpriteRenderer>();
  return (sr && sr->sprite) ? sr->sprite.worldSize() : engine::Vec2{};
}

// 0.5625. The fill methods take the view's width from this ratio and the camera's height, not from
// the real window.
constexpr float kScreenAspect =
    static_cast<float>(720) / static_cast<float>(1280);  // width / height of the reference screen
}  // namespace

// Without a camera the last stored corner is returned, which is the origin after ResetStatics.
Vec3 Base::CamLeftBottom() {
  if (auto* cam = _mainCamera.get()) camLeftBottom = cam->viewportToWorldPoint({0, 0, 0});
  return camLeftBottom;
}

Vec3 Base::CamRightTop() {
  if (auto* cam = _mainCamera.get()) camRightTop = cam->viewportToWorldPoint({1, 1, 1});
  return camRightTop;
}

// Tests the object's position, not its extent; a point exactly on an edge counts as inside.
bool Base::ifCameraIn() {
  Vec3 p = gameObject().position();
  Vec3 lb = CamLeftBottom(), rt = CamRightTop();
  return p.x >= lb.x && p.x <= rt.x && p.y >= lb.y && p.y <= rt.y;
}

Vec3 Base::Size(GameObject gm) {
  if (gm.hasRect()) return {gm.size().x, gm.size().y, 0};
  auto* sr = gm.getComponent<engine::SpriteRenderer>();
  engine::Vec2 b = sr ? sr->boundsSize() : engine::Vec2{};
  return {b.x, b.y, 0};
}

// Differs from Size only for objects without a rect: it takes the sprite's own size instead of the
// renderer's bounds.
Vec3 Base::Size2(GameObject gm) {
  if (gm.hasRect()) return {gm.size().x, gm.size().y, 0};
  engine::Vec2 b = spriteOwnSize(gm);
  return {b.x, b.y, 0};
}

Vec3 Base::ObjSize(GameObject gm) {
  if (gm.hasRect()) return {gm.size().x, gm.size().y, 0};
  Vec3 s = gm.localScale();
  Vec3 b = Size(gm);
  return {s.x * b.x, s.y * b.y, 0};
}

// The offset is in local space, so transformPoint applies the object's transform. A 2 by 4 sprite
// gives the local point (-1, 2), taking the object's origin as the sprite's middle.
Vec3 Base::GetSpriteTopLeftPosition(GameObject gm) {
  engine::Vec2 b = spriteOwnSize(gm);
  return gm.transformPoint({-b.x / 2, b.y / 2, 0});
}

Vec3 Base::GetSpriteBottomRightPosition(GameObject gm) {
  engine::Vec2 b = spriteOwnSize(gm);
  return gm.transformPoint({b.x / 2, -b.y / 2, 0});
}

void Base::FillScreen(const std::string& target) { FillScreen(world().find(target)); }

void Base::FillScreen(GameObject gm) { FillScreen(gm, 1); }

// Stretches each axis on its own, so proportions are not kept. With orthographicSize 5 the view is
// 10 high and 5.625 wide; a sprite 2.8125 wide gets x scale 2 at size 1.
void Base::FillScreen(GameObject gm, float size) {
  auto* cam = _mainCamera.get();
  engine::Vec2 own = spriteOwnSize(gm);
  if (!cam || !gm || own.x == 0 || own.y == 0) return;
  float h = cam->orthographicSize;
  float viewW = 2 * h * kScreenAspect;
  gm.setLocalScale({viewW / own.x * size, 2 * h / own.y * size, 0});
  Vec3 c = cam->gameObject().position();
  gm.setPosition({c.x, c.y, 0});
}

// Changes the x scale only; the factor 1.3 makes the sprite 30 percent wider than the reference
// view.
void Base::FillScreenWidth(GameObject gm) {
  auto* cam = _mainCamera.get();
  engine::Vec2 own = spriteOwnSize(gm);
  if (!cam || !gm || own.x == 0) return;
  float viewW = 2 * cam->orthographicSize * kScreenAspect;
  Vec3 s = gm.localScale();
  gm.setLocalScale({viewW / own.x * 1.3f, s.y, 0});
  Vec3 c = cam->gameObject().position();
  gm.setPosition({c.x, c.y, 0});
}

void Base::FillScreenHeight(GameObject gm) {
  auto* cam = _mainCamera.get();
  engine::Vec2 own = spriteOwnSize(gm);
  if (!cam || !gm || own.y == 0) return;
  Vec3 s = gm.localScale();
  gm.setLocalScale({s.x, 2 * cam->orthographicSize / own.y, 0});
  Vec3 c = cam->gameObject().position();
  gm.setPosition({c.x, c.y, 0});
}

void Base::dressObject(GameObject g) {
  if (auto* label = g.getComponent<engine::Text>()) {
    // A label is matched by its object's name being a message id; until OneTimeEvent has built
    // _MsgNames no text is written.
    if (_MsgNames &&
        std::find(_MsgNames->begin(), _MsgNames->end(), g.name()) != _MsgNames->end()) {
      std::string m = Msg(g.name(), "");
      // An unknown id or a blank message leaves the label's existing text in place.
      if (!trimmed(m).empty()) label->text = m;
    }
    if (label->font.empty()) label->font = "Font/" + font;
    if (label->fontName() != "ikamodoki1_0") label->font = "Font/" + font;
  }
  if (auto* player = g.getComponent<engine::AudioSource>()) {
    player->volume = static_cast<float>(_AudioStatus());
    player->refresh();
  }
}

void Base::OneTimeEvent() {
  try {
    if (GameObject rt = GO("_RightTopObject")) rt.setPosition(CamRightTop());
    if (GameObject lt = GO("_LeftTopObject"))
      lt.setPosition({CamLeftBottom().x, CamRightTop().y, 0});
    if (!_MsgNames) {
      // Called for its side effect: the first Msg call reads the table, and MessageIdsInOrder has
      // nothing to list before that.
      Msg("dummy", "dummy");
      _MsgNames.emplace();
      for (const std::string& msgId : MessageIdsInOrder())
        if (msgId[0] == '_') _MsgNames->push_back(msgId);
    }
    // Set before the dressing, so an exception in the loop below does not make later Starts repeat
    // the whole pass.
    _oneTimeFlg = true;
    for (GameObject& g : services().world->allObjects()) dressObject(g);
  } catch (const std::exception& e) {
    engine::log().error(std::string("OneTimeEvent >- ") + e.what());
  }
}

void Base::MyOneTimeEvent() { MyOneTimeEvent(gameObject()); }

void Base::MyOneTimeEvent(GameObject gm) {
  struct Corner {
    const char* name;
    bool right, top;
  };
  static const Corner kCorners[] = {{"LeftTop", false, true},
                                    {"RightBottom", true, false},
                                    {"RightTop", true, true},
                                    {"LeftBottom", false, false}};
  for (const Corner& c : kCorners) {
    // Caught per corner, so one failing marker stops neither the others nor the dressing below.
    try {
      GameObject marker = GO(c.name);
      if (!marker) continue;
      Vec3 lb = CamLeftBottom(), rt = CamRightTop();
      Vec3 p = marker.position();
      // LeftTop, for example, takes x from the left-bottom corner and y from the right-top one;
      // the marker keeps its own z.
      marker.setPosition({c.right ? rt.x : lb.x, c.top ? rt.y : lb.y, p.z});
      SetAlpha(marker, 0);
    } catch (const std::exception& e) {
      engine::log().warning(std::string("corner marker ") + c.name + " >- " + e.what());
    }
  }
  try {
    for (GameObject& g : GetMyChild(gm)) dressObject(g);
  } catch (const std::exception& e) {
    engine::log().error(std::string("MyOneTimeEvent >- ") + e.what());
  }
}
