#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
struct Context;
}

// The saved record is read before any scene is built. While it cannot be read, every scene load
// goes to the "savebroken" panel instead, which remembers the scene that was asked for: no scene
// runs on a record it could only half read. The unreadable text itself is never written over
// here; it stays in the store and is copied to a dated file beside it.
class SaveGuard {
 public:
  static constexpr const char* kScene = "savebroken";
  static constexpr const char* kKey = "dDataBeetle";
  static constexpr const char* kCopyPrefix = "dDataBeetle-unreadable-";

  // Puts the gate on the scene loads of `context` (a run without scenes is left alone) and forgets
  // what an earlier run asked for.
  static void Install(engine::Context* context);

  // Why the stored record cannot be read; none when it reads or nothing is stored yet.
  static std::optional<std::string> Problem(engine::Context& c);

  // Copies the stored text of the record, byte for byte, to a dated file in the store's folder,
  // unless a copy with the same bytes is already there. Answers that file; empty when there is
  // nothing stored or the copy could not be written (logged).
  static std::filesystem::path KeepCopy(engine::Context& c);

  // The scene the player was on the way to when the panel came up; empty when none.
  static std::string wanted;
};
