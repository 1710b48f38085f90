#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/context.h"
#include "engine/core/frame_loop.h"
#include "engine/core/game_time.h"
#include "engine/core/local_clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template_store.h"
#include "engine/core/world.h"

namespace engine {

class Platform;
class AdService;
class AdOverlay;
class Renderer;
struct RendererConfig;
class AudioSystem;
class NavigationSystem;
class InputSystem;
class PhysicsWorld;
class PhysicsBridge;
class NotificationService;
class ShareSheet;
class ShareOverlay;

struct HostOptions {
  enum class Display { Headless, Windowed, Fullscreen };
  Display display = Display::Headless;
  std::filesystem::path assetsDir;     // the shipped resources
  std::filesystem::path generatedDir;  // art and sound made at build time (may be empty)
  std::filesystem::path dataDir;       // empty: the XDG default
  std::string language;                // empty: the system's
  uint64_t seed = 1;
  bool silentAudio = false;  // never open a sound device
  bool recordUrls = false;   // keep opened addresses instead of launching a browser
  bool echoLog = true;
  // The game's types; called once after the engine's own are registered.
  std::function<void(Registry&)> registerTypes;
};

// Owns every engine service of one run, wires them into one Context and drives the frame.
// Windowed runs measure real time; headless runs step a virtual clock by 1/30 s a frame.
class EngineHost {
 public:
  static std::unique_ptr<EngineHost> start(const HostOptions& options, std::string* error);
  ~EngineHost();

  Context& context() { return context_; }
  World& world() { return world_; }
  Registry& registry() { return registry_; }
  Resources& resources() { return resources_; }
  SceneManager& scenes() { return *scenes_; }
  TemplateStore& templates() { return *templates_; }
  GameTime& time() { return time_; }
  LocalClock& clock() { return clock_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  Renderer& renderer() { return *renderer_; }
  AudioSystem& audio() { return *audio_; }
  NavigationSystem& navigation() { return *navigation_; }
  InputSystem& input() { return *input_; }
  PhysicsWorld& physics() { return *physics_; }
  PhysicsBridge& physicsBridge() { return *physicsBridge_; }
  Platform& platform() { return *platform_; }
  AdService& ads() { return *ads_; }
  // Null when the preferences file could not hold the notification tables (logged at start).
  NotificationService* notifications() { return notifications_.get(); }
  ShareSheet& shareSheet() { return *shareSheet_; }
  FrameLoop& loop() { return *loop_; }
  bool headless() const { return options_.display == HostOptions::Display::Headless; }

  // One frame of `seconds` (the headless step when negative).
  void runFrame(float seconds = -1);
  void runFrames(int count);
  void advance(double seconds);
  // Renders the current scene and writes it as a PNG.
  bool screenshot(const std::filesystem::path& file);
  // Focus lost or regained: pauses frames and sound and tells every behaviour.
  void setFocus(bool focused);
  bool focused() const { return focused_; }
  // Window mode: handles pending window events; false once the player closed the window.
  bool pumpEvents();
  // Window mode: runs frames at the target frame rate until the window closes, or until
  // `betweenFrames` (called before every frame, when given) answers false.
  void runWindowed(const std::function<bool()>& betweenFrames = nullptr);

 private:
  EngineHost() = default;
  void renderFrame(bool present);
  // Replies of HTTP requests, due notifications and the share sheet, once a frame.
  void outsideServices();
  void loadLayerMatrix();
  // The window's caption and icon, from the settings.
  void nameWindow(RendererConfig& config);

  HostOptions options_;
  Log log_;
  Resources resources_;
  World world_;
  Registry registry_;
  GameTime time_;
  Random random_;
  LocalClock clock_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<TemplateStore> templates_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<NotificationService> notifications_;
  std::unique_ptr<ShareSheet> shareSheet_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<NavigationSystem> navigation_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<ShareOverlay> shareOverlay_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<PhysicsBridge> physicsBridge_;
  std::unique_ptr<FrameLoop> loop_;
  // The advertising stand-in and its overlay; answers are delivered in the input phase.
  std::unique_ptr<AdService> ads_;
  std::unique_ptr<AdOverlay> adOverlay_;
  Context context_;
  bool focused_ = true;
  bool quit_ = false;
};

}  // namespace engine
