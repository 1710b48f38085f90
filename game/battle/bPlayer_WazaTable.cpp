// What each skill id does after its opening move: the rows, and the pieces they are made of.
#include "game/battle/bPlayer_WazaTable.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/core/log.h"
#include "game/battle/bMain.h"
#include "game/battle/bWaza.h"
#include "game/battle/bWazaDrainBase.h"
#include "game/battle/bWazaNoshikkr.h"
#include "game/battle/bWazaTtmai.h"
#include "game/framework/_Nagareru.h"

// --- pieces ---

float bPlayer::WazaUse::Strength() const { return user.attack * Prm(wz, "attack"); }

// The box is looked up on each call, so a delayed step strikes from where the user stands by then.
// A user without img/atbase throws instead of striking from a wrong spot.
Vec3 bPlayer::WazaUse::Hitbox() const {
  GameObject box = g.findChild("img").findChild("atbase");
  if (!box) throw std::runtime_error(g.path() + " has no img/atbase to strike from");
  return box.position();
}

// Aims at the trg stored in this use, not at the user's current target. A delayed step that wants
// the current one must read user.trg, as Beam does.
float bPlayer::WazaUse::Facing() const { return getRotation(g.position(), trg.position()); }

GameObject bPlayer::WazaUse::Make(const std::string& path, bool sideLayer) {
  GameObject pref = user.Pref(path);
  if (!pref) throw std::runtime_error("the template " + path + " cannot be loaded");
  GameObject obj = user.Copy(pref);
  if (sideLayer) Setレイヤー(obj, g.layer());
  return obj;
}

// The damage is written before the object is returned, so callers add only push, rotation or
// callbacks. Because a template without a bWaza throws here, DamageOf on the result cannot be
// null.
GameObject bPlayer::WazaUse::Strike(const std::string& path, Vec3 at, std::optional<float> scale) {
  GameObject obj = Make(path);
  if (scale) SetScale(obj, *scale);
  obj.setPosition(at);
  bWaza* dealer = DamageOf(obj);
  if (!dealer) throw std::runtime_error(path + " has no bWaza: it would strike for nothing");
  dealer->attack = Strength();
  return obj;
}

// The box is made at the origin, so the caller must place it, as Beam does with the user's
// position.
GameObject bPlayer::WazaUse::Flowing(float delTime) {
  GameObject shot = Strike("Prefab/boxnagareru", {});
  if (auto* flow = shot.getComponent<_Nagareru>()) flow->DelTime = delTime;
  return shot;
}

bWaza* bPlayer::WazaUse::DamageOf(GameObject obj) {
  if (auto* own = obj.getComponent<bWaza>()) return own;
  std::vector<bWaza*> parts = obj.getComponentsInChildren<bWaza>();
  return parts.empty() ? nullptr : parts.front();
}

void bPlayer::WazaUse::SetScale(GameObject obj, float s) {
  // Only x and y count on the battlefield; the template's own z is kept.
  obj.setLocalScale({s, s, obj.localScale().z});
}

// Does nothing to an object without a bWaza. On a hit, bWaza multiplies the unit vector away from
// the object by k, so a k of 0 deals damage without knocking back.
void bPlayer::WazaUse::Push(GameObject obj, float k) {
  if (bWaza* dealer = DamageOf(obj)) dealer->impulseMagnitude = k;
}

void bPlayer::WazaUse::Impulse(GameObject obj, Vec3 f) {
  if (auto* body = obj.getComponent<engine::Rigidbody2D>()) body->addImpulse(f.xy());
}

// The action holds its own copy of this use, so the caller's object may be gone when it runs.
// Changes one step makes to its copy do not reach another, so state that steps share needs a
// shared pointer, as in DoubleClaw. The user stays the same fighter in each copy, because it is
// held by reference.
void bPlayer::WazaUse::Later(float seconds, Step step) const {
  user.AddTimerAction(
      [use = *this, step = std::move(step)]() mutable {
        // A step that fails, for instance because Strike cannot load its template, is logged under
        // its skill id here and does not throw into the code that runs the timers.
        try {
          step(use);
        } catch (const std::exception& e) {
          LogError(use.id, e.what());
        }
      },
      seconds);
}

