// Base: name-keyed lookups with their caches, templates, sprites, placement, direction and the
// number readers.
#include <charconv>
#include <cmath>

#include "engine/core/context.h"
#include "engine/core/game_time.h"
#include "engine/core/log.h"
#include "engine/core/template_store.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/rgb_image.h"
#include "engine/render/sprite_library.h"
#include "game/framework/Base.h"

namespace {
// Every name is followed by an underscore, so the one-name list "Main" becomes "Main_" and stays
// apart from the plain key "Main" that the single-name GO stores in the same map.
std::string keyOf(const std::vector<std::string>& names) {
  std::string key;
  for (const auto& n : names) key += n + "_";
  return key;
}

// Null without a renderer; the callers then give an empty sprite or list.
engine::SpriteLibrary* spritesOf(const engine::Context& c) {
  return c.renderer ? &c.renderer->sprites() : nullptr;
}

std::vector<std::string> toVector(std::initializer_list<std::string_view> names) {
  return {names.begin(), names.end()};
}

// The unit direction, or zero for a direction too short to have one.
engine::Vec3 normalized(engine::Vec3 v) {
  float m = v.length();
  if (m < 0.00001f) return {};
  return {v.x / m, v.y / m, v.z / m};
}

// Degrees in the plane, ignoring z: 0 points right, 90 up, 180 left. Two objects on one point give
// 0, as atan2(0, 0) does.
float directionAngle(engine::Vec3 from, engine::Vec3 to) {
  engine::Vec3 d = normalized({to.x - from.x, to.y - from.y, 0});
  return std::atan2(d.y, d.x) * engine::kDegreesPerRadian;
}

// Strips tabs and line ends as well as spaces. The casts are needed because isspace is undefined
// for negative char values.
std::string_view trimSpaces(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}
}  // namespace

// --- lookups ---

GameObject Base::GO(std::string_view nm) {
  std::string key(nm);
  if (auto it = _got.find(key); it != _got.end()) return it->second;
  GameObject g = world().find(nm);
  // A miss is stored too, so later calls for this name return the same empty object without asking
  // the world again.
  _got[key] = g;
  return g;
}

// With an empty start the first name is sought in the whole world and each later one among the
// children of the object found before it: "Canvas", "Panel" finds Canvas anywhere, then Panel
// under it. While nothing has been found, the next name is tried in the world as well.
GameObject Base::walkNames(GameObject current, const std::vector<std::string>& names) {
  for (const auto& name : names) {
    if (!current) {
      current = world().find(name);
    } else {
      GameObject child = current.findChild(name);
      if (!child) throw MissingChildError("GO: " + current.path() + " has no child named " + name);
      current = child;
    }
  }
  return current;
}

// The key holds the names but not the start, so one cache must serve one start object only.
GameObject Base::cachedWalk(std::map<std::string, GameObject>& cache, GameObject start,
                            const std::vector<std::string>& names) {
  std::string key = keyOf(names);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  GameObject g = walkNames(start, names);  // a missing child stores nothing
  cache[key] = g;
  return g;
}

GameObject Base::GO(std::initializer_list<std::string_view> nms) { return GO(toVector(nms)); }

GameObject Base::GO(const std::vector<std::string>& nms) { return cachedWalk(_got, {}, nms); }

GameObject Base::GO(GameObject gm, std::initializer_list<std::string_view> nms) {
  return GO(gm, toVector(nms));
}

GameObject Base::GO(GameObject gm, const std::vector<std::string>& nms) {
  // Each start object has its own map, created empty on first use, so equal paths under different
  // objects do not mix.
  return cachedWalk(_ggot[gm], gm, nms);
}

// Appends without clearing lst, depth first, each parent before its children: A with children B
// and C, then D, gives A, B, C, D.
void Base::GetAllChild(GameObject gm, std::vector<GameObject>& lst) {
  for (const GameObject& c : gm.children()) {
    lst.push_back(c);
    GetAllChild(c, lst);
  }
}

