#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

union SDL_Event;

namespace engine {

class World;
class Renderer;

// The pointer: the mouse acts as a finger, and touches reach it as the mouse events SDL makes of
// them, so one gesture is exactly one tap or one drag. Events are queued (from the window, or
// synthesised by the driver) and routed in the frame's input phase:
//   down  -> the topmost UI element under the point that takes pointer input, else the topmost
//            2D collider; the event goes to the first object from there up that handles pointers;
//   move  -> past a small threshold the gesture becomes a drag: begin drag, then drag events to
//            the pressed object;
//   up    -> pointer up to the pressed object; a drag ends (end drag) and drops on the UI element
//            under the release point; otherwise a release over the pressed object is a click.
// Points are reference-screen pixels, y down; a point on a letterbox bar hits nothing.
class InputSystem {
 public:
  static constexpr float kDragThreshold = 10;  // reference pixels

  InputSystem(World& world, Renderer* renderer) : world_(world), renderer_(renderer) {}

  void pointerDown(Vec2 screen);
  void pointerMove(Vec2 screen);
  void pointerUp(Vec2 screen);
  // Window events: mouse buttons and motion (touches arrive as mouse events).
  void handleEvent(const SDL_Event& event);
  // The frame's input phase.
  void process();

  Vec2 pointerPosition() const { return position_; }
  bool pointerPressed() const { return pressed_; }
  // What the last down (and click) reached, for the driver.
  GameObject lastPressTarget() const { return lastPress_; }
  GameObject lastClickTarget() const { return lastClick_; }
  GameObject lastDropTarget() const { return lastDrop_; }

  // The topmost UI element that takes pointers under `screen`, skipping `exclude`'s subtree.
  GameObject hitUi(Vec2 screen, GameObject exclude = {}) const;
  // Finds the topmost collider's object at a world point (installed by the host with physics).
  std::function<GameObject(Vec3 world)> colliderPicker;
  // The screen point of an object: a UI element's centre, else its world position on camera.
  Vec2 screenPointOf(GameObject object) const;

 private:
  enum class Kind { Down, Move, Up };
  struct Event {
    Kind kind;
    Vec2 screen;
  };
  void route(const Event& e);
  GameObject hit(Vec2 screen, GameObject exclude = {}) const;
  PointerEvent makeEvent(Vec2 screen, GameObject target) const;
  template <class Fn>
  void send(GameObject target, Fn&& fn);

  World& world_;
  Renderer* renderer_;
  std::vector<Event> queue_;
  Vec2 position_;
  bool pressed_ = false;
  bool dragging_ = false;
  Vec2 pressPoint_;
  Vec2 lastPoint_;
  GameObject pressTarget_;
  GameObject pressHit_;
  GameObject lastPress_, lastClick_, lastDrop_;
};

// The first object from `hit` up its parents that has a behaviour taking pointer events.
GameObject pointerHandlerOf(GameObject hit);

}  // namespace engine
