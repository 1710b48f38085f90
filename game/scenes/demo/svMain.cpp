/*
 * Tries the outside services from buttons and reports what came of each. Start2 has to run first,
 * since it finds the five labels and makes the share and promotion controllers that the later
 * calls go through. A click asks a controller for something and leaves its outcome in plain
 * fields; Update2 then rebuilds the status texts from those fields and from what the services
 * report at that moment. Callbacks given to the controllers hold an engine::Ref to this scene and
 * test it before writing, so an answer that finds no scene is dropped.
 */
#include "game/scenes/demo/svMain.h"

#include <optional>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/ad_service.h"
#include "engine/platform/notification_service.h"
#include "engine/platform/share_sheet.h"
#include "game/services/AppOpenControl.h"
#include "game/services/InterstitialControl.h"
#include "game/services/RewordControl.h"
#include "game/services/ShareController.h"
#include "game/services/VidzControl.h"
#include "game/services/VorlBannerControl.h"
#include "game/services/_Notifications.h"

namespace {

// The holder that _MobileAdsInitialize places for the full-screen controllers.
constexpr const char* kStageHolder = "VidzStageObj(Clone)";

// An advertisement's state as a player would put it. A loaded banner that is not on screen has
// been hidden.
std::string stateWord(const engine::AdService* ads, engine::AdHandle ad, bool banner = false) {
  // A null service, an empty handle and a handle the service has no state for all end as nullopt,
  // so callers can pass a default AdHandle when a controller is absent and still get "not loaded".
  std::optional<engine::AdService::State> state = ads && ad ? ads->state(ad) : std::nullopt;
  if (!state) return "not loaded";
  switch (*state) {
    case engine::AdService::State::Created:
      return "not loaded";
    case engine::AdService::State::Loading:
      return "loading";
    case engine::AdService::State::Loaded:
      return banner ? "hidden" : "ready";
    case engine::AdService::State::Failed:
      return "failed";
    case engine::AdService::State::Showing:
      return "on screen";
    case engine::AdService::State::Closed:
      return "closed";
    case engine::AdService::State::Expired:
      return "expired";
  }
  return "not loaded";
}

// Looked up by name on each call and not cached, so the holder may appear or go between frames.
// Null when either the holder or its component is missing.
AppOpenControl* appOpen(engine::World& world) {
  GameObject holder = world.find(kStageHolder);
  return holder ? holder.getComponent<AppOpenControl>() : nullptr;
}

// Only a changed text is handed over, so a label is not laid out again every frame.
void setLabel(GameObject g, const std::string& text) {
  // An empty object and an object without a Text both give null here, so a label missing from the
  // scene is skipped quietly.
  auto* label = g ? g.getComponent<engine::Text>() : nullptr;
  if (label && label->text != text) label->text = text;
}

// The flags are tested in order, so `txt` counts only once an answer is in: true, false gives
// "waiting…", and true, true with "ok" gives answered "ok".
std::string reply(bool sent, bool answered, const std::string& txt) {
  if (!sent) return "not sent";
  if (!answered) return "waiting…";
  return txt.empty() ? "answered with an empty reply" : "answered \"" + txt + "\"";
}

}  // namespace

void svMain::Start2() {
  adsLabel_ = GO({"Canvas", "AdsStatus"});
  shareLabel_ = GO({"Canvas", "ShareStatus"});
  reminderLabel_ = GO({"Canvas", "ReminderStatus"});
  reportLabel_ = GO({"Canvas", "ReportStatus"});
  promoLabel_ = GO({"Canvas", "PromoStatus"});

  // The share controller is made from its template, as the game's scenes make theirs, and keeps
  // the name they look it up by.
  GameObject social = Copy("MyTwet/Social");
  social.setName("Social");
  // Held as a Ref and not a raw pointer, so the share buttons can test it on each click and do
  // nothing when it is empty.
  social_ = engine::Ref<ShareController>(social.getComponent<ShareController>());

  // The template's own size is for a full card; here it shares the column with its status line.
  GameObject slot = GO({"Canvas", "PromoSlot"});
  GameObject banner = Copy("Prefab/VorlBanner", bsCanvas);
  banner.setName("VorlBanner");
  // Local values are copied, so the banner lands on the slot only while the parents of both share
  // the same space. Moving or scaling PromoSlot in the scene moves or scales the banner with it.
  banner.setLocalPosition(slot.localPosition());
  banner.setLocalScale(slot.localScale());
  promo_ = engine::Ref<VorlBannerControl>(banner.getComponent<VorlBannerControl>());
}