std::vector<GameObject> Base::GetAllChild(GameObject gm) {
  std::vector<GameObject> out;
  GetAllChild(gm, out);
  return out;
}

// The object itself comes last, so the list is never empty.
std::vector<GameObject> Base::GetMyChild(GameObject gm) {
  std::vector<GameObject> out = GetAllChild(gm);
  out.push_back(gm);
  return out;
}

std::vector<GameObject> Base::GetMyChildOnly(GameObject gm) { return gm.children(); }

// The first call for a tag stores the objects found, and later calls switch that same list;
// objects tagged afterwards are not in it.
void Base::Active4T(const std::string& tag, bool act) {
  if (auto it = _ActTtbl.find(tag); it != _ActTtbl.end()) {
    for (GameObject& g : it->second)
      if (g) g.setActive(act);
    return;
  }
  std::vector<GameObject> found = services().world->findAllWithTag(tag);
  for (GameObject& g : found) g.setActive(act);
  _ActTtbl[tag] = found;
}

// --- templates ---

GameObject Base::Copy(const std::string& name) {
  // Each template is loaded once. A failed load is stored as an empty object, so Copy below throws
  // for that name on later calls as well.
  auto it = prefTbl.find(name);
  if (it == prefTbl.end())
    it = prefTbl
             .emplace(name, services().templates ? services().templates->load(name) : GameObject{})
             .first;
  return Copy(it->second);
}

// A copy placed under a parent keeps the template's own scale, as a template instantiated under
// it does: under a canvas scaled into the world (0.01 units a pixel) a panel keeps its pixels.
GameObject Base::Copy(const std::string& name, GameObject parent) {
  GameObject g = Copy(name);
  g.setParent(parent, false);
  g.setPosition({0, 0, 0});
  return g;
}

// An empty template throws, so callers never receive an empty copy. Position and rotation are
// reset whatever the template held.
GameObject Base::Copy(GameObject pref) {
  if (!pref) throw std::runtime_error("Copy: the template is none");
  GameObject g = services().world->instantiate(pref);
  g.setPosition({0, 0, 0});
  g.setRotation(0);
  return g;
}

GameObject Base::Copy(GameObject pref, GameObject parent) {
  GameObject g = Copy(pref);
  g.setParent(parent, false);
  // Set again after parenting, because keeping local values under a moved parent would shift the
  // copy away from the world origin.
  g.setPosition({0, 0, 0});
  return g;
}

// The name is used only when no template is given; unlike Copy by name, the loaded template is not
// kept in prefTbl.
GameObject Base::GetPrefab(GameObject pref, const std::string& name) {
  if (pref) return pref;
  if (!services().templates) return {};
  return services().templates->load("Prefabs/" + name);
}

// A count of zero or less gives an empty list. An empty template throws on the first copy.
std::vector<GameObject> Base::ParticleStart(GameObject pref, int count, GameObject pg) {
  std::vector<GameObject> out;
  for (int i = 0; i < count; ++i) {
    GameObject g = Copy(pref);
    g.setPosition(pg.position());
    out.push_back(g);
  }
  return out;
}

void Base::ParticleStart(GameObject pref, int count, Vec3 vec) {
  for (int i = 0; i < count; ++i) Copy(pref).setPosition(vec);
}

void Base::DeleteChild(const std::string& s) { DeleteChild(world().find(s)); }

// Destroys what is under the object; the object itself stays.
void Base::DeleteChild(GameObject gm) {
  for (GameObject& c : gm.children()) c.destroy();
}

// --- sprites ---

