/*
 * Builds the services of one run, joins them through a Context and drives the frames. start()
 * creates them in order of dependency, gives up when the platform or a requested window fails, and
 * hooks the input, physics, audio and render phases into the FrameLoop. Frames enter through
 * runFrame(), whether stepped by runFrames() and advance() or timed by runWindowed(), which
 * handles SDL events before each one. The Context holds raw pointers to the host's members, so the
 * host must outlive whatever uses it.
 */
#include "engine/runtime/engine_host.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/audio/register_audio.h"
#include "engine/input/collider_picker.h"
#include "engine/input/input_system.h"
#include "engine/nav/nav_scene_section.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/physics_bridge.h"
#include "engine/physics/physics_scene_section.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_physics.h"
#include "engine/platform/ad_service.h"
#include "engine/platform/desktop_notifier.h"
#include "engine/platform/environment.h"
#include "engine/platform/http_client.h"
#include "engine/platform/notification_service.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/platform/share_sheet.h"
#include "engine/render/renderer.h"
#include "engine/runtime/ad_overlay.h"
#include "engine/runtime/register_sandbox.h"
#include "engine/runtime/share_overlay.h"
#include "engine/visual/register_visual.h"
#include "engine/visual/scene_drawer.h"
#include "engine/visual/visual_components.h"

