#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/component.h"
#include "engine/platform/ad_service.h"

// The rewarded advertisement. A requester checks adStart of the live controller (_RewordControl),
// sets _RewardCallback to its grant and calls RewardStart; the grant runs only when the service
// reports the reward earned (the advertisement watched to its end), and the next advertisement is
// loaded at once.
class RewordControl : public engine::Behaviour {
 public:
  ENGINE_TYPE(RewordControl)

  // What the current requester grants: a call with no arguments. Game code sets it to its own
  // function; a scene file or the driver binds a registered method of a component instead, and
  // `binding` then says which ({"path", "component", "method"}).
  struct RewardCallback {
    RewardCallback() = default;
    // Any callable with no arguments, as a delegate is assigned.
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&> &&
                                                !std::is_same_v<std::decay_t<F>, RewardCallback>>>
    RewardCallback(F fn) : call(std::move(fn)) {}  // NOLINT: implicit on purpose
    explicit operator bool() const { return static_cast<bool>(call); }
    void operator()() const { call(); }

    std::function<void()> call;
    std::string binding;  // JSON of the bound method, empty for game code's own
  };

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LoadAd();
  void RewardStart();
  void ShowAd();

  static std::string adUnitId;  // settings "adUnitRewarded"
  static engine::Ref<RewordControl> _RewordControl;
  RewardCallback _RewardCallback;
  engine::AdHandle _rewardedAd;
  bool adStart = true;

  // A new run in the same process (tests).
  static void ResetStatics();

  template <class B>
  static void Bind(B& b) {
    b.staticField("adUnitId", &RewordControl::adUnitId)
        .staticField("_RewordControl", &RewordControl::_RewordControl)
        .field("_RewardCallback", &RewordControl::_RewardCallback)
        .field("_rewardedAd", &RewordControl::_rewardedAd)
        .field("adStart", &RewordControl::adStart)
        .method("LoadAd", &RewordControl::LoadAd)
        .method("RewardStart", &RewordControl::RewardStart)
        .method("ShowAd", &RewordControl::ShowAd);
  }

 private:
  void RewardEarned(const engine::AdReward& reward);
};
