#pragma once
#include <filesystem>
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/share_sheet.h"

namespace engine {

class World;
class SpriteLibrary;

// Draws the open share sheet above everything else, as ordinary UI objects that survive scene
// loads: the picture that was shared, the message and the link, where they went (the clipboard,
// when this run has a video subsystem, and the saved folder), and a close button, which cancels
// the sheet. While it is open its backdrop takes every tap, so the scene under it waits.
//
// Objects (stable names, so scripts can reach them):
//   ShareOverlay                      the canvas, kept as the last root drawn
//     ShareBackdrop
//       SharePanel
//         ShareTitle, SharePicture, ShareMessage, ShareLink, ShareClipboard, ShareFile
//         ShareClose                  the close button
//           ShareCloseLabel
class ShareOverlay {
 public:
  static constexpr const char* kRootName = "ShareOverlay";
  static constexpr const char* kClosePath = "ShareOverlay/ShareBackdrop/SharePanel/ShareClose";
  // Above the advertisement overlay: a share is started by the player, over whatever shows.
  static constexpr int kSortingOrder = 32100;

  // Listens to `sheet`; all three must outlive the overlay's use.
  ShareOverlay(World& world, ShareSheet& sheet, SpriteLibrary& sprites);
  ShareOverlay(const ShareOverlay&) = delete;
  ShareOverlay& operator=(const ShareOverlay&) = delete;

  // Brings the objects in line with the sheet. Runs on every change of the sheet and once a
  // frame (to stay the last root when other surviving objects appear).
  void sync();
  GameObject root() const { return root_; }
  // Whether the open share's texts reached the clipboard.
  bool copiedToClipboard() const { return copied_; }

 private:
  void build();
  void keepOnTop();
  void showPicture(const std::filesystem::path& file);
  bool copyToClipboard(const std::string& text);

  World& world_;
  ShareSheet& sheet_;
  SpriteLibrary& sprites_;
  GameObject root_, picture_, message_, link_, clipboard_, file_;
  int pictureImage_ = -1;  // the dynamic image that holds the shared picture
  int shownNumber_ = 0;
  bool copied_ = false;
  bool syncing_ = false;
};

}  // namespace engine