namespace engine {

// The host is on the heap from the start, so pointers put into the Context stay valid when the
// unique_ptr passes to the caller. An early return destroys the half-built host, whose destructor
// withdraws the Context.
std::unique_ptr<EngineHost> EngineHost::start(const HostOptions& options, std::string* error) {
  std::unique_ptr<EngineHost> host(new EngineHost());
  EngineHost& h = *host;
  h.options_ = options;
  h.log_.setEcho(options.echoLog);
  Context& c = h.context_;
  c.log = &h.log_;
  c.resources = &h.resources_;
  c.world = &h.world_;
  c.registry = &h.registry_;
  c.time = &h.time_;
  c.random = &h.random_;
  c.clock = &h.clock_;
  // Made current before the services exist; the fields filled in below show through the same
  // pointer.
  Context::makeCurrent(&c);

  h.random_.seed(options.seed);
  h.resources_.addRoot(options.assetsDir);
  if (!options.generatedDir.empty()) h.resources_.addRoot(options.generatedDir);

  Platform::Options po;
  po.settingsFile = options.assetsDir / "settings.json";
  po.dataDir = options.dataDir;
  po.language = options.language;
  po.urlMode = options.recordUrls ? UrlOpener::Mode::Record : UrlOpener::Mode::Launch;
  h.platform_ = Platform::start(po, Environment::process(), error);
  if (!h.platform_) return nullptr;
  h.platform_->install(c);
  // The schedule of local notifications lives in the preferences file; when it cannot, the run
  // goes on without reminders.
  std::string why;
  h.notifications_ = NotificationService::open(h.platform_->paths().prefsFile(), h.clock_, &why);
  if (!h.notifications_) h.log_.error(why);
  // May be null, which users of the Context have to expect.
  c.notifications = h.notifications_.get();
  h.shareSheet_ = std::make_unique<ShareSheet>(h.platform_->paths().dataDir);
  c.share = h.shareSheet_.get();

  h.renderer_ = std::make_unique<Renderer>();
  RendererConfig rc;
  rc.resources = &h.resources_;
  rc.mode = options.display == HostOptions::Display::Windowed     ? DisplayMode::Windowed
            : options.display == HostOptions::Display::Fullscreen ? DisplayMode::Fullscreen
                                                                  : DisplayMode::Headless;
  // Needs the platform's settings and the resource roots, and has to fill rc before open()
  // receives it.
  if (rc.mode != DisplayMode::Headless) h.nameWindow(rc);
  // A headless run carries on when open() fails; only a run that asked for a window gives up.
  if (!h.renderer_->open(rc) && rc.mode != DisplayMode::Headless) {
    if (error) *error = "could not open a window (see the log)";
    return nullptr;
  }
  c.renderer = h.renderer_.get();
  // Only a run with a window puts reminders on the desktop; headless runs (tests, the driver)
  // log them.
  if (h.notifications_ && rc.mode != DisplayMode::Headless) {
    if (auto notifier = DesktopNotifier::connect(Environment::process(),
                                                 h.platform_->app().productName(), &why))
      h.notifications_->setPresenter(std::move(notifier));
    else
      h.log_.info("desktop notifications >- off: " + why);
  }

  h.audio_ = std::make_unique<AudioSystem>(options.silentAudio ? AudioSystem::Mode::Silent
                                                               : AudioSystem::Mode::Auto);
  c.audio = h.audio_.get();
  h.navigation_ = std::make_unique<NavigationSystem>();
  c.navigation = h.navigation_.get();

  h.physics_ = std::make_unique<PhysicsWorld>(kDefaultSceneGravity);
  c.physics = h.physics_.get();
  h.physicsBridge_ = std::make_unique<PhysicsBridge>(h.world_, *h.physics_);
  c.physicsBridge = h.physicsBridge_.get();
  // Reads a resource and writes to physics_, so the roots and the physics world must exist by now.
  h.loadLayerMatrix();

  h.scenes_ = std::make_unique<SceneManager>(h.world_, h.registry_, h.resources_);
  c.scenes = h.scenes_.get();
  h.templates_ = std::make_unique<TemplateStore>(h.world_, h.registry_, h.resources_);
  c.templates = h.templates_.get();

  registerVisualTypes(h.registry_);
  registerAudioTypes(h.registry_);
  registerPhysicsTypes(h.registry_);
  registerSandboxTypes(h.registry_);
  if (options.registerTypes) options.registerTypes(h.registry_);
  h.registry_.attach(h.world_);

  h.input_ = std::make_unique<InputSystem>(h.world_, h.renderer_.get());
  installColliderPicker(*h.input_, *h.physicsBridge_);
  c.input = h.input_.get();
  h.shareOverlay_ =
      std::make_unique<ShareOverlay>(h.world_, *h.shareSheet_, h.renderer_->sprites());
  h.ads_ = std::make_unique<AdService>(AdBehaviour::fromSettings(h.platform_->settings()));
  c.ads = h.ads_.get();
  h.adOverlay_ = std::make_unique<AdOverlay>(h.world_, *h.ads_);
  // Scene files may carry a "navigation" and a "physics" section; both run at every load.
  installNavigationSection(*h.scenes_, *h.navigation_);
  installPhysicsSection(*h.scenes_, *h.physics_);

  h.loop_ = std::make_unique<FrameLoop>(h.world_, h.time_, h.clock_, *h.scenes_);
  // The phase lambdas capture h, the host itself, and not the local `host`, which is gone once
  // start() returns.
  h.loop_->inputPhase = [&h] {
    h.input_->process();
    h.outsideServices();
  };
  h.loop_->physicsPhase = [&h](float dt) { h.physicsBridge_->frame(dt); };
  h.loop_->audioPhase = [&h](float dt) { h.audio_->advance(dt); };
  // Headless frames are not drawn; screenshot() renders when a picture is wanted.
  h.loop_->renderPhase = [&h] {
    if (!h.renderer_->headless()) h.renderFrame(true);
  };
  return host;
}

// The Context is withdrawn only while it is still this host's, so the end of one host does not
// unset another's. Members then go in reverse order of declaration: the advertising overlay before
// its service, the physics bridge before the world it refers to.
EngineHost::~EngineHost() {
  if (Context::current() == &context_) {
    // Objects go first: their destroy hooks may still reach services.
    world_.unloadSceneObjects();
    Context::makeCurrent(nullptr);
  }
}

// "physics_layers" lists the layer pairs that must not meet: {"ignore": [[8, 8], [9, 9]]}.
void EngineHost::loadLayerMatrix() {
  // A missing resource is no error: the layers keep the physics world's own defaults.
  auto text = resources_.find("physics_layers", std::vector<std::string_view>{".json"});
  if (!text) return;
  // With exceptions off, bad JSON becomes a discarded value, and so does the "" that stands in for
  // an unreadable file; both fail is_object() below and are logged.
  Json doc = Json::parse(readFile(*text).value_or(""), nullptr, false);
  if (!doc.is_object() || !doc.contains("ignore") || !doc["ignore"].is_array()) {
    log_.error(text->string() + ": expected {\"ignore\": [[a, b], ...]}");
    return;
  }
  // A bad entry is logged and skipped while the others still apply. [8, 8] stops layer 8 from
  // meeting itself.
  for (const auto& pair : doc["ignore"])
    if (pair.is_array() && pair.size() == 2 && pair[0].is_number_integer() &&
        pair[1].is_number_integer())
      physics_->setLayersCollide(pair[0].get<int>(), pair[1].get<int>(), false);
    else
      log_.error(text->string() + ": a layer pair is two whole numbers: " + pair.dump());
}

// The caption is the settings' window title, else the product name; the icon is the picture the
// settings name, when there is one.
void EngineHost::nameWindow(RendererConfig& config) {
  const Settings& settings = platform_->settings();
  config.title = settings.has(Settings::kWindowTitle) ? settings.get(Settings::kWindowTitle)
                                                      : platform_->app().productName();
  if (!settings.has(Settings::kWindowIcon)) return;
  if (auto file = resources_.findOrLog(settings.get(Settings::kWindowIcon),
                                       std::vector<std::string_view>{".png"}))
    config.icon = *file;
}

// With the input events: what came back from outside the game since the last frame is handed to
// the behaviours of this one.
void EngineHost::outsideServices() {
  platform_->http().poll();
  if (notifications_) notifications_->update();
  shareOverlay_->sync();
  // After the pointer, so that a close tapped this frame is answered this frame; the overlay
  // then keeps itself above objects that began to survive scene loads.
  ads_->update(time_.deltaTime());
  adOverlay_->sync();
}

void EngineHost::runFrame(float seconds) {
  // Set again at each frame, so several hosts in one process can take turns.
  Context::makeCurrent(&context_);
  if (seconds < 0) seconds = GameTime::kHeadlessFrame;
  loop_->runFrame(seconds);
}

void EngineHost::runFrames(int count) {
  for (int i = 0; i < count; ++i) runFrame();
}

void EngineHost::advance(double seconds) {
  // Whole headless frames; a part frame rounds up so that "advance 1 s" covers at least 1 s.
  int frames = static_cast<int>(std::ceil(seconds / GameTime::kHeadlessFrame - 1e-6));
  runFrames(std::max(frames, 0));
}

// Presenting is separate so that screenshot() can capture what it has just drawn without showing
// it in the window.
void EngineHost::renderFrame(bool present) {
  Camera* camera = Camera::main();
  renderer_->submit(SceneDrawer::cameraView(camera), SceneDrawer::build(world_));
  if (present) renderer_->present();
}

bool EngineHost::screenshot(const std::filesystem::path& file) {
  renderFrame(false);
  return renderer_->capture(file);
}

void EngineHost::setFocus(bool focused) {
  // Losing focus and being minimized can arrive as two events for one switch; this return keeps
  // behaviours from being told twice.
  if (focused_ == focused) return;
  focused_ = focused;
  loop_->setPaused(!focused);
  if (focused)
    audio_->resumeAll();
  else
    audio_->pauseAll();
  world_.notifyApplicationPause(!focused);
}

bool EngineHost::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // quit_ is not set back, so later calls answer false too; the rest of the queue is still
    // handled.
    if (e.type == SDL_QUIT) quit_ = true;
    input_->handleEvent(e);
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          setFocus(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          setFocus(true);
          break;
        default:
          break;
      }
    }
  }
  return !quit_;
}

void EngineHost::runWindowed(const std::function<bool()>& betweenFrames) {
  uint64_t last = SDL_GetPerformanceCounter();
  double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  while (pumpEvents()) {
    // Asked after the events, so a closed window ends the loop without another call.
    if (betweenFrames && !betweenFrames()) break;
    uint64_t now = SDL_GetPerformanceCounter();
    // Runs from the start of the previous frame to the start of this one, so the delay at the
    // loop's end counts as game time.
    float elapsed = static_cast<float>((now - last) / frequency);
    last = now;
    runFrame(elapsed);
    // Wait out the rest of the frame the game asked for.
    int fps = std::max(1, time_.targetFrameRate());
    double spent = (SDL_GetPerformanceCounter() - now) / frequency;
    double wait = 1.0 / fps - spent;
    // At 60 frames a second with 5 ms spent, about 11.67 ms remain and the cast waits 11; a frame
    // that overran does not wait.
    if (wait > 0) SDL_Delay(static_cast<uint32_t>(wait * 1000));
  }
}

}  // namespace engine
