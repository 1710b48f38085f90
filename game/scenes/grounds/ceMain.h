#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/data/dDataBeetle.h"
#include "game/framework/AnyValue.h"
#include "game/framework/Base.h"
#include "game/services/SharePanel.h"

namespace engine {
class Random;
}

// The collection grounds "CharMori": four breeding pots ("saisyu1".."saisyu4") that are unlocked
// with coins, fed in the pot-feeding scene, incubate for three battles and hatch when tapped; the
// present spot "tabims" where a paid draw or a battle gift waits to be taken; the player's
// insects wandering about; the share panel and its reward; the links to the store and the tent.
// It sits on the object "Main", where the new-insect objects find it.
class ceMain : public Base {
 public:
  ENGINE_TYPE(ceMain)
  void Start2() override;
  void Update2() override {}
  void TimeUpdate() override;

  void SyusyuClick(const AnyValue& obj);
  void SyusyuOpenSt();
  void KaiPanelClose();
  void SuguAtsumaru();
  void GachaStart();
  void GachaClose();
  // The new insect of a pot (`bl`: it joins the collection now) or of the present (`bl` false:
  // it joins when tapped), shown at "maintree"; none when its type or skills are missing.
  GameObject NewCharAdd(const dDataBeetle::Tsubo& tsubo, bool bl);
  GameObject NewCharAdd(const dDataBeetle::Tsubo& tsubo) { return NewCharAdd(tsubo, true); }
  void PanelClose();
  void TeamPanel();
  void TwitterOpen();
  void TwitterStart();
  void TwitterClose();
  void ItemGet(int kinm);
  void CoinCc();

  // --- the rules, apart from the scene ---
  static constexpr int kHurryPrice = 3000;
  static constexpr int kGachaPrice = 3000;
  // Coins to unlock the next pot: dearer as fewer stay locked (5,000, 10,000, then 30,000).
  static int KaihoPrice(const std::vector<dDataBeetle::Tsubo>& pots);
  // The draw's entries: rows of rarity 4 and up in table order, those below 7 entered twice.
  static std::vector<const dDataBeetle::BugInfo*> GachaCandidates(const dDataBeetle& db);
  // The level of a drawn present with `stages` entries in stageList: n/2 to n-1, 0 for none.
  static int GachaLevel(int stages, engine::Random& random);
  // The share reward for a draw of 0 to 7: -1 (coins) for 0, else the nut of that kind.
  static int ShareReward(int draw) { return SharePanel::Reward(draw); }
  // The sprite of the kind mark above a ready pot, or empty to keep the beetle's.
  static std::string KindIcon(const std::string& insecType);

  int selTsuboIndx = 0;
  bool twiFlg = false;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("selTsuboIndx", &ceMain::selTsuboIndx)
        .field("twiFlg", &ceMain::twiFlg)
        .method("SyusyuClick", &ceMain::SyusyuClick)
        .method("SyusyuOpenSt", &ceMain::SyusyuOpenSt)
        .method("KaiPanelClose", &ceMain::KaiPanelClose)
        .method("SuguAtsumaru", &ceMain::SuguAtsumaru)
        .method("GachaStart", &ceMain::GachaStart)
        .method("GachaClose", &ceMain::GachaClose)
        .method("NewCharAdd", static_cast<GameObject (ceMain::*)(const dDataBeetle::Tsubo&, bool)>(
                                  &ceMain::NewCharAdd))
        .method("PanelClose", &ceMain::PanelClose)
        .method("TeamPanel", &ceMain::TeamPanel)
        .method("TwitterOpen", &ceMain::TwitterOpen)
        .method("TwitterStart", &ceMain::TwitterStart)
        .method("TwitterClose", &ceMain::TwitterClose)
        .method("ItemGet", &ceMain::ItemGet)
        .method("TimeUpdate", &ceMain::TimeUpdate)
        .method("CoinCc", &ceMain::CoinCc)
        .staticMethod("KaihoPrice", &ceMain::KaihoPrice)
        .staticMethod("ShareReward", &ceMain::ShareReward)
        .staticMethod("KindIcon", &ceMain::KindIcon);
  }

  // Where the camera stood when the scene started: the new-insect panel moves it, closing
  // the panel brings it back.
  Vec3 cameraHome;

 private:
  void Wanderers(const dDataBeetle& db);
  void DressPot(int i, const dDataBeetle::Tsubo& pot, const dDataBeetle& db);
  // The tag under every locked pot: what the next unlock costs.
  void PriceTags(const std::vector<dDataBeetle::Tsubo>& pots);
  void WireButtons();
  void Tutorial(dDataBeetle& db);
  void StoreBadge();
  void OpenGacha();
  void ShowPresent();
  // NewCharAdd on a copy the caller already changed, stored with the insect.
  GameObject Hatch(dDataBeetle& db, const dDataBeetle::Tsubo& tsubo, bool bl);
  // Thirty coins bursting from the controller's object.
  std::vector<GameObject> CoinBurst();
  void Play(const engine::ClipRef& clip);
  bool GoScene(const std::string& name);
  void Buttons(bool on) { Active4T("btn", on); }

  SharePanel share_{*this, twiFlg, {{"Canvas", "TweetPanel"}, "capt", "grounds"}};
};