engine::Sprite Base::LoadSpriteFile(const std::string& path, int& slot, const std::string& name) {
  engine::Renderer* renderer = services().renderer;
  if (!renderer) return {};
  engine::RgbImage picture = engine::loadPng(path);
  // An unreadable picture returns before the slot is touched, so a slot from an earlier call keeps
  // its content.
  if (picture.empty()) return {};
  engine::SpriteLibrary& library = renderer->sprites();
  // A negative slot means none has been created yet. The new number goes back through the
  // reference, and the caller must keep it, or the next call creates another dynamic sprite
  // instead of updating this one.
  if (slot < 0) slot = library.createDynamic(name);
  engine::Sprite sprite =
      library.updateDynamic(slot, picture.width, picture.height, engine::opaqueRgba(picture));
  sprite.pivot = {0.5f, 0.5f};
  return sprite;
}

engine::Sprite Base::LoadSprite(const std::string& name) {
  if (auto it = _tblSprite.find(name); it != _tblSprite.end()) return it->second;
  engine::SpriteLibrary* library = spritesOf(services());
  engine::Sprite s = library ? library->sprite(name) : engine::Sprite{};
  // An empty sprite is stored as well, so a name that failed once is not asked for again.
  _tblSprite[name] = s;
  return s;
}

engine::Sprite Base::LoadSprite(const std::string& fileName, const std::string& spriteName) {
  std::string key = fileName + "_" + spriteName;
  if (auto it = _tblSprite.find(key); it != _tblSprite.end()) return it->second;
  engine::Sprite found;
  // The library logs a sprite its sheet lacks as a missing resource, as it does a missing sheet.
  if (engine::SpriteLibrary* library = spritesOf(services()))
    found = library->sprite(fileName, spriteName);
  _tblSprite[key] = found;
  return found;
}

// Not cached: each call asks the library for the sheet.
std::vector<engine::Sprite> Base::SplitSprite(const std::string& fileName) {
  engine::SpriteLibrary* library = spritesOf(services());
  return library ? library->sheet(fileName) : std::vector<engine::Sprite>{};
}

void Base::点滅(GameObject gm) {
  // Every object has its own step, starting at 0.1 upwards, so its direction survives between
  // calls.
  auto it = _altmt.find(gm);
  if (it == _altmt.end()) it = _altmt.emplace(gm, 0.1f).first;
  _2tmt += deltaTime();
  // Time gathers over calls, and the alpha moves only once the sum exceeds _2tm.
  if (!(_2tmt > _2tm)) return;
  float a;
  if (auto* sr = gm.getComponent<engine::SpriteRenderer>())
    a = sr->color.a;
  else if (auto* img = gm.getComponent<engine::Image>())
    a = img->color.a;
  else
    a = GetColor(gm).a;
  float& step = it->second;
  // Turning only when the step still points outwards keeps an overshoot from flipping it twice:
  // 0.95 rises to 1.05, the next step turns to -0.1 and gives 0.95 again.
  if (a >= 1 && step > 0) step = -step;
  if (a <= 0 && step < 0) step = -step;
  SetAlpha(gm, a + step);
  _2tmt = 0;
}

void Base::切り替え(GameObject gm, const std::string& img) {
  auto it = imgtbl.find(gm);
  if (it == imgtbl.end()) it = imgtbl.emplace(gm, 0).first;
  _22tmt += deltaTime();
  if (!(_22tmt > _22tm)) return;
  char frame[8];
  // The counter picks one of two frames: 0 gives "001", 1 gives "002", 2 gives "001" again.
  std::snprintf(frame, sizeof frame, "%03d", it->second % 2 + 1);
  // LoadSprite keeps both frames after their first use, so switching does not go back to the
  // library.
  engine::Sprite s = LoadSprite("btls/" + img + "_" + frame);
  if (auto* sr = gm.getComponent<engine::SpriteRenderer>())
    sr->sprite = s;
  else if (auto* im = gm.getComponent<engine::Image>())
    im->sprite = s;
  ++it->second;
  _22tmt = 0;
}

// --- placement and direction ---

void Base::SetPosi(GameObject g) {
  // Only x and y are taken over; this object ends at z 0, as in the other placement methods here.
  Vec3 p = g.position();
  gameObject().setPosition({p.x, p.y, 0});
}

