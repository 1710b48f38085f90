/*
 * Drives a running game from text: each request is one line of JSON and gets one line of JSON
 * back. handle parses the line, picks a member function from handlers_ by "cmd", and turns what it
 * throws into an answer with "ok" false, so a bad request does not end the run. Handlers reach
 * objects through World paths, and fields and methods through the registry; pointer requests feed
 * the input system and run frames in between. run reads its stream directly, while runBesideWindow
 * takes lines from a reader thread but still handles them in the callback it gives the host. Both
 * stop after quit_ is set.
 */
#include "engine/driver/driver.h"

#include "engine/input/input_system.h"
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <istream>
#include <limits>
#include <memory>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <thread>

#include "engine/audio/audio_system.h"
#include "engine/core/component_codec.h"
#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/platform/ad_service.h"
#include "engine/platform/app_info.h"
#include "engine/platform/notification_service.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/share_sheet.h"
#include "engine/runtime/engine_host.h"
#include "engine/visual/visual_codecs.h"
#include "engine/visual/visual_components.h"

namespace engine {

namespace {

// A request the driver cannot carry out; its text is the answer's "error".
struct RequestError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Json okAnswer() { return Json{{"ok", true}}; }
Json failure(std::string_view why) { return Json{{"ok", false}, {"error", why}}; }

// A key that is present with a null value counts as present here. The reference points into the
// request, so it must not be kept longer than the request itself.
const Json& member(const Json& request, const char* key) {
  auto it = request.find(key);
  if (it == request.end()) throw RequestError(std::string("missing \"") + key + "\"");
  return *it;
}

// Nothing is converted: a number or null under the key is refused rather than turned into a text.
std::string text(const Json& request, const char* key) {
  const Json& j = member(request, key);
  if (!j.is_string()) throw RequestError(std::string("\"") + key + "\" must be a text");
  return j.get<std::string>();
}

bool flag(const Json& request, const char* key) {
  const Json& j = member(request, key);
  if (!j.is_boolean()) throw RequestError(std::string("\"") + key + "\" must be true or false");
  return j.get<bool>();
}

// A whole number from `low` to `high`; a number with a fraction is refused, not rounded.
int64_t whole(const Json& j, const char* key, int64_t low, int64_t high) {
  // Builds the error without throwing it, so each of the range checks below can share one message
  // and still throw at its own place.
  auto outOfRange = [&] {
    return RequestError(std::string("\"") + key + "\" must be from " + std::to_string(low) +
                        " to " + std::to_string(high));
  };
  // Floats come first because a client may write 3.0 for 3: that is taken as 3, while 3.5 is
  // refused.
  if (j.is_number_float()) {
    // Beyond 2^53 a double holds no fraction and no exact whole number either.
    constexpr double kExact = 9007199254740992.0;
    double d = j.get<double>();
    // The negated comparison also refuses NaN, which is equal to nothing.
    if (!(std::floor(d) == d))
      throw RequestError(std::string("\"") + key + "\" must be a whole number");
    // This has to come before the cast, since converting a double that does not fit an int64_t is
    // undefined behaviour. An infinity passes the floor test and is stopped here.
    if (d < -kExact || d > kExact) throw outOfRange();
    int64_t v = static_cast<int64_t>(d);
    if (v < low || v > high) throw outOfRange();
    return v;
  }
  if (!j.is_number_integer())
    throw RequestError(std::string("\"") + key + "\" must be a whole number");
  // A value above the int64_t maximum would wrap to a negative number in the signed read below and
  // could then pass a low limit, so unsigned values are compared unsigned first.
  if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(high)) throw outOfRange();
  int64_t v = j.get<int64_t>();
  if (v < low || v > high) throw outOfRange();
  return v;
}

// The optional form: only an absent key gives the fallback, which is not checked against the
// range. A key present with null or a text is still an error.
int64_t whole(const Json& request, const char* key, int64_t low, int64_t high, int64_t fallback) {
  return request.contains(key) ? whole(request[key], key, low, high) : fallback;
}

// The path "static" selects a type's static members. get, set and call then read "component" as a
// type name and look up no object, so an object whose whole path is "static" cannot be reached
// through those three.
bool isStatic(const Json& request) {
  auto it = request.find("path");
  return it != request.end() && it->is_string() && it->get<std::string>() == "static";
}

// Absent and null both mean no arguments, so a method of arity 0 can be called without the key.
// Any other value that is not a list is an error.
Json arguments(const Json& request) {
  auto it = request.find("args");
  if (it == request.end() || it->is_null()) return Json::array();
  if (!it->is_array()) throw RequestError("\"args\" must be a list");
  return *it;
}

// The count must match exactly; there are no default arguments. It is checked before the call, so
// a method is not entered with too few or too many.
void checkArity(const std::string& method, size_t arity, const Json& args) {
  if (args.size() != arity)
    throw RequestError(method + " takes " + std::to_string(arity) + " argument" +
                       (arity == 1 ? "" : "s") + ", got " + std::to_string(args.size()));
}

// Registered methods throw std::invalid_argument for arguments that do not fit; anything else
// they throw is the method's own failure. Either way the driver answers and goes on.
Json invokeChecked(const std::string& method, const std::function<Json()>& fn) {
  // The order of the handlers matters, as std::invalid_argument is itself a std::exception. A
  // RequestError thrown inside fn lands in the second one and comes out as "<method> failed: ...".
  try {
    Json result = fn();
    Json answer = okAnswer();
    // A null result leaves "result" out, so a method that returns nothing and one that returns
    // null give the same answer.
    if (!result.is_null()) answer["result"] = std::move(result);
    return answer;
  } catch (const std::invalid_argument& e) {
    throw RequestError(method + ": " + e.what());
  } catch (const std::exception& e) {
    throw RequestError(method + " failed: " + e.what());
  }
}

// Callers use this for its check: without it, a misspelt type would be reported as a missing field
// or method of that type.
const TypeInfo& staticType(const Registry& registry, const std::string& type) {
  const TypeInfo* info = registry.type(type);
  if (!info) throw RequestError("no registered type " + type);
  return *info;
}

// "active" is the object's own flag; an object listed as active may still be off because a parent
// is.
Json childList(const std::vector<GameObject>& objects) {
  Json list = Json::array();
  for (const GameObject& g : objects)
    list.push_back({{"name", g.name()}, {"active", g.activeSelf()}});
  return list;
}

// Feeds the error text for a missing component, so that whoever wrote the request sees what the
// object does carry.
std::string componentNames(const GameObject& object) {
  std::string names;
  for (Component* c : object.components()) {
    if (!names.empty()) names += ", ";
    names += c->typeName();
  }
  return names.empty() ? "none" : names;
}

}  // namespace

