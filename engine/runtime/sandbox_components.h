#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

// Small behaviours of the engine's own sandbox scene, which shows every service at work.

// Walks the navigation path from its position to `target` and back, at `speed` units a second.
class NavWalker : public Behaviour {
 public:
  ENGINE_TYPE(NavWalker)
  void Start() override;
  void Update() override;

  Vec2 target;
  float speed = 2;
  std::vector<Vec2> path;  // the corners being walked
  bool partial = false;
  int corner = 0;

  template <class B>
  static void Bind(B& b) {
    b.field("target", &NavWalker::target)
        .field("speed", &NavWalker::speed)
        .field("path", &NavWalker::path)
        .field("partial", &NavWalker::partial)
        .field("corner", &NavWalker::corner);
  }

 private:
  Vec2 home_;
  bool outbound_ = true;
  void plan(Vec2 from, Vec2 to);
};

// Writes how often its object's trigger met something into a label.
class TriggerLabel : public Behaviour {
 public:
  ENGINE_TYPE(TriggerLabel)
  void OnTriggerEnter2D(GameObject other) override;
  void OnTriggerExit2D(GameObject other) override;

  GameObject label;
  int meetings = 0;
  int partings = 0;
  std::string lastOther;

  template <class B>
  static void Bind(B& b) {
    b.field("label", &TriggerLabel::label)
        .field("meetings", &TriggerLabel::meetings)
        .field("partings", &TriggerLabel::partings)
        .field("lastOther", &TriggerLabel::lastOther);
  }
};

// Counts the clicks on its object, shows the count and plays a sound for each.
class ClickCounter : public Behaviour {
 public:
  ENGINE_TYPE(ClickCounter)
  bool wantsPointer() const override { return true; }
  void OnPointerClick(const PointerEvent& e) override;

  GameObject label;
  std::string format = "Clicks: ";
  ClipRef clip;
  int clicks = 0;

  template <class B>
  static void Bind(B& b) {
    b.field("label", &ClickCounter::label)
        .field("format", &ClickCounter::format)
        .field("clip", &ClickCounter::clip)
        .field("clicks", &ClickCounter::clicks);
  }
};

// A card that follows the pointer while dragged and goes home when released.
class DragCard : public Behaviour {
 public:
  ENGINE_TYPE(DragCard)
  bool wantsPointer() const override { return true; }
  void Start() override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  int drags = 0;

  template <class B>
  static void Bind(B& b) {
    b.field("drags", &DragCard::drags);
  }

 private:
  Vec3 home_;
};

// A drop target that counts what was dropped on it.
class DropTarget : public Behaviour {
 public:
  ENGINE_TYPE(DropTarget)
  bool wantsPointer() const override { return true; }
  void OnDrop(const PointerEvent& e) override;
  GameObject label;
  int drops = 0;
  std::string lastDropped;

  template <class B>
  static void Bind(B& b) {
    b.field("label", &DropTarget::label)
        .field("drops", &DropTarget::drops)
        .field("lastDropped", &DropTarget::lastDropped);
  }
};

}  // namespace engine
