#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/data/dDataBeetle.h"
#include "game/framework/Base.h"

// The controller of every battle scene "Stage1" ... "Stage11", on the object "Main". The map
// hands over the stage through the statics stageLvl and stageIndex; Start2 dresses the stage,
// places the team and builds the enemy pool (bMain.cpp); the frame loop runs the weather, the
// waves, the boss and the end of the battle (bMain_Loop.cpp); the share panel has its own steps
// (bMain_Share.cpp) and the results theirs (bMain_Results.cpp).
class bMain : public Base {
 public:
  ENGINE_TYPE(bMain)

  // --- set-up (bMain.cpp) ---
  void Start2() override;
  void TeamSet();
  void BtlRead();
  void CocoNatsu(GameObject tree);
  void ttNext(int i);
  void TwitOpen() {}

  // --- battle loop (bMain_Loop.cpp) ---
  void Update2() override;
  void TimeUpdate() override;
  void LateUpdate() override;  // MoveCamera, after every other per-frame work
  void MoveCamera();
  void CamChange();

  // --- share flow (bMain_Share.cpp) ---
  void StTwtClick();                            // "stTwtBtn": capture the screen
  void StTwtCaptured(const std::string& path);  // capture done: show it, freeze the fighters
  void StTwtTweet();                            // "stTwtTweet": share the picture
  void StTwtShareBegun();                       // the share has begun
  void StTwtClose();                            // "stTwtCls": close, a nut when shared

  // --- results (bMain_Results.cpp) ---
  void EndPanelOpen();
  void EndPanelOpen2();
  void BadEndPanel();
  void GoMap();
  // Fills the insect panel `panel` ("newClPanel" + i of "Canvas" / "EndPanel") with the
  // insect's face, name, level, experience bar and leaf slots.
  void CharClick(const std::string& panel, const dDataBeetle::MyBugs& insect);

  // --- fields, in declaration order ---
  engine::ClipRef audPppn, audPeko, audKyurin, audKyurururu;
  std::vector<GameObject> enemys;
  std::vector<GameObject> players;
  std::vector<GameObject> mstPlayers;
  std::vector<GameObject> point;
  GameObject camObj;
  std::vector<int> kinomiLst;
  int leafCount = 0;
  static bool stopFlg;
  static int ttStep;
  bool twiFlg = false;
  static int insType;
  static int btlType;
  static int insRareStart;
  static int insRareEnd;
  static int stageLvl;
  static int stageIndex;
  dDataBeetle db;
  std::vector<dDataBeetle::BugInfo> btlLst;
  std::vector<dDataBeetle::MyBugs> temas;
  bool BossFlg = false;
  float tm = 0;
  float _tm = 0.1f;
  bool DeadEnd = false;
  bool ameFlg = false;
  bool ClearFlg = false;
  std::string nextScene = "map";
  bool bossClear = false;

  // The launch values of the statics (a new run in the same process: tests).
  static void ResetStatics();

  void OnDestroy() override;

  // Most units the camera moves in a second while it follows camObj.
  static constexpr float kCameraSpeed = 30;

