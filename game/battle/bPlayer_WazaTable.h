#pragma once
// One use of a skill and the table of what each skill id does: one row per group of ids that
// act alike, with the sound the group opens with. bPlayer::Waza makes the opening moves and
// picks the row; the rows are built from the pieces below. Included by bPlayer's skill files only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/bPlayer.h"

class bWaza;

struct bPlayer::WazaUse {
  using Step = std::function<void(WazaUse&)>;
  struct Row {
    std::vector<int> ids;
    const char* sound;  // played by name before the row runs; nullptr: silent
    Step run;
  };

  bPlayer& user;   // the fighter that runs the skill; its timed actions carry the delayed steps
  GameObject g;    // the user's object
  GameObject trg;  // the target at the moment of use
  SkillParams wz;  // a copy: delayed steps outlive the caller's map
  int id = 0;

  // The row that covers `id`, or nullptr.
  static const Row* Find(int id);
  // The ids whose opening move is the lunge.
  static bool Lunges(int id);

  // --- opening moves: each answers the flowing box it fired ---
  GameObject FlowingShot();
  GameObject Lunge();

  // --- pieces of the rows ---
  float Strength() const;  // the user's attack × "attack": what each hit of a spawned object deals
  Vec3 Hitbox() const;     // the world position of the user's "img" / "atbase"
  float Facing() const;    // the local rotation that faces the target from the user
  // A copy of the template at `path` on the user's layer (unless `sideLayer` is off); throws
  // when the template cannot be loaded, which ends the skill.
  GameObject Make(const std::string& path, bool sideLayer = true);
  // A striking object: side layer, at `at`, dealing the strength; its local scale `scale` when
  // given, else the template's.
  GameObject Strike(const std::string& path, Vec3 at, std::optional<float> scale = {});
  // The flowing box "Prefab/boxnagareru": side layer, strength, gone after `delTime` of flowing.
  GameObject Flowing(float delTime);
  // The damage dealer of a spawned object: its own, else the first of its parts; may be none.
  static bWaza* DamageOf(GameObject obj);
  static void SetScale(GameObject obj, float s);
  static void Push(GameObject obj, float k);
  static void Impulse(GameObject obj, Vec3 f);
  // Runs `step` after `seconds` as a timed action of the user: it waits while the user is knocked
  // out, and an error in it ends only that step.
  void Later(float seconds, Step step) const;
  void DestroyLater(GameObject obj, float seconds) const;
  // Writes the error of skill `id` to the log.
  static void LogError(int id, const std::string& what);

 private:
  struct Rows;  // the rows and their makers (bPlayer_WazaTable.cpp)
};
