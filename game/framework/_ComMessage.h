#pragma once
#include "game/framework/Base.h"

// A comment box: shows a text in its child label "Text" (or, for toasts, is made with its
// remaining time set) fully for about two seconds, fades it during the third and hides itself.
class _ComMessage : public Base {
 public:
  ENGINE_TYPE(_ComMessage)
  void Start2() override;
  void Update2() override;
  void SetComment(const std::string& com);
  void Alf(float value) { alf = value; }

  float alf = 0;
  GameObject g;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("alf", &_ComMessage::alf)
        .field("g", &_ComMessage::g)
        .method("SetComment", &_ComMessage::SetComment)
        .method("Alf", &_ComMessage::Alf);
  }
};