// The table is the full list of requests: a handler without an entry here is answered as an
// unknown request. The keys are the exact "cmd" texts.
Driver::Driver(EngineHost& host) : host_(host) {
  handlers_ = {
      {"hello", &Driver::hello},
      {"load", &Driver::load},
      {"step", &Driver::step},
      {"advance", &Driver::advance},
      {"scene", &Driver::scene},
      {"scenes", &Driver::scenes},
      {"find", &Driver::find},
      {"children", &Driver::children},
      {"get", &Driver::get},
      {"set", &Driver::set},
      {"call", &Driver::call},
      {"prefs", &Driver::prefs},
      {"prefs_set", &Driver::prefsSet},
      {"clock", &Driver::clock},
      {"seed", &Driver::seed},
      {"log", &Driver::log},
      {"sounds", &Driver::sounds},
      {"notifications", &Driver::notifications},
      {"shares", &Driver::shares},
      {"screenshot", &Driver::screenshot},
      {"focus", &Driver::focus},
      {"quit", &Driver::quit},
      {"click", &Driver::click},
      {"tap", &Driver::tap},
      {"point", &Driver::point},
      {"drag", &Driver::drag},
      {"ads", &Driver::ads},
  };
}

std::string Driver::handle(const std::string& line) {
  // Done for each line rather than once in the constructor, so that a handler runs with this
  // host's context current even if another was made current since the last line.
  Context::makeCurrent(&host_.context());
  Json answer;
  Json request;
  JsonError problem;
  // A key given twice would let the last one win unseen ({"cmd":"hello","cmd":"quit"} quits).
  if (auto parsed = parseJson(line, kMaxRequestDepth, &problem))
    request = std::move(*parsed);
  else
    answer = failure("bad JSON: " + problem.describe());
  // A null answer means nothing has gone wrong so far; a parse failure has already filled it, and
  // the dispatch is skipped.
  if (answer.is_null()) {
    if (!request.is_object()) {
      answer = failure("a request is a JSON object such as {\"cmd\":\"hello\"}");
    } else if (!request.contains("cmd") || !request["cmd"].is_string()) {
      answer = failure("missing \"cmd\"");
    } else {
      std::string cmd = request["cmd"].get<std::string>();
      auto it = handlers_.find(cmd);
      if (it == handlers_.end()) {
        answer = failure("unknown request \"" + cmd + "\"");
      } else {
        // RequestError is caught first because its text is already meant for the client. Any other
        // exception gets the request's name in front, as in "step failed: ...".
        try {
          answer = (this->*(it->second))(request);
        } catch (const RequestError& e) {
          answer = failure(e.what());
        } catch (const std::exception& e) {
          // A behaviour that throws during the frames a request ran: the run goes on.
          answer = failure(cmd + " failed: " + e.what());
        }
      }
    }
  }
  // Texts from the game are not always valid UTF-8; a bad byte must not cost the answer.
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Handles lines until quit, the end of the stream or, in a windowed run, the closing of the
// window. getline blocks, so window events are pumped here only once per line read.
int Driver::run(std::istream& in, std::ostream& out) {
  std::string line;
  while (!quit_) {
    if (!host_.headless() && !host_.pumpEvents()) break;  // the player closed the window
    if (!std::getline(in, line)) break;
    // getline removes only the newline, so a line ending in CR LF still carries its CR.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines get no answer at all; a client that pairs answers with lines must not count
    // them.
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    // Flushed after each answer, because a client on a pipe usually waits for it before it sends
    // the next request. The answer to "quit" is written too, since quit_ is looked at only when
    // the loop comes round.
    out << handle(line) << '\n' << std::flush;
  }
  return 0;
}

namespace {

// Lines read from a stream by a thread of their own. The reader may outlive the driver (it waits
// on the stream when the window closes first), so what it shares is owned jointly.
struct LineQueue {
  // Guards both fields below; the reader thread writes them and the window loop reads them.
  std::mutex lock;
  std::deque<std::string> lines;
  bool ended = false;
};

}  // namespace

// Serves requests between the frames of a window. The stream is read on a detached thread, so a
// getline that waits for input does not hold up the window.
int Driver::runBesideWindow(std::istream& in, std::ostream& out) {
  auto queue = std::make_shared<LineQueue>();
  // The queue is captured by value to share its ownership, but the stream only by reference: the
  // caller must keep `in` alive for as long as the thread may be waiting on it, even after this
  // function returns.
  std::thread([queue, &in] {
    std::string line;
    while (std::getline(in, line)) {
      // Taken after getline has returned, so the lock is not held while the thread waits for
      // input.
      std::lock_guard<std::mutex> guard(queue->lock);
      queue->lines.push_back(std::move(line));
    }
    // Set under the lock after the last line has been pushed, so a consumer that finds the queue
    // empty and ended set has missed nothing.
    std::lock_guard<std::mutex> guard(queue->lock);
    queue->ended = true;
  }).detach();
  // The callback handles each waiting line in turn, then returns true while more may come and
  // false when the run should end.
  host_.runWindowed([&] {
    for (;;) {
      std::string line;
      {
        // The lock covers only taking the line out and is released before handle runs, so the
        // reader can go on queueing during a long request.
        std::lock_guard<std::mutex> guard(queue->lock);
        // The end of input counts only once the queue is empty, so requests sent just before the
        // stream closed are still answered.
        if (queue->lines.empty()) return !queue->ended;
        line = std::move(queue->lines.front());
        queue->lines.pop_front();
      }
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.find_first_not_of(" \t") == std::string::npos) continue;
      out << handle(line) << '\n' << std::flush;
      // Lines queued behind a "quit" are dropped unanswered.
      if (quit_) return false;
    }
  });
  return 0;
}

