// Request lines of the automation driver, one per input line, on a headless engine with every
// game type and a small scene loaded afresh for each input. Requests that would leave the
// scratch folder or take long are not sent: screenshots (a file anywhere), quit, loads of
// other scenes and runs of more than a few frames. Every answer must be one JSON object line.
#include <string>
#include <vector>

#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/driver/driver.h"
#include "engine/runtime/engine_host.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz {

namespace {

constexpr const char* kScene = "fuzz_driver";
constexpr size_t kMaxLines = 16;

constexpr const char* kSceneText = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Root", "position": [1, 2, 0], "children": [
     {"name": "Item"}, {"name": "Item", "layer": 5, "tag": "Pick"}, {"name": "Hidden", "active": false}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
     {"name": "Label", "size": [200, 50],
      "components": [{"type": "Text", "text": "label", "color": [1, 0, 0, 1]}]},
     {"name": "Ok", "size": [100, 40],
      "components": [{"type": "Image", "color": "#00FF00"}, {"type": "Button"}]}]}
]})";

struct Session {
  engine::EngineHost& host;
  engine::Driver driver;
  explicit Session(engine::EngineHost& h) : host(h), driver(h) {}
};

Session& TheSession() {
  static Session session = [&]() -> Session {
    engine::EngineHost& host = GameHost();
    WriteFile(ExtraAssets() / "scenes" / (std::string(kScene) + ".json"), kSceneText);
    host.resources().rescan();
    return Session(host);
  }();
  return session;
}

double NumberOr(const engine::Json& request, const char* key, double otherwise) {
  auto it = request.find(key);
  return it != request.end() && it->is_number() ? it->get<double>() : otherwise;
}

// Whether the line may go to the driver: anything it refuses may, and of what it would carry
// out, nothing that writes outside the scratch folder, ends the run or runs for long.
bool MaySend(const std::string& line) {
  auto request = engine::parseJson(line, engine::Driver::kMaxRequestDepth, nullptr);
  if (!request || !request->is_object()) return true;
  auto cmd = request->find("cmd");
  if (cmd == request->end() || !cmd->is_string()) return true;
  const std::string name = cmd->get<std::string>();
  if (name == "screenshot" || name == "quit") return false;
  if (name == "load") {
    auto scene = request->find("scene");
    return scene == request->end() || !scene->is_string() || scene->get<std::string>() == kScene;
  }
  if (name == "step") return NumberOr(*request, "frames", 0) <= 3;
  if (name == "advance") return NumberOr(*request, "seconds", 0) <= 0.1;
  return true;
}

}  // namespace

int DriverRequestInput(const uint8_t* data, size_t size) {
  std::string_view text = AsText(data, size);
  Session& session = TheSession();
  engine::Context::makeCurrent(&session.host.context());
  session.host.scenes().loadNow(kScene);

  size_t sent = 0;
  size_t start = 0;
  while (start <= text.size() && sent < kMaxLines) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    start = end + 1;
    if (!MaySend(line)) continue;
    ++sent;
    std::string answer = session.driver.handle(line);
    if (answer.find('\n') != std::string::npos) Fail("an answer of more than one line: " + answer);
    auto parsed = engine::parseJson(answer, 1000, nullptr);
    if (!parsed || !parsed->is_object() || !parsed->contains("ok"))
      Fail("an answer that is not a JSON object with \"ok\": " + answer);
  }
  session.host.world().unloadSceneObjects();
  for (engine::GameObject root : session.host.world().roots(engine::Realm::Persistent))
    session.host.world().destroyImmediate(root);
  session.host.log().clear();
  return 0;
}

}  // namespace fuzz

MARROWFEN_FUZZ_ENTRY(fuzz::DriverRequestInput)