void bPlayer::WazaUse::DestroyLater(GameObject obj, float seconds) const {
  Later(seconds, [obj](WazaUse&) mutable { obj.destroy(); });
}

void bPlayer::WazaUse::LogError(int id, const std::string& what) {
  engine::log().error("Waza " + std::to_string(id) + " >- " + what);
}

// --- the rows ---

struct bPlayer::WazaUse::Rows {
  using Use = WazaUse;

  // The side a skill reaches, the user included even when a list has lost it.
  static std::vector<GameObject> sideOf(const Use& u) {
    // A local copy, so putting the user in front does not alter the fighter's own list.
    std::vector<GameObject> out = u.user.Side();
    if (std::find(out.begin(), out.end(), u.g) == out.end()) out.insert(out.begin(), u.g);
    return out;
  }

  // The boost marker under a fighter.
  static void markAt(Use& u, GameObject f) {
    Vec3 p = f.position();
    u.user.BoostMarker({p.x, p.y - 0.5f, 0}, u.g.layer());
  }

  static void Claw(Use& u) {
    GameObject claw = u.Strike("Prefab/hikaki", u.Hitbox());
    claw.setLocalRotation(-33);
    u.DestroyLater(claw, 0.2f);
  }

  // The second claw does not exist yet when its removal is queued, so the two steps share a handle
  // that the 0.2 s step fills and the 0.4 s step reads. Each claw lasts about 0.2 s, the first at
  // -33 degrees and the second mirrored at 33.
  static void DoubleClaw(Use& u) {
    Claw(u);
    auto second = std::make_shared<GameObject>();
    u.Later(0.2f, [second](Use& u) {
      u.user.SoundOn("zasyu");
      *second = u.Strike("Prefab/hikaki", u.Hitbox());
      second->setLocalRotation(33);
    });
    u.Later(0.4f, [second](Use&) { second->destroy(); });
  }

  static void Beam(Use& u) {
    u.user.charWait = 2;  // it stands still while it charges
    // The charge object keeps its template's layer and is given no strength; the skill's damage is
    // carried by the flowing box fired two seconds later.
    GameObject beam = u.Make("Prefab/kousen", false);
    beam.setPosition(u.g.position());
    beam.setLocalRotation(u.Facing());
    u.Later(2, [beam](Use& u) mutable {
      beam.destroy();
      // The target is read afresh after the charge, since it may have changed in two seconds. With
      // none left the skill ends without a shot.
      GameObject now = u.user.trg;
      if (!now) return;
      GameObject shot = u.Flowing(1);
      shot.setPosition(u.g.position());
      Use::Impulse(shot, bPlayer::DasyuRg(u.g, now, 20));
    });
  }

  // Returns a step instead of striking at once, so rows can differ by numbers alone: id 13 is
  // Blast(0.3f, 10) and id 15 is Blast(0.5f, 10). One step object serves each use of its row, so
  // it captures constants and nothing that belongs to a single use.
  static Step Blast(float scale, float push) {
    return [scale, push](Use& u) { Use::Push(u.Strike("Prefab/bakuha", u.Hitbox(), scale), push); };
  }

  // Strikes at a tenth of full scale and sends the object off with an impulse of 8. It does not
  // remove the thrust: the caller must destroy the returned object.
  static GameObject Thrust(Use& u, Vec3 at, float push, float facing) {
    GameObject thrust = u.Strike("Prefab/tsuku", at, 0.1f);
    Use::Push(thrust, push);
    thrust.setLocalRotation(facing);
    Use::Impulse(thrust, bPlayer::DasyuRg(u.g, u.trg, 8));
    return thrust;
  }

  static void OneThrust(Use& u) { u.DestroyLater(Thrust(u, u.Hitbox(), 10, u.Facing()), 0.4f); }