// Gives a live object or throws, so callers need no check of their own. find does its own lookup
// because there a missing object is a normal answer.
GameObject Driver::object(const Json& request, const char* key) const {
  std::string path = text(request, key);
  GameObject g = host_.world().findPath(path);
  if (!g) throw RequestError("no object at " + path);
  return g;
}

Component& Driver::component(const GameObject& g, const Json& request) const {
  std::string type = text(request, "component");
  Component* c = findComponent(g, type, &host_.registry());
  if (!c) throw RequestError(g.path() + " has no " + type + " (it has: " + componentNames(g) + ")");
  return *c;
}

// Handlers call this after running their frames, so "frame" and "time" describe the state the
// client will find next.
Json Driver::frameAnswer() const {
  Json answer = okAnswer();
  answer["frame"] = host_.time().frameCount();
  answer["time"] = host_.time().time();
  return answer;
}

// Without app information the name falls back to a fixed text and the version is empty; the
// request itself does not fail.
Json Driver::hello(const Json&) {
  Json answer = okAnswer();
  AppInfo* app = host_.context().app;
  answer["name"] = app ? app->productName() : std::string("marrowfen");
  answer["version"] = app ? app->version() : std::string();
  answer["protocol"] = kProtocol;
  return answer;
}

Json Driver::load(const Json& request) {
  std::string name = text(request, "scene");
  SceneManager& scenes = host_.scenes();
  if (!scenes.exists(name)) throw RequestError("no scene " + name);
  int before = scenes.loadCount();
  // Both tests are needed: a true result with an unchanged load count means no scene was actually
  // loaded.
  if (!scenes.loadNow(name) || scenes.loadCount() == before)
    throw RequestError("scene " + name + " could not be loaded (see the log)");
  // At least one frame, so that every behaviour of the scene has had its start.
  int frames = 0;
  bool allStarted = false;
  // The first frame runs even when the loop is paused; after that a pause ends the wait. The frame
  // limit ends it as well, without an error, so "ok" does not prove that each behaviour has
  // started.
  while (!allStarted && frames < kMaxLoadFrames && !(frames > 0 && host_.loop().paused())) {
    host_.runFrame();
    ++frames;
    // Assumed true for this frame until the walk finds an active behaviour that has not started,
    // for example one created late in the frame.
    allStarted = true;
    host_.world().forEachActiveBehaviour([&](Behaviour& b) {
      if (!b.started()) allStarted = false;
    });
  }
  Json answer = frameAnswer();
  // Read after the frames, so it can differ from the requested name when a behaviour of the scene
  // loads another one.
  answer["scene"] = host_.scenes().activeSceneName();
  answer["frames"] = frames;
  return answer;
}

