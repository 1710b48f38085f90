/*
 * Simulates an advertising network on a clock that only update() moves. Each advertisement sits in
 * a map under its id; load() stamps it with the time its answer is due, and update() turns arrived
 * answers into state changes and queued callbacks. close() and initialize() queue their callbacks
 * in the same place, and update() drains that queue last, so handlers may call back into the
 * service. open_ and banner_ name what is on screen, and the change listener is told when that
 * picture changes.
 */
#include "engine/platform/ad_service.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/settings.h"

namespace engine {

namespace {
// Game time is summed from float frame times; an answer due "at 1 s" must not wait a frame
// longer because thirty frames of 1/30 s add up to a hair under 1.
constexpr double kSlack = 1e-6;

std::string describe(AdFormat format, const std::string& unit) {
  return std::string(adFormatName(format)) + " " + (unit.empty() ? "(no unit)" : unit);
}

bool isFullScreen(AdFormat format) { return format != AdFormat::Banner; }

std::optional<bool> readFlag(const std::string& text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

std::optional<double> readSeconds(const std::string& text) {
  // Empty text must be caught here: strtod would consume nothing and answer 0, and the check below
  // would take that for a valid 0 seconds.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  // The number must fill the whole text, so "1.5s" is refused. The range is a negated test because
  // NaN fails the comparisons and is refused with it.
  if (end != text.c_str() + text.size() || !(value >= 0 && value <= 24 * 3600)) return std::nullopt;
  return value;
}
}  // namespace

std::string_view adFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::AppOpen:
      return "app-open";
  }
  return "advertisement";
}

AdBehaviour AdBehaviour::fromSettings(const Settings& settings) {
  AdBehaviour b;
  auto unreadable = [](const char* key, const std::string& text) {
    log().warning(std::string("settings: ") + key + " \"" + text +
                  "\" is not usable; the default stays");
  };
  // An absent key keeps its default silently; only one that is present but does not parse is
  // logged.
  if (settings.has("adFill")) {
    std::string text = settings.get("adFill");
    if (auto v = readFlag(text))
      b.fill = *v;
    else
      unreadable("adFill", text);
  }
  if (settings.has("adReward")) {
    std::string text = settings.get("adReward");
    if (auto v = readFlag(text))
      b.reward = *v;
    else
      unreadable("adReward", text);
  }
  if (settings.has("adLoadSeconds")) {
    std::string text = settings.get("adLoadSeconds");
    if (auto v = readSeconds(text))
      b.loadSeconds = *v;
    else
      unreadable("adLoadSeconds", text);
  }
  return b;
}

// The pointer survives the adding and erasing of other advertisements, since std::map does not
// move its nodes, but not the erase of this one. The none handle finds nothing because ids start
// at 1.
AdService::Ad* AdService::find(AdHandle ad) {
  auto it = ads_.find(ad.id);
  return it == ads_.end() ? nullptr : &it->second;
}

const AdService::Ad* AdService::find(AdHandle ad) const {
  auto it = ads_.find(ad.id);
  return it == ads_.end() ? nullptr : &it->second;
}

void AdService::notifyChanged() {
  if (changed_) changed_();
}

void AdService::initialize(InitCallback done) {
  due_.push_back([this, done = std::move(done)] {
    if (!initialized_) log().info("ads: initialised");
    initialized_ = true;
    if (done) done();
  });
}

void AdService::setRequestConfiguration(AdRequestConfiguration configuration) {
  configuration_ = std::move(configuration);
  log().info(
      std::string("ads: requests are ") +
      (configuration_.childDirected ? "child-directed" : "not child-directed") +
      ", rated at most " +
      (configuration_.maxContentRating.empty() ? "anything" : configuration_.maxContentRating));
}

AdHandle AdService::create(AdFormat format, std::string_view unitId) {
  AdHandle handle{nextId_++};
  Ad& ad = ads_[handle.id];
  ad.format = format;
  ad.unitId = unitId;
  return handle;
}