  // The thrusts start at 0, 0.1 and 0.2 s with x offsets of 0, -2 and 2 from the hitbox. The first
  // two have a push of 0, and only the last knocks back, by 10. All go together at 0.5 s, so they
  // last about 0.5, 0.4 and 0.3 s.
  static void TripleThrust(Use& u) {
    u.user.wzz.clear();
    // This use's own thrusts: a second triple thrust within the half second keeps its own.
    auto made = std::make_shared<std::vector<GameObject>>();
    // Taken once, so the three thrusts share one rotation even if the fighters move; the hitbox is
    // read anew for each.
    float facing = u.Facing();
    for (int i = 0; i < 3; ++i) {
      Step thrust = [i, facing, made](Use& u) {
        if (i > 0) u.user.SoundOn("bishi");
        Vec3 at = u.Hitbox();
        at.x += i == 1 ? -2.0f : i == 2 ? 2.0f : 0.0f;
        GameObject t = Thrust(u, at, i == 2 ? 10 : 0, facing);
        made->push_back(t);
        u.user.wzz.push_back(t);
      };
      if (i == 0)
        thrust(u);
      else
        u.Later(0.1f * static_cast<float>(i), thrust);
    }
    u.Later(0.5f, [made](Use&) {
      for (GameObject& t : *made) t.destroy();
    });
  }

  // A whirl that circles its user: a child of it, its parts striking.
  static Step Whirl(const char* path, float scale) {
    return [path, scale](Use& u) {
      GameObject w = u.Make(path, false);
      w.setParent(u.g, false);
      w.setLocalPosition({0, 0, 0});
      SetScale(w, scale);
      Setレイヤー(w, u.g.layer());
      // The strength goes in through bWazaTtmai, which is why the whirl is built with Make and not
      // Strike. A template without that component still appears but is given no strength.
      if (auto* parts = w.getComponent<bWazaTtmai>()) parts->setAtck(u.Strength());
      u.DestroyLater(w, 3);
    };
  }

  static void Pincers(Use& u) {
    u.Strike("Prefab/hasamu", u.Hitbox(), 1.0f).setLocalRotation(u.Facing());
  }

  // The first blast adds no knockback, so it does not drive the target away before the second, 0.3
  // s later, pushes by 10.
  static void DoubleBlast(Use& u) {
    Blast(0.2f, 0)(u);
    u.Later(0.3f, [](Use& u) {
      u.user.SoundOn("bishi");
      Blast(0.2f, 10)(u);
    });
  }

  static void SelfBuff(Use& u) {
    markAt(u, u.g);
    GiveBuff(u.user, u.wz);
  }

  // The strength is worked out now and kept in bWazaNoshikkr, which hands it to the blast it
  // spawns 0.8 s later. A change to the user's attack in between has no effect. The press starts 3
  // units above the hitbox.
  static void Press(Use& u) {
    GameObject press = u.Make("Prefab/noshikkr");
    press.setPosition(u.Hitbox() + Vec3{0, 3, 0});
    auto* drop = press.getComponent<bWazaNoshikkr>();
    if (!drop) throw std::runtime_error("Prefab/noshikkr has no bWazaNoshikkr");
    drop->attack = u.Strength();
  }

  // The blast is centred on the user and spawned before the life is paid, so it is there even if
  // the cost brings the user down. The cost is 70% of the maximum, not of the present life: at 500
  // of 1000, Life receives 500 - 700 = -200.
  static void SelfDestruct(Use& u) {
    Use::Push(u.Strike("Prefab/bakuha", u.g.position(), 0.8f), 10);
    u.user.Life(u.user.life - 0.7f * u.user.blife);
  }

  // The values are set, not added, so a second guard replaces the first one's defence and time. An
  // object without a bPlayer gets only the marker.
  static void Guard(Use& u) {
    for (const GameObject& f : sideOf(u)) {
      markAt(u, f);
      if (auto* fighter = f.getComponent<bPlayer>()) {
        fighter->deffBairt = Prm(u.wz, "defense");
        fighter->wzTime = Prm(u.wz, "wzTime");
      }
    }
  }