  template <class B>
  static void Bind(B& b) {
    b.inherits(Base::kTypeName)
        .field("audPppn", &bMain::audPppn)
        .field("audPeko", &bMain::audPeko)
        .field("audKyurin", &bMain::audKyurin)
        .field("audKyurururu", &bMain::audKyurururu)
        .field("enemys", &bMain::enemys)
        .field("players", &bMain::players)
        .field("mstPlayers", &bMain::mstPlayers)
        .field("point", &bMain::point)
        .field("camObj", &bMain::camObj)
        .field("kinomiLst", &bMain::kinomiLst)
        .field("leafCount", &bMain::leafCount)
        .staticField("stopFlg", &bMain::stopFlg)
        .staticField("ttStep", &bMain::ttStep)
        .field("twiFlg", &bMain::twiFlg)
        .staticField("insType", &bMain::insType)
        .staticField("btlType", &bMain::btlType)
        .staticField("insRareStart", &bMain::insRareStart)
        .staticField("insRareEnd", &bMain::insRareEnd)
        .staticField("stageLvl", &bMain::stageLvl)
        .staticField("stageIndex", &bMain::stageIndex)
        .field("db", &bMain::db)
        .field("btlLst", &bMain::btlLst)
        .field("temas", &bMain::temas)
        .field("BossFlg", &bMain::BossFlg)
        .field("tm", &bMain::tm)
        .field("_tm", &bMain::_tm)
        .field("DeadEnd", &bMain::DeadEnd)
        .field("ameFlg", &bMain::ameFlg)
        .field("ClearFlg", &bMain::ClearFlg)
        .field("nextScene", &bMain::nextScene)
        .field("bossClear", &bMain::bossClear)
        .method("TeamSet", &bMain::TeamSet)
        .method("BtlRead", &bMain::BtlRead)
        .method("CocoNatsu", &bMain::CocoNatsu)
        .method("ttNext", &bMain::ttNext)
        .method("TwitOpen", &bMain::TwitOpen)
        .method("MoveCamera", &bMain::MoveCamera)
        .method("CamChange", &bMain::CamChange)
        .method("StTwtClick", &bMain::StTwtClick)
        .method("StTwtCaptured", &bMain::StTwtCaptured)
        .method("StTwtTweet", &bMain::StTwtTweet)
        .method("StTwtShareBegun", &bMain::StTwtShareBegun)
        .method("StTwtClose", &bMain::StTwtClose)
        .method("EndPanelOpen", &bMain::EndPanelOpen)
        .method("EndPanelOpen2", &bMain::EndPanelOpen2)
        .method("BadEndPanel", &bMain::BadEndPanel)
        .method("GoMap", &bMain::GoMap)
        .method("CharClick", &bMain::CharClick);
  }

 private:
  // --- set-up ---
  void ApplyStage();
  void PlaceAtPoints(const char* templatePath);
  void WireWazaButtons(int n, GameObject fighter);
  void ShareSetUp();
  // A copy of the template at `path`, or none (logged) when the scene's assets lack it.
  GameObject CopyIfThere(const std::string& path, GameObject parent = {});
  // Runs `click` when the object's button is pressed: through its _Button relay when it has one,
  // else as a listener of its engine button.
  static void OnClickOf(GameObject button, std::function<void()> click);
  // The object named `name` in `root`'s subtree, `root` included (templates nest their buttons
  // as they like); none when absent.
  static GameObject FindInTree(GameObject root, const std::string& name);

  // --- loop ---
  void WeatherTick();
  Vec3 WeatherPoint();
  GameObject WeatherDrop(const std::string& templatePath);
  void ReleaseWave(GameObject spawn);
  void RandomWave(Vec3 at);
  void FixedWave(Vec3 at);
  void BossWave();
  void FinalBossWave();
  // A new enemy under "CharList" at `at`, in `enemys`; none when its template is missing.
  GameObject SpawnEnemy(Vec3 at);

  // --- share ---
  void ShowPreview(const std::string& path);
  void DropNut(int kind, Vec3 at);

  // --- results ---
  // The experience of one team insect, paid now; its level-ups play on the panel afterwards.
  void PayExp(GameObject panel, dDataBeetle::MyBugs& insect);
  void PresentPot();
  // The picked-up leaves become owned leaves, listed under the panel's "gtitems" (`total`
  // items in all); the nuts are listed by kind, item numbers counting on from `first`.
  void PayLeaves(GameObject items, int total);
  void ListNuts(GameObject items, int first, int total);
  // Area chip of an area's fifth stage won for the first time; sets nextScene.
  void AwardChip();
  // Asks the rewarded advertisement for `grant`; nothing happens when none is ready.
  void AskReward(std::function<void()> grant);
  void PlayClip(const engine::ClipRef& clip);

  GameObject social_;
  bool weatherLineMissing_ = false;  // said once
  int previewImage_ = -1;            // the sprite library's picture of the last capture
  // Each result pays once, however often its panel is asked for.
  bool expPaid_ = false;
  bool rewardsPaid_ = false;
  bool rewardGranted_ = false;
};
