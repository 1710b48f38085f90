/*
 * Mirrors the state of the advertising service in a tree of UI objects. The service reports
 * changes to sync(), which reads the full-screen advertisement and the banner, builds the tree
 * when one of them first appears, and from then on switches parts on or off and rewrites texts and
 * the panel's colour. The close button works the other way: it asks the service to close the
 * handle last shown, and the screen follows through sync().
 */
#include "engine/runtime/ad_overlay.h"

#include <climits>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/letterbox.h"
#include "engine/runtime/overlay_parts.h"
#include "engine/visual/visual_components.h"

namespace engine {

namespace {
using overlay::box;
using overlay::label;
using overlay::setText;

constexpr float kWidth = kReferenceWidth;
constexpr float kHeight = kReferenceHeight;
constexpr float kBannerHeight = 112;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBadge{1.0f, 0.80f, 0.20f, 1};
constexpr Color kInk{0.12f, 0.12f, 0.14f, 1};

Color formatColour(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return {0.12f, 0.44f, 0.36f, 1};
    case AdFormat::Interstitial:
      return {0.18f, 0.44f, 0.87f, 1};
    case AdFormat::Rewarded:
      return {0.56f, 0.27f, 0.68f, 1};
    case AdFormat::AppOpen:
      return {0.90f, 0.49f, 0.13f, 1};
  }
  // Reached only by a value outside the four formats.
  return kInk;
}

const char* formatTitle(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "Banner";
    case AdFormat::Interstitial:
      return "Interstitial";
    case AdFormat::Rewarded:
      return "Rewarded";
    case AdFormat::AppOpen:
      return "App open";
  }
  return "";
}

// With "PG" and childDirected set, the line reads "Rated PG · for children".
std::string ratingLine(const AdRequestConfiguration& c) {
  std::string line = c.maxContentRating.empty() ? "Any rating" : "Rated " + c.maxContentRating;
  if (c.childDirected) line += " \xC2\xB7 for children";  // a middle dot
  return line;
}
}  // namespace

AdOverlay::AdOverlay(World& world, AdService& ads) : world_(world), ads_(ads) {
  // The listener keeps a bare `this`, so the overlay must stay alive while the service can still
  // report a change.
  ads_.setChangeListener([this] { sync(); });
}

// Runs when sync() finds root_ unset. Handles are kept for the parts that change later; the fixed
// badges and titles are not remembered.
void AdOverlay::build() {
  root_ = world_.createIn(kRootName, Realm::Persistent);
  root_.setSize({kWidth, kHeight});
  root_.addComponent<Canvas>()->sortingOrder = kSortingOrder;

  // The centre lies half the strip's height, 56, above the canvas's lower edge, so the strip's own
  // lower edge meets it.
  banner_ = box(world_, root_, "AdBanner", {0, -kHeight / 2 + kBannerHeight / 2},
                {kWidth, kBannerHeight}, formatColour(AdFormat::Banner));
  GameObject badge =
      box(world_, banner_, "AdBannerBadge", {-kWidth / 2 + 44, 26}, {60, 34}, kBadge);
  label(world_, badge, "AdBannerBadgeLabel", {0, 0}, {60, 34}, "Ad", 24, kInk);
  label(world_, banner_, "AdBannerTitle", {24, 18}, {kWidth - 120, 50}, "Test advertisement", 34,
        kWhite);
  bannerLabel_ = label(world_, banner_, "AdBannerLabel", {24, -26}, {kWidth - 120, 34}, "", 22,
                       {1, 1, 1, 0.75f});

  fullScreen_ =
      box(world_, root_, "AdFullScreen", {0, 0}, {kWidth, kHeight}, {0.06f, 0.07f, 0.10f, 0.94f});
  panel_ = box(world_, fullScreen_, "AdPanel", {0, -20}, {620, 900},
               formatColour(AdFormat::Interstitial));
  GameObject adBadge = box(world_, panel_, "AdBadge", {-262, 416}, {72, 40}, kBadge);
  label(world_, adBadge, "AdBadgeLabel", {0, 0}, {72, 40}, "Ad", 28, kInk);
  label(world_, panel_, "AdTitle", {0, 330}, {580, 80}, "Test advertisement", 52, kWhite);
  format_ = label(world_, panel_, "AdFormat", {0, 262}, {580, 60}, "", 40, {1, 1, 1, 0.85f});
  GameObject art = box(world_, panel_, "AdArt", {0, 0}, {520, 420}, {1, 1, 1, 0.16f});
  label(world_, art, "AdArtLabel", {0, 0}, {480, 380},
        "A sample advertisement\nfor testing.\n\nNothing is offered here.", 32, kWhite);
  unit_ = label(world_, panel_, "AdUnit", {0, -300}, {580, 40}, "", 24, {1, 1, 1, 0.75f});
  rating_ = label(world_, panel_, "AdRating", {0, -350}, {580, 40}, "", 24, {1, 1, 1, 0.75f});

  countdown_ = label(world_, fullScreen_, "AdCountdown", {110, 580}, {360, 70}, "", 32, kWhite,
                     HAlign::Right);
  close_ = box(world_, fullScreen_, "AdClose", {296, 580}, {88, 88}, {0.30f, 0.32f, 0.36f, 0.95f});
  label(world_, close_, "AdCloseLabel", {0, 4}, {88, 88}, "\xC3\x97", 64, kWhite);  // "×"
  close_.addComponent<Button>()->addListener([this] { closePressed(); });
}

void AdOverlay::keepOnTop() {
  std::vector<GameObject> roots = world_.roots(Realm::Persistent);
  // Moves the root only when another one is last, so a frame with nothing new leaves the order
  // alone.
  if (!roots.empty() && !(roots.back() == root_)) root_.setSiblingIndex(INT_MAX);
}

void AdOverlay::sync() {
  // Building and switching objects may run hooks that reach the service again.
  if (syncing_) return;
  // Both exits below must clear the flag, or every later sync() would return at once and the
  // overlay would freeze.
  syncing_ = true;
  auto full = ads_.fullScreen();
  auto strip = ads_.banner();
  if (!full && !strip) {
    // The tree is hidden and kept for the next advertisement; before the first build there is
    // nothing to hide.
    if (root_) root_.setActive(false);
    shown_ = {};
    syncing_ = false;
    return;
  }
  if (!root_) build();
  root_.setActive(true);
  keepOnTop();

  banner_.setActive(strip.has_value());
  if (strip) setText(bannerLabel_, strip->unitId);

  fullScreen_.setActive(full.has_value());
  // With only a banner up the handle is empty, so closePressed() has nothing to close.
  shown_ = full ? full->ad : AdHandle{};
  if (full) {
    if (auto* image = panel_.getComponent<Image>()) image->color = formatColour(full->format);
    setText(format_, formatTitle(full->format));
    setText(unit_, full->unitId);
    setText(rating_, ratingLine(ads_.requestConfiguration()));
    // Only a rewarded advertisement that cannot be closed yet shows its seconds. Rounding up turns
    // 4.2 into "5 s", so "0 s" does not appear while time remains.
    bool counting = full->format == AdFormat::Rewarded && !full->closable;
    countdown_.setActive(counting);
    if (counting)
      setText(countdown_,
              "Reward in " + std::to_string(static_cast<int>(std::ceil(full->countdown))) + " s");
    close_.setActive(full->closable);
  }
  syncing_ = false;
}

void AdOverlay::closePressed() {
  if (shown_) ads_.close(shown_);
}

}  // namespace engine
