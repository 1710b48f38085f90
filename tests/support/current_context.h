#pragma once
#include "engine/core/context.h"
#include "engine/core/log.h"

namespace test_support {

// The engine context of a test: wired from the services the fixture owns and current for its own
// life, after which the context that was current before comes back. Each service lands in the
// field of its type, so a fixture names what it has once, as a member declared after them:
//   test_support::CurrentContext context_{log_, resources_, world_};
// A log given to it is made quiet: tests read its lines instead.
class CurrentContext {
 public:
  template <class... Services>
  explicit CurrentContext(Services&... services) : previous_(engine::Context::current()) {
    (wire(services), ...);
    engine::Context::makeCurrent(&context_);
  }
  ~CurrentContext() {
    if (engine::Context::current() == &context_) engine::Context::makeCurrent(previous_);
  }
  CurrentContext(const CurrentContext&) = delete;
  CurrentContext& operator=(const CurrentContext&) = delete;

  engine::Context& get() { return context_; }
  engine::Context* operator->() { return &context_; }

  // For a service made after the context (one opened in a fixture's SetUp).
  void wire(engine::Log& s) {
    s.setEcho(false);
    context_.log = &s;
  }
  void wire(engine::Resources& s) { context_.resources = &s; }
  void wire(engine::World& s) { context_.world = &s; }
  void wire(engine::Registry& s) { context_.registry = &s; }
  void wire(engine::GameTime& s) { context_.time = &s; }
  void wire(engine::Random& s) { context_.random = &s; }
  void wire(engine::LocalClock& s) { context_.clock = &s; }
  void wire(engine::SceneManager& s) { context_.scenes = &s; }
  void wire(engine::TemplateStore& s) { context_.templates = &s; }
  void wire(engine::PrefsStore& s) { context_.prefs = &s; }
  void wire(engine::AppInfo& s) { context_.app = &s; }
  void wire(engine::Settings& s) { context_.settings = &s; }
  void wire(engine::Renderer& s) { context_.renderer = &s; }
  void wire(engine::AudioSystem& s) { context_.audio = &s; }
  void wire(engine::PhysicsWorld& s) { context_.physics = &s; }
  void wire(engine::PhysicsBridge& s) { context_.physicsBridge = &s; }
  void wire(engine::NavigationSystem& s) { context_.navigation = &s; }
  void wire(engine::InputSystem& s) { context_.input = &s; }
  void wire(engine::HttpClient& s) { context_.http = &s; }

 private:
  engine::Context context_;
  engine::Context* previous_;
};

}  // namespace test_support