void AdService::load(AdHandle handle, LoadCallback done) {
  Ad* ad = find(handle);
  if (!ad) {
    log().warning("ads: load of an advertisement that was destroyed");
    return;
  }
  // An open advertisement is not swapped under the player; a banner on screen reloads in place.
  if (ad->state == State::Showing && isFullScreen(ad->format)) {
    log().warning("ads: " + describe(ad->format, ad->unitId) + " is open and cannot reload");
    return;
  }
  if (ad->state != State::Showing) ad->state = State::Loading;
  // The due time is fixed here, so a later change of loadSeconds leaves this request alone: at
  // clock 2 with loadSeconds 1 the answer is due at 3. Whether it fills is decided on arrival.
  ad->readyAt = now_ + std::max(0.0, behaviour_.loadSeconds);
  ad->loadPending = true;
  // A second load before the first has answered replaces its callback, which then never runs, and
  // restarts the wait.
  ad->loaded = std::move(done);
}

AdHandle AdService::load(AdFormat format, std::string_view unitId, LoadCallback done) {
  AdHandle handle = create(format, unitId);
  load(handle, std::move(done));
  return handle;
}

bool AdService::canShow(AdHandle handle) const {
  const Ad* ad = find(handle);
  if (!ad || ad->state != State::Loaded) return false;
  if (!isFullScreen(ad->format)) return true;
  return now_ < ad->expiresAt && !open_;
}

bool AdService::show(AdHandle handle, RewardCallback onReward) {
  Ad* ad = find(handle);
  auto refuse = [&](const std::string& why) {
    log().info("ads: show refused: " + why);
    return false;
  };
  if (!ad) return refuse("no such advertisement");
  std::string what = describe(ad->format, ad->unitId);
  if (!isFullScreen(ad->format)) {
    if (ad->state == State::Showing) return true;
    if (ad->state != State::Loaded) return refuse(what + " is not loaded");
    ad->state = State::Showing;
    banner_ = handle;
    notifyChanged();
    return true;
  }
  if (ad->state == State::Loaded && now_ >= ad->expiresAt) ad->state = State::Expired;
  if (ad->state == State::Expired) return refuse(what + " has expired");
  if (ad->state != State::Loaded) return refuse(what + " is not loaded");
  if (open_) return refuse(what + ": another advertisement is open");
  ad->state = State::Showing;
  // A closed advertisement can be loaded and shown again under the same handle, so earlier watch
  // time must not count towards the new countdown.
  ad->watched = 0;
  ad->rewarded = std::move(onReward);
  open_ = handle;
  log().info("ads: showing " + what);
  notifyChanged();
  return true;
}

void AdService::onClosed(AdHandle handle, ClosedCallback closed) {
  if (Ad* ad = find(handle)) ad->closed = std::move(closed);
}

void AdService::hide(AdHandle handle) {
  Ad* ad = find(handle);
  if (!ad || isFullScreen(ad->format) || ad->state != State::Showing) return;
  ad->state = State::Loaded;
  if (banner_ == handle) banner_ = {};
  notifyChanged();
}

bool AdService::close(AdHandle handle) {
  Ad* ad = find(handle);
  if (!ad || !(open_ == handle) || ad->state != State::Showing) return false;
  // The slack forgives rounding in the summed frame times: with rewardSeconds 5, a watched time of
  // 4.9999995 already counts as the end.
  bool watchedToEnd = ad->watched + kSlack >= behaviour_.rewardSeconds;
  if (ad->format == AdFormat::Rewarded && !watchedToEnd) return false;
  ad->state = State::Closed;
  open_ = {};
  log().info("ads: closed " + describe(ad->format, ad->unitId));
  if (ad->format == AdFormat::Rewarded && behaviour_.reward && ad->rewarded) {
    // The reward is copied now, so changing the behaviour before delivery does not alter what was
    // earned. It is queued ahead of the closed callback, so the reward handler runs first.
    AdReward reward = behaviour_.rewardItem;
    due_.push_back([this, handle, reward, fn = ad->rewarded] {
      if (find(handle)) fn(handle, reward);
    });
  }
  due_.push_back([this, handle] {
    // The handler is read when the answer is delivered: a reward handler before it may have
    // destroyed the advertisement already.
    if (Ad* closed = find(handle); closed && closed->closed) {
      // The handler runs from a copy because it may destroy the advertisement, which would
      // otherwise free the function while it is still executing.
      ClosedCallback fn = closed->closed;
      fn(handle);
    }
  });
  notifyChanged();
  return true;
}