// The second object moves to the first.
void Base::SetPosi(const std::string& trg1, const std::string& trg2) {
  GameObject from = world().find(trg1), to = world().find(trg2);
  Vec3 p = from.position();
  to.setPosition({p.x, p.y, 0});
}

Vec3 Base::GetPosi(GameObject g) {
  if (!g) return {};
  Vec3 p = g.position();
  return {p.x, p.y, 0};
}

// The reverse of SetPosi: the target comes to this object.
void Base::SetPosiTrg(GameObject trg) {
  Vec3 p = gameObject().position();
  trg.setPosition({p.x, p.y, 0});
}

void Base::Setレイヤー(GameObject gm, int layer) {
  for (GameObject& g : GetMyChild(gm)) g.setLayer(layer);
}

float Base::Get角度(Vec3 p1, Vec3 p2) {
  return std::atan2(p2.y - p1.y, p2.x - p1.x) * engine::kDegreesPerRadian;
}

float Base::GetAngle(GameObject start, GameObject target) {
  return Get角度(start.position(), target.position());
}

// Subtracting 90 makes straight up the zero, for pictures drawn pointing up: a target above gives
// 0, one to the right gives -90.
float Base::getRotation(Vec3 kiten, Vec3 syuten) { return directionAngle(kiten, syuten) - 90; }

void Base::target向き(GameObject my, GameObject trg) { target向き(my, trg.position()); }

void Base::target向き(GameObject my, Vec3 vec) { target向き(my, vec, 90); }

// `add` is the angle at which the unrotated picture points; the shorter overloads pass 90, for up.
void Base::target向き(GameObject my, Vec3 vec, float add) {
  my.setLocalRotation(directionAngle(my.position(), vec) - add);
}

void Base::target向きDt(GameObject my, Vec3 vec) {
  my.setLocalRotation((directionAngle(my.position(), vec) - 90) * deltaTime());
}

// Gives the angle that target向き would set, without turning the object.
float Base::target向きRotation(GameObject my, Vec3 vec) {
  return directionAngle(my.position(), vec) - 90;
}

Vec3 Base::AddForceDasyu(GameObject g, GameObject trg, float power) {
  if (!g || !trg) return {};
  Vec3 d = normalized(trg.position() - g.position());
  float m = std::fabs(d.x) + std::fabs(d.y);
  // Two objects on one point have no direction to push along: no push.
  if (m == 0) return {};
  // Dividing by |x| + |y| makes the sizes of the two parts add up to power, not the length of the
  // vector: an offset of (3, 4) with power 7 gives (3, 4).
  return {d.x / m * power, d.y / m * power, 0};
}

// Direction is in degrees with 0 to the right, as Get角度 returns it, without the 90 taken off by
// getRotation. Without a body nothing happens.
void Base::SetVelocity(float direction, float speed) {
  float r = direction / engine::kDegreesPerRadian;
  if (auto* body = RigidBody.get()) body->setVelocity({std::cos(r) * speed, std::sin(r) * speed});
}

// --- number readers ---

float Base::ic(const std::optional<std::string>& o) {
  if (!o) return 0;
  std::string_view s = trimSpaces(*o);
  // from_chars accepts a minus sign but no leading plus, so the plus is removed here.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be a number: "12px" gives 0, not 12. The isfinite test is needed because
  // from_chars also reads "inf" and "nan".
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return 0;
  return value;
}

int64_t Base::lc(const std::optional<std::string>& obj) {
  if (!obj) return 0;
  std::string_view s = trimSpaces(*obj);
  if (s.empty()) return 0;
  if (s.front() == '+') s.remove_prefix(1);
  int64_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Whole numbers only: "3.5" stops at the point and gives 0, and so does a value outside the
  // 64-bit range.
  if (ec != std::errc() || end != s.data() + s.size()) return 0;
  return value;
}