Json Driver::step(const Json& request) {
  // Zero is allowed and runs nothing, which makes it a way to read the current frame and time.
  host_.runFrames(static_cast<int>(whole(member(request, "frames"), "frames", 0, kMaxFrames)));
  return frameAnswer();
}

Json Driver::advance(const Json& request) {
  const Json& j = member(request, "seconds");
  if (!j.is_number()) throw RequestError("\"seconds\" must be a number");
  double seconds = j.get<double>();
  // The same ceiling as for "step", expressed in seconds: kMaxFrames frames at the headless frame
  // length.
  constexpr double kMaxSeconds = kMaxFrames * GameTime::kHeadlessFrame;
  // Written as a negated range so that NaN is refused too.
  if (!(seconds >= 0 && seconds <= kMaxSeconds))
    throw RequestError("\"seconds\" must be from 0 to " + std::to_string(kMaxSeconds));
  host_.advance(seconds);
  return frameAnswer();
}

Json Driver::scene(const Json&) {
  Json answer = okAnswer();
  answer["name"] = host_.scenes().activeSceneName();
  return answer;
}

Json Driver::scenes(const Json&) {
  Json answer = okAnswer();
  answer["scenes"] = host_.scenes().sceneNames();
  return answer;
}

Json Driver::find(const Json& request) {
  std::string path = text(request, "path");
  GameObject g = host_.world().findPath(path);
  Json answer = okAnswer();
  // A path that matches nothing is still "ok": true, with "found" false and no further keys, so a
  // script can poll for an object to appear.
  answer["found"] = static_cast<bool>(g);
  if (!g) return answer;
  answer["name"] = g.name();
  answer["path"] = g.path();
  answer["active"] = g.activeSelf();
  answer["activeInHierarchy"] = g.activeInHierarchy();
  answer["position"] = Codec<Vec3>::encode(g.position());
  answer["localPosition"] = Codec<Vec3>::encode(g.localPosition());
  answer["localScale"] = Codec<Vec3>::encode(g.localScale());
  answer["rotation"] = g.rotation();
  answer["layer"] = g.layer();
  answer["tag"] = g.tag();
  Json names = Json::array();
  for (Component* c : g.components()) names.push_back(std::string(c->typeName()));
  answer["components"] = std::move(names);

  auto* label = g.getComponent<Text>();
  auto* image = g.getComponent<Image>();
  auto* sprite = g.getComponent<SpriteRenderer>();
  if (label) answer["text"] = label->text;
  // An Image wins over a SpriteRenderer when the object has both.
  if (image)
    answer["sprite"] = Codec<Sprite>::encode(image->sprite);
  else if (sprite)
    answer["sprite"] = Codec<Sprite>::encode(sprite->sprite);
  // The same order as for the sprite, with the Text's colour last: on an object with an Image and
  // a Text, "text" comes from the Text but "color" from the Image.
  if (image)
    answer["color"] = Codec<Color>::encode(image->color);
  else if (sprite)
    answer["color"] = Codec<Color>::encode(sprite->color);
  else if (label)
    answer["color"] = Codec<Color>::encode(label->color);
  if (g.hasRect()) answer["size"] = Codec<Vec2>::encode(g.size());
  if (auto* button = g.getComponent<Button>()) answer["interactable"] = button->interactable;
  return answer;
}

