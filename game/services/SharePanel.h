#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/Base.h"

namespace engine {
class Random;
}
class ShareController;

// The share flow of a scene with a share button and a preview panel of its own (the map, the
// collection grounds), on the scene's controller: the object "Social" made from "MyTwet/Social"
// (ShareController), the capture shown in the panel, the share sheet, and one reward for a share
// started, drawn when the panel closes. The controller keeps its share flag (the field its scene
// file and the driver see; set when a share starts, cleared when the panel opens or pays) and
// pays the reward on its own panel.
class SharePanel {
 public:
  struct Parts {
    std::vector<std::string> panel;  // the preview panel, as Base::GO walks it
    std::string preview;             // the panel's child that shows the capture
    std::string label;               // the scene, in log lines and the capture picture's name
  };

  SharePanel(Base& owner, bool& shared, Parts parts)
      : owner_(owner), shared_(shared), parts_(std::move(parts)) {}
  // It speaks for one controller: a copy would act on the original's flag and panel.
  SharePanel(const SharePanel&) = delete;
  SharePanel& operator=(const SharePanel&) = delete;

  // Makes the scene's "Social".
  void SetUp();
  // Captures the screen; the panel opens with the picture once it is written.
  void Open();
  // Hands the picture to the share sheet; the share counts from its start.
  void Start();
  // Hides the panel and answers the reward of a share started, once: -1 for coins, else the nut
  // of that kind (1 to 7), drawn from `random`. None when nothing was shared.
  std::optional<int> Close(engine::Random& random);
  // The reward for a draw of 0 to 7: -1 (coins) for 0, else the nut of that kind.
  static int Reward(int draw) { return draw == 0 ? -1 : draw; }

 private:
  ShareController* Social() const;
  void ShowCapture(const std::string& path);

  Base& owner_;
  bool& shared_;
  Parts parts_;
  GameObject social_;
  int captureImage_ = -1;
};
