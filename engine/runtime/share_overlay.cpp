/*
 * Mirrors the state of a share sheet in a tree of UI objects that is built on the first share and
 * afterwards only shown or hidden. The sheet's change listener and the owner's frame calls both
 * end in sync, which compares the open item's number with the one last shown and refills the
 * picture, texts and clipboard only when they differ. Closing goes the other way round: the button
 * cancels the sheet, and the next sync hides the tree.
 */
#include "engine/runtime/share_overlay.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/letterbox.h"
#include "engine/render/sprite_library.h"
#include "engine/runtime/overlay_parts.h"
#include "engine/visual/visual_components.h"

namespace engine {

namespace {
using overlay::box;
using overlay::label;
using overlay::setText;

constexpr float kWidth = kReferenceWidth;
constexpr float kHeight = kReferenceHeight;
// The picture's box keeps the reference screen's shape, so a capture fills it exactly.
constexpr Vec2 kPictureBox{324, 576};

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kPaper{0.97f, 0.96f, 0.93f, 1};
constexpr Color kInk{0.12f, 0.12f, 0.14f, 1};
constexpr Color kMuted{0.35f, 0.35f, 0.38f, 1};
constexpr Color kAccent{0.16f, 0.52f, 0.42f, 1};

}  // namespace

ShareOverlay::ShareOverlay(World& world, ShareSheet& sheet, SpriteLibrary& sprites)
    : world_(world), sheet_(sheet), sprites_(sprites) {
  // The sheet keeps a pointer to this overlay from here on, so the overlay must stay alive while
  // the sheet can still report changes.
  sheet_.setChangeListener([this] { sync(); });
}

void ShareOverlay::build() {
  root_ = world_.createIn(kRootName, Realm::Persistent);
  root_.setSize({kWidth, kHeight});
  root_.addComponent<Canvas>()->sortingOrder = kSortingOrder;

  GameObject backdrop =
      box(world_, root_, "ShareBackdrop", {0, 0}, {kWidth, kHeight}, {0.05f, 0.06f, 0.08f, 0.86f});
  GameObject panel = box(world_, backdrop, "SharePanel", {0, 0}, {640, 1140}, kPaper);
  label(world_, panel, "ShareTitle", {0, 520}, {600, 70}, "Share", 44, kInk);
  picture_ = box(world_, panel, "SharePicture", {0, 180}, kPictureBox, {1, 1, 1, 1});
  message_ = label(world_, panel, "ShareMessage", {0, -170}, {600, 90}, "", 28, kInk);
  link_ = label(world_, panel, "ShareLink", {0, -250}, {600, 60}, "", 22, kAccent);
  clipboard_ = label(world_, panel, "ShareClipboard", {0, -320}, {600, 60}, "", 22, kMuted);
  file_ = label(world_, panel, "ShareFile", {0, -390}, {600, 70}, "", 20, kMuted);
  GameObject close = box(world_, panel, "ShareClose", {0, -490}, {260, 84}, kAccent);
  label(world_, close, "ShareCloseLabel", {0, 0}, {260, 84}, "Close", 34, kWhite);
  close.addComponent<Button>()->addListener([this] { sheet_.cancel(); });
}

void ShareOverlay::keepOnTop() {
  std::vector<GameObject> roots = world_.roots(Realm::Persistent);
  // Sibling order settles ties between equal sorting orders. The check avoids reordering the roots
  // on each call when the overlay is already last.
  if (!roots.empty() && !(roots.back() == root_)) root_.setSiblingIndex(INT_MAX);
}

void ShareOverlay::sync() {
  // Building and switching objects may run hooks that reach the sheet again.
  if (syncing_) return;
  // Both exits below have to clear this flag, or later calls would stop at the guard above.
  syncing_ = true;
  const ShareItem* item = sheet_.open();
  if (!item) {
    if (root_) root_.setActive(false);
    // Zero means nothing is shown, so reopening the same item fills the texts again. A share
    // numbered 0 would count as already shown, so numbers must differ from 0.
    shownNumber_ = 0;
    syncing_ = false;
    return;
  }
  if (!root_) build();
  root_.setActive(true);
  keepOnTop();
  // sync runs every frame, so loading the picture and writing the clipboard are tied to a new
  // number. Otherwise whatever the player copied meanwhile would be overwritten each frame.
  if (item->number != shownNumber_) {
    shownNumber_ = item->number;
    showPicture(item->image);
    setText(message_, item->text);
    setText(link_, item->link);
    copied_ = copyToClipboard(item->text + " " + item->link);
    setText(clipboard_, copied_ ? "The message and the link were copied to the clipboard."
                                : "The message and the link are shown above.");
    setText(file_, "Saved in " + item->folder.string());
  }
  syncing_ = false;
}

void ShareOverlay::showPicture(const std::filesystem::path& file) {
  // Hidden first, so that a missing or unreadable file leaves a gap and not the picture of the
  // previous share.
  picture_.setActive(false);
  if (file.empty()) return;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  // RGBA32 gives the bytes in the order R, G, B, A on every platform, four to a pixel, which the
  // copy below counts on.
  SDL_Surface* rgba =
      loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!rgba) {
    log().warning("share: the picture " + file.string() + " cannot be shown: " + IMG_GetError());
    return;
  }
  // The target is tightly packed, while a surface row may end in padding: 3 pixels take 12 bytes,
  // but the pitch may be 16. Hence the copy goes row by row.
  std::vector<std::uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(
        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
        static_cast<size_t>(rgba->w) * 4, pixels.begin() + static_cast<long>(y) * rgba->w * 4);
  SDL_UnlockSurface(rgba);
  // Read before the surface is freed, as the size is still needed for the upload and the fit.
  int width = rgba->w, height = rgba->h;
  SDL_FreeSurface(rgba);

  // One dynamic image serves all shares; later pictures replace its pixels.
  if (pictureImage_ < 0) pictureImage_ = sprites_.createDynamic("share picture");
  Sprite sprite = sprites_.updateDynamic(pictureImage_, width, height, std::move(pixels));
  if (!sprite) return;
  // Fit inside the box, keeping the picture's shape.
  float scale = std::min(kPictureBox.x / width, kPictureBox.y / height);
  // A 1080x1920 picture scales by 0.3 and fills the box at 324x576; one of 1080x2160 is bound by
  // its height and becomes 288x576.
  picture_.setSize({width * scale, height * scale});
  picture_.getComponent<Image>()->sprite = sprite;
  picture_.setActive(true);
}

bool ShareOverlay::copyToClipboard(const std::string& text) {
  // A headless run has no video subsystem, and so no clipboard of the desktop to write to.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    log().warning(std::string("share: the clipboard refused the text: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