// An empty path lists the roots, those of the scene first and then the ones that survive scene
// loads; template roots are left out. The key must still be given, as "path": "".
Json Driver::children(const Json& request) {
  std::string path = text(request, "path");
  std::vector<GameObject> list;
  if (path.empty()) {
    list = host_.world().roots(Realm::Scene);
    auto persistent = host_.world().roots(Realm::Persistent);
    list.insert(list.end(), persistent.begin(), persistent.end());
  } else {
    list = object(request).children();
  }
  Json answer = okAnswer();
  answer["children"] = childList(list);
  return answer;
}

Json Driver::get(const Json& request) {
  std::string name = text(request, "field");
  Json answer = okAnswer();
  if (isStatic(request)) {
    std::string type = text(request, "component");
    staticType(host_.registry(), type);
    const StaticFieldInfo* f = host_.registry().staticField(type, name);
    if (!f) throw RequestError(type + " has no registered static field " + name);
    answer["value"] = f->get();
    return answer;
  }
  Component& c = component(object(request), request);
  // Looked up under the type name the component itself reports, not the text in the request. set
  // and call do the same, and their errors name that type too.
  const FieldInfo* f = host_.registry().field(c.typeName(), name);
  if (!f) throw RequestError(std::string(c.typeName()) + " has no registered field " + name);
  answer["value"] = f->get(c);
  return answer;
}

Json Driver::set(const Json& request) {
  std::string name = text(request, "field");
  // Read before any lookup, so a request without "value" fails before anything is touched. A null
  // is passed on, and the field's setter decides about it.
  const Json& value = member(request, "value");
  std::string problem;
  if (isStatic(request)) {
    std::string type = text(request, "component");
    staticType(host_.registry(), type);
    const StaticFieldInfo* f = host_.registry().staticField(type, name);
    if (!f) throw RequestError(type + " has no registered static field " + name);
    problem = f->set(value);
  } else {
    Component& c = component(object(request), request);
    const FieldInfo* f = host_.registry().field(c.typeName(), name);
    if (!f) throw RequestError(std::string(c.typeName()) + " has no registered field " + name);
    problem = f->set(c, value);
  }
  // Setters report a value that does not fit by returning a text; an empty one means the value was
  // taken.
  if (!problem.empty()) throw RequestError(name + ": " + problem);
  return okAnswer();
}

Json Driver::call(const Json& request) {
  std::string name = text(request, "method");
  Json args = arguments(request);
  if (isStatic(request)) {
    std::string type = text(request, "component");
    staticType(host_.registry(), type);
    const StaticMethodInfo* m = host_.registry().staticMethod(type, name);
    if (!m) throw RequestError(type + " has no registered static method " + name);
    checkArity(name, m->arity, args);
    return invokeChecked(name, [&] { return m->call(args); });
  }
  GameObject g = object(request);
  Component& c = component(g, request);
  const MethodInfo* m = host_.registry().method(c.typeName(), name);
  if (!m) throw RequestError(std::string(c.typeName()) + " has no registered method " + name);
  checkArity(name, m->arity, args);
  // The method may destroy the component; only its id is used afterwards.
  Ref<Component> target(&c);
  // The component is fetched again through the Ref at the moment of the call, so a null there
  // becomes an error and is not dereferenced. That error passes through invokeChecked and reads
  // "<method> failed: the component is gone".
  return invokeChecked(name, [&] {
    Component* live = target.get();
    if (!live) throw RequestError("the component is gone");
    return m->call(*live, args);
  });
}