// Polled each frame, so a change that no click caused, such as an advertisement going from loading
// to ready, still reaches the page.
void svMain::Update2() {
  setLabel(adsLabel_, adsStatus());
  setLabel(shareLabel_, shareStatus());
  setLabel(reminderLabel_, reminderStatus());
  setLabel(reportLabel_, reportStatus());
  setLabel(promoLabel_, promoStatus());
}

// --- advertising ---

void svMain::BannerClick() {
  VidzControl* banner = VidzControl::_VidzControl.get();
  engine::AdService* ads = services().ads;
  if (!banner || !ads || !banner->_bannerView) {
    lastAd = "no banner to show or hide";
    return;
  }
  // The toggle follows the service's own state and not a remembered flag: Showing hides the
  // banner, while every other state, loading and failed included, asks for it to be shown.
  if (ads->state(banner->_bannerView) == engine::AdService::State::Showing) {
    banner->HideBanner();
    lastAd = "hid the banner";
  } else {
    banner->ShowBanner();
    // The outcome is read back from the service straight after the request, so a banner that is
    // not up by then is reported as not loaded.
    lastAd = ads->banner() ? "showed the banner" : "the banner was not loaded";
  }
}

void svMain::InterstitialClick() {
  InterstitialControl* interstitial = InterstitialControl::_InterstitialControl.get();
  if (!interstitial) {
    lastAd = "no interstitial controller";
    return;
  }
  // The holder outlives scenes and keeps the scene its last Open2 was given; closing this one
  // must not carry the player there.
  interstitial->NextScene.clear();
  lastAd = interstitial->ShowAd() ? "showed the interstitial" : "the interstitial was not ready";
}

void svMain::RewardedClick() {
  RewordControl* reward = RewordControl::_RewordControl.get();
  // Tested before the callback is set, so a click with nothing on offer leaves the controller as
  // it was.
  if (!reward || !reward->adStart) {
    lastAd = "no rewarded advertisement on offer";
    return;
  }
  engine::Ref<svMain> self(this);
  // Set before RewardStart, so a grant made during that call is counted too. `grants` counts runs
  // of this callback, not clicks.
  reward->_RewardCallback = [self] {
    if (svMain* scene = self.get()) ++scene->grants;
  };
  reward->RewardStart();
  lastAd = fullScreenOutcome("rewarded");
}

void svMain::AppOpenClick() {
  AppOpenControl* control = appOpen(world());
  if (!control) {
    lastAd = "no app-open controller";
    return;
  }
  control->ShowAd();
  lastAd = fullScreenOutcome("app-open");
}

// Call this directly after the request: it looks at whether the service has a full-screen
// advertisement open right now, and `kind` only fills in the wording.
std::string svMain::fullScreenOutcome(const char* kind) const {
  engine::AdService* ads = services().ads;
  bool open = ads && ads->fullScreen().has_value();
  return open ? "showed the " + std::string(kind) + " advertisement"
              : "the " + std::string(kind) + " advertisement was not ready";
}

std::string svMain::adsStatus() const {
  engine::AdService* ads = services().ads;
  if (!ads) return "This engine has no advertising service.";
  const VidzControl* banner = VidzControl::_VidzControl.get();
  const InterstitialControl* interstitial = InterstitialControl::_InterstitialControl.get();
  const RewordControl* reward = RewordControl::_RewordControl.get();
  const AppOpenControl* open = appOpen(world());
  // A missing controller passes an empty handle and reads "not loaded". Only the banner passes
  // true, which turns Loaded into "hidden"; the other three read "ready" in that state.
  std::string text =
      "Banner: " + stateWord(ads, banner ? banner->_bannerView : engine::AdHandle{}, true) +
      "   Interstitial: " +
      stateWord(ads, interstitial ? interstitial->_interstitialAd : engine::AdHandle{}) +
      "\nRewarded: " + stateWord(ads, reward ? reward->_rewardedAd : engine::AdHandle{}) +
      "   App-open: " + stateWord(ads, open ? open->_appOpenAd : engine::AdHandle{}) +
      "\nRewards granted: " + std::to_string(grants);
  // Left out until an advertising button has been pressed.
  if (!lastAd.empty()) text += "\nLast: " + lastAd;
  return text;
}

// --- sharing ---

void svMain::CaptureClick() {
  ShareController* social = social_.get();
  if (!social) return;
  // The count goes up and the old path is cleared before the capture starts, so a path seen
  // afterwards cannot be left over from the previous press.
  ++captures;
  capturePath.clear();
  engine::Ref<svMain> self(this);
  social->_wcSCCallBack = [self](const std::string& path) {
    if (svMain* scene = self.get()) scene->capturePath = path;
  };
  social->CaptureStart();
}