  // Costs `share` of the user's maximum life.
  static void Pay(Use& u, float share) { u.user.Life(u.user.life - share * u.user.blife); }

  static void SideGuard(Use& u) {
    Guard(u);
    Pay(u, 0.4f);
  }

  // With push off, the blast keeps the impulse its template gives it. The impulse of 5 goes to the
  // user's own body, not to the blast.
  static Step BigBlast(bool push) {
    return [push](Use& u) {
      GameObject blast = u.Strike("Prefab/babaku", u.Hitbox());
      if (push) Use::Push(blast, 10);
      Use::Impulse(u.g, bPlayer::DasyuRg(u.g, u.trg, 5));
      u.user.rStop = 0.1f;
    };
  }

  static void GuardBlast(Use& u) {
    u.Strike("Prefab/babaku", u.Hitbox());
    Guard(u);
    Pay(u, 0.5f);
  }

  // Each fighter gains recv times h: with a recv of 200 and an h of 0.5, that is 100. With revive
  // on, a second pass raises the fallen and gives them half of recv, whatever h is.
  static Step SideHeal(float h, bool revive) {
    return [h, revive](Use& u) {
      float power = u.user.recv;
      for (const GameObject& f : sideOf(u)) {
        markAt(u, f);
        if (auto* fighter = f.getComponent<bPlayer>()) fighter->Life(fighter->life + power * h);
      }
      bMain* m = u.user.bmain.get();
      if (!revive || !m || !u.user.IsTeam()) return;
      // Walks a copy, so the loop stays valid even if a revival changes mstPlayers.
      for (const GameObject& f : std::vector<GameObject>(m->mstPlayers)) {
        auto* fallen = f.getComponent<bPlayer>();
        if (!fallen || !fallen->deadFlg) continue;
        fallen->DeadLockkCancel();
        // A lost battle keeps its fallen down: they get no life either.
        if (!fallen->deadFlg) fallen->Life(fallen->life + power * 0.5f);
      }
    };
  }

  static void FullHeal(Use& u) {
    markAt(u, u.g);
    u.user.Life(u.user.life + u.user.blife);
  }

  // The cost is cut to a whole number and each ally gets half of it, cut again. From a life of
  // 303, k is 151, the user keeps 152 and each other fighter of the side gains 75, however many
  // there are.
  static void Sacrifice(Use& u) {
    int k = static_cast<int>(u.user.life * 0.5f);
    u.user.Life(u.user.life - static_cast<float>(k));
    for (const GameObject& f : u.user.Side()) {
      if (f == u.g) continue;
      markAt(u, f);
      if (auto* fighter = f.getComponent<bPlayer>())
        fighter->Life(fighter->life + static_cast<float>(k / 2));
    }
  }

  // The gain is a tenth of the maximum life plus 300, so a maximum of 2000 gives 500. The attack
  // boost and its time overwrite earlier values.
  static void Rally(Use& u) {
    Vec3 p = u.g.position();
    u.user.BoostMarker({p.x, p.y, 0}, u.g.layer());
    u.user.Life(u.user.life + (0.1f * u.user.blife + 300));
    u.user.wzTime = Prm(u.wz, "wzTime");
    u.user.attackBairt = Prm(u.wz, "attackD");
    u.user.charWait = 2;
  }

  // trg is the user here, because bWazaDrainBase sends its particles and its heal to trg. With
  // buffs on, the skill's parameters must go in along with the callback: the drain passes its own
  // wz to it.
  static Step Drain(bool buffs) {
    return [buffs](Use& u) {
      GameObject blast = u.Strike("Prefab/boxDrainS", u.Hitbox());
      blast.setLocalRotation(u.Facing());
      auto* drain = blast.getComponent<bWazaDrainBase>();
      if (!drain) throw std::runtime_error("Prefab/boxDrainS has no bWazaDrainBase");
      drain->trg = u.g;
      if (!buffs) return;
      drain->wz = u.wz;
      engine::Ref<bPlayer> who(&u.user);  // the user may fall before the hit
      drain->_wzCallBack2 = [who](int dmz, const SkillParams& wz) {
        if (bPlayer* p = who.get()) p->wzCallBack_DrainUp(static_cast<float>(dmz), wz);
      };
    };
  }