Json Driver::prefs(const Json& request) {
  std::string key = text(request, "key");
  PrefsStore* store = host_.context().prefs;
  if (!store) throw RequestError("no preferences store");
  Json answer = okAnswer();
  answer["key"] = key;
  // An unknown key is an answer, not an error: "exists" is false and "value" is null.
  auto kind = store->kindOf(key);
  answer["exists"] = kind.has_value();
  if (!kind)
    answer["value"] = nullptr;
  else if (*kind == PrefsStore::Kind::Int)
    answer["value"] = store->getInt(key);
  else
    answer["value"] = store->getString(key);
  return answer;
}

Json Driver::prefsSet(const Json& request) {
  std::string key = text(request, "key");
  const Json& value = member(request, "value");
  PrefsStore* store = host_.context().prefs;
  if (!store) throw RequestError("no preferences store");
  bool written;
  // The JSON type picks the stored kind: "5" is kept as a text, 5 and 5.0 as the integer 5. 5.5 is
  // refused by whole, and true or null by the last branch.
  if (value.is_string()) {
    written = store->setString(key, value.get<std::string>());
  } else if (value.is_number()) {
    written = store->setInt(key, whole(value, "value", std::numeric_limits<int64_t>::min(),
                                       std::numeric_limits<int64_t>::max()));
  } else {
    throw RequestError("\"value\" must be a whole number or a text");
  }
  if (!written) throw RequestError("could not write " + key + " (see the log)");
  return okAnswer();
}

Json Driver::clock(const Json& request) {
  std::string local = text(request, "local");
  if (!host_.clock().set(local))
    throw RequestError("\"local\" must be a time such as 2026-12-23T10:00:00, not " + local);
  Json answer = okAnswer();
  // Read back from the clock rather than echoed, so the client sees the time the game now has.
  answer["local"] = host_.clock().format("yyyy-MM-ddTHH:mm:ss");
  return answer;
}

Json Driver::seed(const Json& request) {
  const Json& j = member(request, "value");
  // Taken directly so that the full 64-bit range works: 2^63 is a valid seed here, though whole
  // would refuse it. The other branch takes 5.0 as 5 and refuses negative numbers.
  if (j.is_number_unsigned()) {
    host_.random().seed(j.get<uint64_t>());
  } else {
    host_.random().seed(
        static_cast<uint64_t>(whole(j, "value", 0, std::numeric_limits<int64_t>::max())));
  }
  return okAnswer();
}

Json Driver::log(const Json& request) {
  int64_t since = whole(request, "since", 0, std::numeric_limits<int64_t>::max(), 0);
  // Workers (the banner list download, reports) may be writing: one copy under the log's lock.
  std::vector<std::string> lines = host_.log().linesSince(static_cast<size_t>(since));
  // "next" is the "since" for the following request: since 10 with 3 lines gives 13. With no lines
  // it stays at since, or drops to the line count if since lies beyond the end (50 with 20 lines
  // gives 20). Taking the smaller value also keeps a line that a worker adds between the two calls
  // from being skipped.
  size_t next = lines.empty() ? std::min(static_cast<size_t>(since), host_.log().lineCount())
                              : static_cast<size_t>(since) + lines.size();
  Json answer = okAnswer();
  answer["lines"] = std::move(lines);
  answer["next"] = next;
  return answer;
}

