#pragma once
#include <iosfwd>
#include <map>
#include <string>
#include "engine/core/math.h"

#include "engine/core/value_codec.h"

namespace engine {

class EngineHost;
class GameObject;
class Component;

// The automation driver: one JSON request a line in, one JSON answer a line out,
// {"ok":true,...} or {"ok":false,"error":"..."}. A bad or unknown request is answered and the
// driver goes on; only "quit" (or the end of the input) ends it. Frames run on the host's clock,
// so a script replayed with the same seed gives the same answers.
class Driver {
 public:
  static constexpr int kProtocol = 1;
  // Longest run one request may ask for, so a typo cannot hang a script for hours.
  static constexpr long kMaxFrames = 1'000'000;
  // A load runs frames until every active behaviour has started, at most this many.
  static constexpr int kMaxLoadFrames = 120;
  // Deepest nesting of objects and lists a request may have (the request itself is level 1);
  // deeper ones are refused before they are built.
  static constexpr int kMaxRequestDepth = 64;

  explicit Driver(EngineHost& host);

  // One request line to one answer line (without the line end).
  std::string handle(const std::string& line);
  // Answers every line of `in` on `out` until "quit" or the end of the input; the exit code.
  int run(std::istream& in, std::ostream& out);
  // Window mode beside a player: the game runs on its own real-time loop and input (a real
  // pointer may click in the window), and the lines of `in`, read on a thread of their own, are
  // answered between frames. Ends with "quit", the end of the input or the window closing.
  int runBesideWindow(std::istream& in, std::ostream& out);
  bool quitRequested() const { return quit_; }

 private:
  using Handler = Json (Driver::*)(const Json& request);

  Json hello(const Json& request);
  Json load(const Json& request);
  Json step(const Json& request);
  Json advance(const Json& request);
  Json scene(const Json& request);
  Json scenes(const Json& request);
  Json find(const Json& request);
  Json children(const Json& request);
  Json get(const Json& request);
  Json set(const Json& request);
  Json call(const Json& request);
  Json prefs(const Json& request);
  Json prefsSet(const Json& request);
  Json clock(const Json& request);
  Json seed(const Json& request);
  Json log(const Json& request);
  Json sounds(const Json& request);
  Json notifications(const Json& request);
  Json shares(const Json& request);
  Json screenshot(const Json& request);
  Json focus(const Json& request);
  Json ads(const Json& request);
  Json quit(const Json& request);
  Json click(const Json& request);
  Json tap(const Json& request);
  Json point(const Json& request);
  Json drag(const Json& request);
  Json notYet(const Json& request);
  // A reference-screen point from {"path": P} (the object's screen point), [x, y], or the
  // request's own "x" and "y".
  Vec2 screenPoint(const Json& where) const;
  // Presses and releases at `point` through the input routing, a frame each.
  Json gesture(Vec2 from, Vec2 to, int moves);

  GameObject object(const Json& request, const char* key = "path") const;
  Component& component(const GameObject& object, const Json& request) const;
  Json frameAnswer() const;

  EngineHost& host_;
  std::map<std::string, Handler, std::less<>> handlers_;
  bool quit_ = false;
};

}  // namespace engine