  static void Charge(Use& u) {
    SelfBuff(u);
    Pay(u, 0.1f);
    u.user.charWait = 2;
  }

  static void BuffBlast(Use& u) {
    GameObject blast = u.Strike("Prefab/babaku", u.Hitbox());
    // Not null, since Strike has already thrown if the blast has no bWaza. That bWaza later passes
    // the wz set below to the callback.
    bWaza* dealer = Use::DamageOf(blast);
    dealer->wz = u.wz;
    engine::Ref<bPlayer> who(&u.user);  // the user may fall before the hit
    dealer->_wzCallBack2 = [who](int dmz, const SkillParams& wz) {
      if (bPlayer* p = who.get()) p->wzCallBack_Tsunoori(static_cast<float>(dmz), wz);
    };
  }

  // Built on the first call and kept until the program ends, so the pointers from Find stay valid.
  // An id must stand in one row only, because Find stops at the first match. These rows and the
  // list in Lunges together cover 1 to 72 without overlap.
  static const std::vector<Use::Row>& All() {
    static const std::vector<Use::Row> kRows = {
        {{5}, "zasyu", Claw},
        {{6}, "zasyu", DoubleClaw},
        {{8}, "mukukukuku", Beam},
        {{9}, "bishi", Blast(0.1f, 10)},
        {{10}, "bishi", OneThrust},
        {{11}, "bishi", TripleThrust},
        {{12}, "mukukukuku", Whirl("Prefab/ttmain", 1.5f)},
        {{13}, "Cannon01-1", Blast(0.3f, 10)},
        {{14}, "Cannon01-1", Blast(0.4f, 10)},
        {{15}, "Cannon01-1", Blast(0.5f, 10)},
        {{16, 17, 18, 19, 20, 21}, "zusya", Pincers},
        {{22, 23}, "bishi", Blast(0.1f, 10)},
        {{24}, "bishi", DoubleBlast},
        {{25}, "mukukukuku", Whirl("Prefab/kazeokoshi", 1.5f)},
        {{26}, "mukukukuku", Whirl("Prefab/kazeokoshi", 2)},
        {{7, 27, 28, 37, 39, 42, 66}, "heal02", SelfBuff},
        {{31, 32}, nullptr, Press},
        {{33, 34, 49}, "bakuoon", SelfDestruct},
        {{35}, "heal02", SideGuard},
        {{36}, "Cannon01-1", BigBlast(false)},
        {{40}, "Cannon01-1", BigBlast(true)},
        {{41}, "Cannon01-1", GuardBlast},
        {{43, 58}, "heal02", SideHeal(0.3f, false)},
        {{44, 59}, "heal02", SideHeal(0.5f, false)},
        {{57}, "heal02", SideHeal(0.5f, true)},
        {{53, 56, 70, 72}, "heal02", SideHeal(0.7f, false)},
        {{45}, "heal02", FullHeal},
        {{46}, "heal02", Sacrifice},
        {{50, 52}, "heal02", Rally},
        {{51, 54, 55, 67}, "dadann", Drain(false)},
        {{62, 63, 64}, "heal02", Charge},
        {{65, 68, 69}, "Cannon01-1", BuffBlast},
        {{71}, "dadann", Drain(true)},
    };
    return kRows;
  }
};

const bPlayer::WazaUse::Row* bPlayer::WazaUse::Find(int id) {
  for (const Row& row : Rows::All())
    if (std::find(row.ids.begin(), row.ids.end(), id) != row.ids.end()) return &row;
  return nullptr;
}

// These ids have no row, so Find returns nullptr for each of them.
bool bPlayer::WazaUse::Lunges(int id) {
  static constexpr int kLunges[] = {1, 2, 3, 4, 29, 30, 38, 47, 48, 60, 61};
  return std::find(std::begin(kLunges), std::end(kLunges), id) != std::end(kLunges);
}