// The local notifications: the channels, and the pending and the shown ones in the order they
// were scheduled.
Json Driver::notifications(const Json&) {
  NotificationService* service = host_.notifications();
  if (!service) throw RequestError("this run has no notification service (see the log)");
  // One shape for pending and shown, so a client can follow a notification by its id from one list
  // to the other.
  auto listed = [](const std::vector<Notification>& list) {
    Json out = Json::array();
    for (const Notification& n : list)
      out.push_back({{"id", n.id},
                     {"title", n.title},
                     {"text", n.text},
                     {"badge", n.badge},
                     {"smallIcon", n.smallIcon},
                     {"largeIcon", n.largeIcon},
                     {"fireAt", n.fireAt},
                     {"channel", n.channel}});
    return out;
  };
  Json channels = Json::array();
  for (const NotificationChannel& c : service->channels())
    channels.push_back({{"id", c.id},
                        {"name", c.name},
                        {"description", c.description},
                        {"importance", std::string(importanceName(c.importance))}});
  Json answer = okAnswer();
  answer["channels"] = std::move(channels);
  answer["pending"] = listed(service->pending());
  answer["shown"] = listed(service->shown());
  return answer;
}

// What was handed to the share sheet in this run, and the number of the share open on it.
Json Driver::shares(const Json&) {
  const ShareSheet& sheet = host_.shareSheet();
  Json list = Json::array();
  for (const ShareItem& s : sheet.items())
    list.push_back({{"number", s.number},
                    {"text", s.text},
                    {"link", s.link},
                    {"image", s.image.string()},
                    {"folder", s.folder.string()},
                    {"outcome", std::string(outcomeName(s.outcome))}});
  Json answer = okAnswer();
  answer["shares"] = std::move(list);
  // Null when no share is open; otherwise it matches the "number" of an entry in the list.
  answer["open"] = sheet.open() ? Json(sheet.open()->number) : Json();
  return answer;
}

Json Driver::sounds(const Json& request) {
  int64_t since = whole(request, "since", 0, std::numeric_limits<int64_t>::max(), 0);
  Json list = Json::array();
  for (const PlayRecord& r : host_.audio().playedSince(static_cast<size_t>(since)))
    list.push_back({{"clip", r.clip},
                    {"source", r.source},
                    {"loop", r.loop},
                    {"volume", r.volume},
                    {"pitch", r.pitch},
                    {"frame", r.frame}});
  Json answer = okAnswer();
  answer["sounds"] = std::move(list);
  // The count of plays so far, whatever "since" was; passing it back asks only for later ones.
  answer["next"] = host_.audio().playCount();
  return answer;
}

Json Driver::screenshot(const Json& request) {
  std::string file = text(request, "file");
  if (file.empty()) throw RequestError("\"file\" must name a file");
  if (!host_.screenshot(file)) throw RequestError("could not write " + file + " (see the log)");
  Json answer = okAnswer();
  answer["file"] = file;
  return answer;
}

Json Driver::focus(const Json& request) {
  host_.setFocus(flag(request, "value"));
  Json answer = okAnswer();
  // Reports the host's state after the change rather than repeating the request.
  answer["focused"] = host_.focused();
  return answer;
}

// How the advertising stand-in answers from now on; any of the keys, the others unchanged.
Json Driver::ads(const Json& request) {
  AdBehaviour& b = host_.ads().behaviour();
  // The keys are all checked into local values before the first assignment, so a request with one
  // bad key changes none of the settings.
  bool fill = request.contains("fill") ? flag(request, "fill") : b.fill;
  bool reward = request.contains("reward") ? flag(request, "reward") : b.reward;
  double delay = b.loadSeconds;
  if (request.contains("delay")) {
    const Json& j = request["delay"];
    if (!j.is_number() || !(j.get<double>() >= 0 && j.get<double>() <= 3600))
      throw RequestError("\"delay\" must be a number of seconds from 0 to 3600");
    delay = j.get<double>();
  }
  b.fill = fill;
  b.reward = reward;
  b.loadSeconds = delay;
  Json answer = okAnswer();
  answer["fill"] = b.fill;
  answer["delay"] = b.loadSeconds;
  answer["reward"] = b.reward;
  return answer;
}

Json Driver::quit(const Json&) {
  // Only sets a flag: this request is still answered, and the loop that called handle stops
  // afterwards.
  quit_ = true;
  return okAnswer();
}

