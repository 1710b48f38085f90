#pragma once

namespace engine {

class Log;
class Resources;
class World;
class Registry;
class GameTime;
class Random;
class LocalClock;
class SceneManager;
class TemplateStore;
class PrefsStore;
class AppInfo;
class Settings;
class Renderer;
class AudioSystem;
class PhysicsWorld;
class PhysicsBridge;
class NavigationSystem;
class InputSystem;
class HttpClient;
class NotificationService;
class ShareSheet;
class AdService;

// The services of one running engine. The game reaches them through Context::current(), the way
// a phone game reaches its engine's singletons; tests build their own context and make it current.
// Services that a piece of code does not need may be null (a test world without audio, say).
struct Context {
  Log* log = nullptr;
  Resources* resources = nullptr;
  World* world = nullptr;
  Registry* registry = nullptr;
  GameTime* time = nullptr;
  Random* random = nullptr;
  LocalClock* clock = nullptr;
  SceneManager* scenes = nullptr;
  TemplateStore* templates = nullptr;
  PrefsStore* prefs = nullptr;
  AppInfo* app = nullptr;
  Settings* settings = nullptr;
  Renderer* renderer = nullptr;
  AudioSystem* audio = nullptr;
  PhysicsWorld* physics = nullptr;
  PhysicsBridge* physicsBridge = nullptr;
  NavigationSystem* navigation = nullptr;
  InputSystem* input = nullptr;
  HttpClient* http = nullptr;
  NotificationService* notifications = nullptr;
  ShareSheet* share = nullptr;
  AdService* ads = nullptr;

  static Context* current();
  static void makeCurrent(Context* context);
};

}  // namespace engine
