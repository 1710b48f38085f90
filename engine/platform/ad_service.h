#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Settings;

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
std::string_view adFormatName(AdFormat format);

// One advertisement of the service. Ids are never reused, so a handle to a destroyed
// advertisement stays told apart from every later one; 0 is none.
struct AdHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(AdHandle a, AdHandle b) { return a.id == b.id; }
};

// What the game asks of every advertisement it requests (audience and content).
struct AdRequestConfiguration {
  bool childDirected = false;
  std::string maxContentRating;  // "G", "PG", "T", "MA"; empty: no limit
};

struct AdReward {
  int amount = 0;
  std::string type;
};

// How the stand-in network answers. Set from the settings at start-up and by the driver.
struct AdBehaviour {
  bool fill = true;               // loads succeed; when off every load fails with "No fill."
  double loadSeconds = 1;         // game time from a load request to its answer
  bool reward = true;             // watching a rewarded advertisement to its end earns the reward
  double rewardSeconds = 5;       // how long a rewarded advertisement must be watched
  double lifetimeSeconds = 3600;  // a loaded advertisement can be shown this long
  AdReward rewardItem{10, "coins"};

  // "adFill", "adLoadSeconds" and "adReward" of the settings; a key that is absent or
  // unreadable keeps its default (and is logged).
  static AdBehaviour fromSettings(const Settings& settings);
};

// The advertising network as the game sees it: initialise, load an advertisement of a format for
// a unit, ask whether it can be shown, show it, hide a banner, destroy it. Answers (loaded, load
// failed, closed, reward earned) are never delivered inside the call that caused them: they wait
// for update(), which the frame loop calls once a frame on the main thread with the frame's game
// time, so that a headless run on the virtual clock repeats exactly.
//
// This is a stand-in that behaves like a network: a load takes loadSeconds, fails without fill,
// and a loaded advertisement expires after lifetimeSeconds. A shown full-screen advertisement
// stays open until the player closes it (close()); a rewarded one first counts down
// rewardSeconds, and only a close after the countdown, with the reward setting on, earns.
// At most one full-screen advertisement is open at a time; banners are strips beside it.
class AdService {
 public:
  using InitCallback = std::function<void()>;
  // `error` is empty on success.
  using LoadCallback = std::function<void(AdHandle ad, const std::string& error)>;
  using ClosedCallback = std::function<void(AdHandle ad)>;
  using RewardCallback = std::function<void(AdHandle ad, const AdReward& reward)>;

  enum class State { Created, Loading, Loaded, Failed, Showing, Closed, Expired };

  // What is on screen, for the overlay that draws it.
  struct View {
    AdHandle ad;
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    double countdown = 0;  // rewarded: seconds of watching left; 0 once it may be closed
    bool closable = false;
  };

  AdService() = default;
  explicit AdService(AdBehaviour behaviour) : behaviour_(std::move(behaviour)) {}

  // Start-up; `done` runs from the next update.
  void initialize(InitCallback done);
  bool initialized() const { return initialized_; }
  void setRequestConfiguration(AdRequestConfiguration configuration);
  const AdRequestConfiguration& requestConfiguration() const { return configuration_; }

  // An advertisement that is not loaded yet (a banner view before its first load).
  AdHandle create(AdFormat format, std::string_view unitId);
  // Loads (or reloads) `ad`; `done` runs from the update in which the answer arrives.
  void load(AdHandle ad, LoadCallback done);
  // create and load in one; the handle is also passed to `done`.
  AdHandle load(AdFormat format, std::string_view unitId, LoadCallback done);

  // Loaded, not expired, not already showing, and (full screen) nothing else open.
  bool canShow(AdHandle ad) const;
  // Shows `ad`; false (and a logged reason) when it cannot be shown. A full-screen one opens
  // over everything; `onReward` runs when a rewarded one is earned.
  bool show(AdHandle ad, RewardCallback onReward = {});
  void onClosed(AdHandle ad, ClosedCallback closed);
  // Takes a banner off the screen; show() puts it back without a new load.
  void hide(AdHandle ad);
  // The player closes the open full-screen advertisement. Refused (false) for a rewarded one
  // whose countdown is still running, and for anything not open.
  bool close(AdHandle ad);
  // Drops the advertisement with whatever it still had to deliver; an open one leaves the screen.
  void destroy(AdHandle ad);

  std::optional<State> state(AdHandle ad) const;
  std::optional<View> fullScreen() const;
  std::optional<View> banner() const;

  // Advances the service's clock and delivers what is due, in the order it became due.
  void update(double deltaSeconds);

  AdBehaviour& behaviour() { return behaviour_; }
  const AdBehaviour& behaviour() const { return behaviour_; }
  // Runs whenever what fullScreen() or banner() answer may have changed (the overlay listens).
  void setChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }

 private:
  struct Ad {
    AdFormat format;
    std::string unitId;
    State state = State::Created;
    double readyAt = 0;        // Loading: when the answer arrives
    double expiresAt = 0;      // Loaded: when it can no longer be shown
    double watched = 0;        // Showing: seconds on screen
    bool loadPending = false;  // an answer is on its way (readyAt)
    LoadCallback loaded;
    ClosedCallback closed;
    RewardCallback rewarded;
  };
  Ad* find(AdHandle ad);
  const Ad* find(AdHandle ad) const;
  void notifyChanged();

  AdBehaviour behaviour_;
  AdRequestConfiguration configuration_;
  bool initialized_ = false;
  std::deque<InitCallback> initWaiting_;
  std::map<uint64_t, Ad> ads_;
  uint64_t nextId_ = 1;
  // Answers wait here until update() delivers them; each checks on delivery that its
  // advertisement still exists.
  std::deque<std::function<void()>> due_;
  AdHandle open_;    // the open full-screen advertisement
  AdHandle banner_;  // the banner on screen (the last one shown)
  double now_ = 0;
  std::function<void()> changed_;
};

}  // namespace engine