void svMain::ShareClick() {
  ShareController* social = social_.get();
  if (!social) return;
  engine::Ref<svMain> self(this);
  // The share is counted when the controller calls back, not when the button is pressed, and the
  // callback has to be in place before ShareStart.
  social->_wcSC2CallBack = [self] {
    if (svMain* scene = self.get()) ++scene->shares;
  };
  social->ShareStart();
}

std::string svMain::shareStatus() const {
  std::string text;
  // `captures` tells a page where nothing was pressed from one whose capture gave no path, since
  // `capturePath` is empty in both.
  if (captures == 0)
    text = "No capture yet.";
  else if (capturePath.empty())
    text = "The capture was not written (see the log).";
  else
    text = "Saved " + capturePath;
  text += "\nShares started: " + std::to_string(shares);
  // The last entry of the share sheet is the latest share; with no sheet or no entries the line
  // ends at the count.
  const engine::ShareSheet* sheet = services().share;
  if (sheet && !sheet->items().empty())
    text += sheet->items().back().image.empty() ? ", the last without a picture"
                                                : ", the last with the capture";
  return text;
}

// --- the daily reminder ---

void svMain::ScheduleClick() {
  ++reminders;
  // The map's own sequence, so exactly one reminder is pending, a day from now.
  _Notifications::AllClear();
  // The channel id has to be the same string that AddSchedule is given below.
  _Notifications::RegisterChannel("channelId", "marrowfen", "marrowfen");
  _Notifications::AddSchedule(
      Msg("TTL", "Marrowfen"),
      Msg("TTLSUB", "Today's nuts have arrived. Come and see your insects!"), 1, 86400,
      "channelId");
}

std::string svMain::reminderStatus() const {
  const engine::NotificationService* service = services().notifications;
  if (!service) return "This engine has no notification service.";
  std::vector<engine::Notification> pending = service->pending();
  std::string text;
  if (pending.empty()) text = "No reminder pending.";
  for (size_t i = 0; i < pending.size(); ++i) {
    if (i > 0) text += "\n";
    // At most two reminders are listed. With five pending, the first two are printed, then i = 2
    // adds "and 3 more" and ends the loop; with exactly two the loop ends before getting here.
    if (i == 2) {
      text += "and " + std::to_string(pending.size() - 2) + " more";
      break;
    }
    std::string when = pending[i].fireAt;
    // Turns a time such as YYYY-MM-DDThh:mm into one with a space between date and time. The size
    // test keeps index 10 in range, and text of another shape is shown unchanged.
    if (when.size() > 10 && when[10] == 'T') when[10] = ' ';
    text += "Pending: \"" + pending[i].title + "\" due " + when;
  }
  // The shown count appears only with no reminder or one pending; a longer list takes its place.
  if (size_t shown = service->shown().size(); shown > 0 && pending.size() < 2)
    text += "\nShown so far: " + std::to_string(shown);
  return text;
}

// --- reports ---

void svMain::ReportClick() {
  // The old answer is cleared before sending, so a second press puts the status back to "waiting…"
  // until a reply arrives.
  reportSent = true;
  reportAnswered = false;
  reportReply.clear();
  engine::Ref<svMain> self(this);
  _AdmwcCallBack = [self](const std::string& txt) {
    if (svMain* scene = self.get()) {
      scene->reportReply = txt;
      scene->reportAnswered = true;
    }
  };
  AdmSend();
}

void svMain::ScoreClick() {
  scoreSent = true;
  scoreAnswered = false;
  scoreReply.clear();
  engine::Ref<svMain> self(this);
  // The score report has its own callback and flags, so it can wait for its answer while the
  // advertising report waits for another.
  _wcCallBack = [self](const std::string& txt) {
    if (svMain* scene = self.get()) {
      scene->scoreReply = txt;
      scene->scoreAnswered = true;
    }
  };
  RankSend("demo", "player & friend", 1234, "demo");
}

std::string svMain::reportStatus() const {
  return "Advertising report: " + reply(reportSent, reportAnswered, reportReply) +
         "\nScore report: " + reply(scoreSent, scoreAnswered, scoreReply);
}

// --- the promotion banner ---

std::string svMain::promoStatus() const {
  const VorlBannerControl* banner = promo_.get();
  if (!banner) return "No promotion banner.";
  // A chosen entry comes first. An entry without a "title" key is shown as an empty pair of
  // quotes.
  if (banner->bnt) {
    auto title = banner->bnt->find("title");
    return "Showing \"" + (title != banner->bnt->end() ? title->second : std::string()) + "\"";
  }
  // The list is static and is read through the class, so it can have entries while this banner has
  // not yet chosen one.
  size_t count = VorlBannerControl::bnList.count();
  if (count > 0) return "A list of " + std::to_string(count) + " arrived.";
  return "No list has arrived: the banner hosts of the settings have not answered.";
}