void AdService::destroy(AdHandle handle) {
  if (!find(handle)) return;
  ads_.erase(handle.id);
  // Handles compare by id, so this works after the erase, but it must be read before they are
  // cleared below. Callbacks still queued for this id find no advertisement and do nothing.
  bool onScreen = open_ == handle || banner_ == handle;
  if (open_ == handle) open_ = {};
  if (banner_ == handle) banner_ = {};
  if (onScreen) notifyChanged();
}

std::optional<AdService::State> AdService::state(AdHandle handle) const {
  const Ad* ad = find(handle);
  if (!ad) return std::nullopt;
  if (ad->state == State::Loaded && isFullScreen(ad->format) && now_ >= ad->expiresAt)
    return State::Expired;
  return ad->state;
}

std::optional<AdService::View> AdService::fullScreen() const {
  const Ad* ad = find(open_);
  if (!ad) return std::nullopt;
  View v{open_, ad->format, ad->unitId, 0, true};
  if (ad->format == AdFormat::Rewarded) {
    v.countdown = std::max(0.0, behaviour_.rewardSeconds - ad->watched);
    v.closable = ad->watched + kSlack >= behaviour_.rewardSeconds;
    // Within the slack a sliver such as 0.0000005 s would remain, so the countdown is set to
    // exactly 0 once closing is allowed.
    if (v.closable) v.countdown = 0;
  }
  return v;
}

std::optional<AdService::View> AdService::banner() const {
  const Ad* ad = find(banner_);
  if (!ad || ad->state != State::Showing) return std::nullopt;
  return View{banner_, ad->format, ad->unitId, 0, false};
}

void AdService::update(double deltaSeconds) {
  now_ += std::max(0.0, deltaSeconds);
  bool changed = false;

  // Load answers that have arrived, earliest first.
  std::vector<std::pair<double, uint64_t>> arrived;
  for (auto& [id, ad] : ads_) {
    if (ad.loadPending && ad.readyAt <= now_ + kSlack) arrived.push_back({ad.readyAt, id});
  }
  // Pairs sort by due time, then by id, so loads due at the same moment answer in the order their
  // advertisements were created.
  std::sort(arrived.begin(), arrived.end());
  for (const auto& [readyAt, id] : arrived) {
    Ad& ad = ads_.at(id);
    AdHandle handle{id};
    std::string error;
    if (ad.unitId.empty())
      error = "Invalid ad unit id.";
    else if (!behaviour_.fill)
      error = "No fill.";
    if (error.empty()) {
      if (ad.state != State::Showing) ad.state = State::Loaded;
      ad.expiresAt = now_ + behaviour_.lifetimeSeconds;
    } else if (ad.state != State::Showing) {
      ad.state = State::Failed;
    }
    log().info("ads: " + describe(ad.format, ad.unitId) +
               (error.empty() ? " loaded" : " failed to load: " + error));
    LoadCallback done = std::move(ad.loaded);
    ad.loaded = nullptr;
    // Cleared before the callback is delivered, so a pending flag seen at delivery can only mean a
    // newer load.
    ad.loadPending = false;
    due_.push_back([this, handle, error, done = std::move(done)] {
      // A handler delivered before this one may have destroyed or reloaded the advertisement;
      // the answer then belongs to nobody.
      const Ad* now = find(handle);
      if (now && !now->loadPending && done) done(handle, error);
    });
  }

  // Expiry of what waits unshown; banners refresh themselves and never expire.
  for (auto& [id, ad] : ads_)
    if (ad.state == State::Loaded && isFullScreen(ad.format) && now_ >= ad.expiresAt)
      ad.state = State::Expired;

  // The countdown of an open rewarded advertisement.
  if (Ad* ad = find(open_); ad && ad->format == AdFormat::Rewarded) {
    // The listener is told on each update that adds watch time, because fullScreen() reports the
    // countdown; once the end is reached, watched stops growing and these notices stop.
    bool before = ad->watched + kSlack >= behaviour_.rewardSeconds;
    if (!before) {
      ad->watched += std::max(0.0, deltaSeconds);
      changed = true;
    }
  }
  if (changed) notifyChanged();

  // Deliver; answers queued by the handlers themselves wait for the next update.
  std::deque<std::function<void()>> batch;
  // Swapping empties due_ first, so handlers can queue more without invalidating the loop's
  // iterators, and one that starts a new load each time cannot keep this loop running forever.
  // Load answers that arrived above are already in this batch.
  batch.swap(due_);
  for (auto& deliver : batch) deliver();
}

}  // namespace engine