// Takes a path as a text, an object with a "path" key, or a pair of numbers used as they are.
// Since click and point pass their "path" value here, they accept [x, y] as well.
Vec2 Driver::screenPoint(const Json& where) const {
  if (where.is_string() || (where.is_object() && where.contains("path"))) {
    std::string path = where.is_string() ? where.get<std::string>() : text(where, "path");
    GameObject g = host_.world().findPath(path);
    if (!g) throw RequestError("no object at " + path);
    return host_.input().screenPointOf(g);
  }
  if (where.is_array() && where.size() == 2 && where[0].is_number() && where[1].is_number())
    return {where[0].get<float>(), where[1].get<float>()};
  throw RequestError("a point is an object path or [x, y]");
}

// Press, moves and release, each followed by a frame so the game sees them one at a time: a
// gesture takes moves + 2 frames, so 2 for a click and 8 for a drag with 6 moves.
Json Driver::gesture(Vec2 from, Vec2 to, int moves) {
  InputSystem& input = host_.input();
  input.pointerDown(from);
  host_.runFrame();
  Json answer = okAnswer();
  // Read right after the press frame, before later frames can destroy or rename the target; null
  // when the press reached nothing.
  answer["hit"] = input.lastPressTarget() ? Json(input.lastPressTarget().path()) : Json();
  for (int i = 1; i <= moves; ++i) {
    // The last step gives t = 1, so the pointer is at `to` before it is released: from x 0 to 60
    // in 6 moves it visits 10, 20 and on to 60. With no moves the loop is skipped and nothing is
    // divided by zero.
    float t = static_cast<float>(i) / static_cast<float>(moves);
    input.pointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    host_.runFrame();
  }
  input.pointerUp(to);
  host_.runFrame();
  answer["clicked"] = input.lastClickTarget() ? Json(input.lastClickTarget().path()) : Json();
  // Plain clicks leave "drop" out altogether; in a drag a null means that nothing took it.
  if (moves > 0)
    answer["drop"] = input.lastDropTarget() ? Json(input.lastDropTarget().path()) : Json();
  answer["frame"] = host_.time().frameCount();
  return answer;
}

// Pointer down and up at an object's screen point, a frame each, through the real routing.
Json Driver::click(const Json& request) {
  Vec2 p = screenPoint(member(request, "path"));
  return gesture(p, p, 0);
}

// Where an object is on screen: its reference-screen pixel and the window pixel it lands on, for
// scripts that press it with a real pointer from outside the game.
Json Driver::point(const Json& request) {
  Vec2 p = screenPoint(member(request, "path"));
  Vec2 w = host_.renderer().screenToWindow(p);
  Json answer = okAnswer();
  // A braced pair of numbers becomes a JSON array, the same [x, y] form that screenPoint accepts.
  // No frame is run for this request.
  answer["screen"] = {p.x, p.y};
  answer["window"] = {w.x, w.y};
  return answer;
}

// Pointer down and up at a reference-screen pixel; with "window": true, at a window pixel mapped
// through the letterbox (a point on a bar reaches nothing).
Json Driver::tap(const Json& request) {
  const Json& x = member(request, "x");
  const Json& y = member(request, "y");
  if (!x.is_number() || !y.is_number()) throw RequestError("\"x\" and \"y\" must be numbers");
  Vec2 p{x.get<float>(), y.get<float>()};
  // A "window" that is not a boolean makes the JSON library throw, which handle answers as "tap
  // failed: ...".
  if (request.value("window", false)) {
    auto mapped = host_.renderer().windowToScreen(p);
    // Off the game's picture there is no press at all: no frame runs, and the answer has no
    // "frame" key.
    if (!mapped) {
      Json answer = okAnswer();
      answer["hit"] = nullptr;
      answer["clicked"] = nullptr;
      return answer;
    }
    p = *mapped;
  }
  return gesture(p, p, 0);
}

// A drag from one point to another in several moves, a frame each; "drop" names the target.
Json Driver::drag(const Json& request) {
  // Both ends are worked out before the first frame, so a target that moves during the drag is not
  // followed.
  Vec2 from = screenPoint(member(request, "from"));
  Vec2 to = screenPoint(member(request, "to"));
  int moves = 6;
  // At least one move is required, so a drag's answer has a "drop" key and its pointer reaches the
  // end point before the release.
  if (request.contains("moves")) moves = static_cast<int>(whole(request["moves"], "moves", 1, 600));
  return gesture(from, to, moves);
}

Json Driver::notYet(const Json& request) {
  throw RequestError("\"" + request["cmd"].get<std::string>() + "\" is not available yet");
}

}  // namespace engine
