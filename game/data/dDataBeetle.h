#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataMng.h"
#include "game/data/RecordFields.h"

class ProblemSink;
struct TextTable;

// The data root: both master tables and the player's whole saved progress, stored as one record
// under the key "dDataBeetle". Code creates an empty dDataBeetle only to call MyLoad on it and
// works on the copy it answers; a change is kept by MySave of that whole copy. Copies share
// nothing, so of two copies saved one after the other the second wins.
//
// Loading errors (stored text, master tables) and rule errors on bad data are DataError
// (game/data/DataError.h). Lookups answer nullptr for none; the pointers stay valid while the
// copy lives and its lists are not resized.
class dDataBeetle : public DataMng {
 public:
  // One insect type of the master table "Data/INSEC_MASTER". Apart from Lvl and FLG every field
  // is the cell text as read.
  struct BugInfo {
    int Lvl = 1;
    std::string TYPE_NAME;
    std::string TYPE_NAME_EN;
    std::string INSEC_TYPE;
    std::string IMG;
    std::string RARE;
    bool FLG = false;  // the player has owned an insect of this type
    std::string TYPE_ID;
    std::string MS_SKIL;
    std::string DROP_SKIL;
    std::string DR_R;
    std::string DR_O;
    std::string DR_D;
    std::string DROP_SKIL_RATE;
    std::string GET_BASE_EXP;
    std::string BTL_TYPE;
    std::string BASE_STMN;
    std::string BASE_OFFE;
    std::string BASE_RECV;  // already divided by 10
    std::string ADD_STMN;
    std::string ADD_OFFE;
    std::string ADD_RECV;
    std::string LEVELUP_BASE;
    std::string MAX_LEVEL;
    std::string BUY_COIN;

    RECORD_FIELDS(BugInfo, Lvl, TYPE_NAME, TYPE_NAME_EN, INSEC_TYPE, IMG, RARE, FLG, TYPE_ID,
                  MS_SKIL, DROP_SKIL, DR_R, DR_O, DR_D, DROP_SKIL_RATE, GET_BASE_EXP, BTL_TYPE,
                  BASE_STMN, BASE_OFFE, BASE_RECV, ADD_STMN, ADD_OFFE, ADD_RECV, LEVELUP_BASE,
                  MAX_LEVEL, BUY_COIN)
    bool operator==(const BugInfo&) const = default;
  };

  // One skill of the master table "Data/SKILL".
  struct SkillInfo {
    int SKILL_ID = 0;
    int BTL_TYPE = 0;
    std::string NAME;
    std::string NAME1;
    int INSEC_TYPE = 0;  // 0: any insect kind
    float ATK = 0;
    float UPATK = 0;
    float UPDMG = 0;
    float LFTIME = 0;
    float RFTIME = 0;
    float CARE = 0;
    int RERA1 = 0;  // lowest rarity that can learn it
    int RERA2 = 0;  // highest rarity that can learn it
    std::string IMG;
    std::string DTL;

    RECORD_FIELDS(SkillInfo, SKILL_ID, BTL_TYPE, NAME, NAME1, INSEC_TYPE, ATK, UPATK, UPDMG, LFTIME,
                  RFTIME, CARE, RERA1, RERA2, IMG, DTL)
    bool operator==(const SkillInfo&) const = default;
  };

  // One leaf slot of an owned insect.
  struct LeafInfo {
    bool op = false;  // open: can take a leaf
    int type = 0;     // 0 life, 1 attack
    int kaiho = 8;    // level-ups still needed before it opens

    RECORD_FIELDS(LeafInfo, op, type, kaiho)
    bool operator==(const LeafInfo&) const = default;
  };

  // One owned leaf.
  struct Leaf {
    int lid = 0;
    int type = 0;  // 0 life, anything else attack
    int power = 0;
    int mbIdx = 0;  // idx of the insect it is set into; 0: none
    int mbLeafIndex = 0;

    RECORD_FIELDS(Leaf, lid, type, power, mbIdx, mbLeafIndex)
    bool operator==(const Leaf&) const = default;
  };

  // A breeding pot, or the gift pot.
  struct Tsubo {
    int st = 0;  // 0 locked, 1 open and empty, 2 growing, 3 ready
    int lvl = 1;
    int BTLCOUNT = 0;
    std::string TYPE_ID;
    int INSECT_LVL = 0;

    RECORD_FIELDS(Tsubo, st, lvl, BTLCOUNT, TYPE_ID, INSECT_LVL)
    bool operator==(const Tsubo&) const = default;
  };

  struct LeafPower {
    int life = 0;
    int attack = 0;
  };

  // One owned insect. The stat methods without arguments load the stored record afresh
  // (MyLoad) and use its master row and leaves; the overloads taking a record use that one.
  struct MyBugs {
    int idx = 0;
    int lvl = 1;
    std::string keyIMG;
    int SKILL_ID1 = 0;
    int SKILL_ID2 = 0;  // 0: none
    std::vector<LeafInfo> Leafs;
    int nextLevel = 0;    // experience gathered towards the next level
    int nextLevelBs = 0;  // experience the next level needs
    int bonusStmn = 0;
    int bounsAtck = 0;
    int bounsRecv = 0;
    bool New = true;

    RECORD_FIELDS(MyBugs, idx, lvl, keyIMG, SKILL_ID1, SKILL_ID2, Leafs, nextLevel, nextLevelBs,
                  bonusStmn, bounsAtck, bounsRecv, New)
    bool operator==(const MyBugs&) const = default;

    // Stats by the whole reading of the master numbers (dDataBeetle::ic).
    int LifeBase() const;
    int AtkBase() const;
    int RecvBase() const;
    int LifeLeaf() const;  // leaves in open slots only
    int AtkLeaf() const;
    int Life() const;  // with the creation bonus
    int Attack() const;
    int Recv() const;
    int Life2() const;  // without it
    int Attack2() const;
    int Recv2() const;
    // "★" repeated RARE times; DataError when RARE is not a whole number.
    std::string Hoshi() const;

    int LifeBase(const dDataBeetle& db) const;
    int AtkBase(const dDataBeetle& db) const;
    int RecvBase(const dDataBeetle& db) const;
    int LifeLeaf(const dDataBeetle& db) const;
    int AtkLeaf(const dDataBeetle& db) const;
    int Life(const dDataBeetle& db) const;
    int Attack(const dDataBeetle& db) const;
    int Recv(const dDataBeetle& db) const;
    int Life2(const dDataBeetle& db) const;
    int Attack2(const dDataBeetle& db) const;
    int Recv2(const dDataBeetle& db) const;
    std::string Hoshi(const dDataBeetle& db) const;

    // Points of the leaves of `db` set into this insect: in its open slots only, or in every
    // slot (as a fighter counts them). The first leaf claiming a slot counts.
    LeafPower Leaves(const dDataBeetle& db, bool openSlotsOnly) const;

    // Called after each level gained with the experience that level took and the slot its
    // leaf-slot step lowered (-1: none).
    using LevelGained = std::function<void(int need, int slot)>;
    // Adds the experience of a won battle and gains the levels it pays for; answers how many.
    // Sums stop at the ends of int, whatever the stored numbers. No battle pays more than
    // kMostLevelsAtOnce: a damaged save with a threshold of a point or two and experience near
    // the end of int would otherwise pay millions, each with its own animation; what is left
    // waits in nextLevel for the next battle.
    static constexpr int kMostLevelsAtOnce = 100;
    int GainExp(int exp, const BugInfo& master, const LevelGained& onLevel = {});
    // One level: lvl + 1, the threshold of the new level, one leaf-slot step. Answers the slot
    // the step lowered (-1 when every slot was open already).
    int LevelUp(const BugInfo& master);
    // The first closed slot moves one level-up nearer to opening; -1 when all are open.
    int LeafSlotStep();

    // The master row of keyIMG in `db`; DataError when it has none.
    const BugInfo& MasterRow(const dDataBeetle& db) const;
  };

  int ReviwFlg = 0;
  int teamttl = 0;
  int tutrial = 0;
  std::string nowDate;  // "yyyyMMdd" of the last daily bonus
  std::vector<int> chipLst;
  std::optional<Tsubo> prsTsubo;
  std::vector<int> stageList;
  std::vector<Tsubo> TsuboList;
  int coin = 0;
  std::vector<int> TeamIDs;
  std::vector<MyBugs> myBugs;
  std::vector<BugInfo> Master;
  std::vector<SkillInfo> Skills;
  std::vector<Leaf> Leafs;
  std::vector<int> Kinomis;
  std::string nowdate;  // "yyyyMMddHHmmss" before which the advert coin bonus is not offered
  int battleCount = 0;

  RECORD_FIELDS(dDataBeetle, ReviwFlg, teamttl, tutrial, nowDate, chipLst, prsTsubo, stageList,
                TsuboList, coin, TeamIDs, myBugs, Master, Skills, Leafs, Kinomis, nowdate,
                battleCount)
  bool operator==(const dDataBeetle&) const = default;

  // The copy answered by the last MyLoad. Not stored; no rule reads it.
  static dDataBeetle _LoadGObj;

  // A fresh copy of the stored progress. The first load of a player fills the master tables
  // from the text resources and stores the result; a stored record without skills gets them
  // from the resource too (stored with the next save of the copy).
  dDataBeetle MyLoad() const;
  void MySave() const;

  // Master tables (dDataBeetle_Master.cpp). Each appends the whole resource table or, on a
  // DataError, nothing.
  void DataLoad();
  void SkillDataLoad();
  // Row readers shared with the data checker: `sink` throws or collects; `lines` receives the
  // line of each row answered.
  static std::vector<BugInfo> ReadInsectTable(const TextTable& table, ProblemSink& sink,
                                              std::vector<int>* lines = nullptr);
  static std::vector<SkillInfo> ReadSkillTable(const TextTable& table, ProblemSink& sink);
  // "a/b/kabuto.png" gives "kabuto".
  static std::string ImageKey(std::string_view path);

  BugInfo* BugInf(std::string_view img);
  const BugInfo* BugInf(std::string_view img) const;
  BugInfo* BugInfT(std::string_view typeId);
  const BugInfo* BugInfT(std::string_view typeId) const;
  SkillInfo* GetSkill(int id);
  const SkillInfo* GetSkill(int id) const;
  MyBugs* GetMyBug(int idx);
  const MyBugs* GetMyBug(int idx) const;
  int NewLeafIdx() const;

  // Whole and decimal readings of a master text; 0 for text that is not such a number (a
  // decimal text like "2.5" reads as whole 0). An absent value is the empty text.
  static int ic(std::string_view o);
  static float fc(std::string_view o);

  // Growth rules (dDataBeetle_Growth.cpp); single-precision arithmetic, cut towards zero.
  // S(L) = cut(decimal(base)) + cut(decimal(add) * L)
  static int LevelStat(std::string_view base, std::string_view add, int lvl);
  // T(L): experience level L needs to reach L + 1, R = decimal(rare).
  static int ExpThreshold(std::string_view rare, int lvl);
  // Experience a team insect of level lvl gains from a won battle of that stage level.
  static int BattleExp(int stageLvl, int lvl);
  // Coins for one level bought at level lvl.
  static int LevelPrice(std::string_view rare, int lvl);

  // A skill fits an insect type by fighting style, insect kind and rarity range.
  static bool SkillFits(const SkillInfo& skill, const BugInfo& bug);
  std::vector<const SkillInfo*> FittingSkills(const BugInfo& bug) const;

  // A new insect from a pot or the gift pot: marks its master row met, draws its skills and slot
  // types from the engine's random source, gives its birth bonus and slots, joins myBugs when
  // `join` and stores the record. DataError (and nothing changed) when no master row has the
  // pot's TYPE_ID or no skill fits the type.
  MyBugs NewBug(const Tsubo& pot, bool join);
  // Buys one level of the owned insect `idx`; false (nothing changed) when the coins are short.
  // Stores the record when bought. DataError when no insect or master row matches.
  bool BuyLevel(int idx);
  // The starting team of a new player (three insects, team 1, 2, 3, master rows met). Not stored.
  void AddStarterTeam();

  // Local date stamps of the engine clock: "yyyyMMdd" and "yyyyMMddHHmmss".
  static std::string Today();
  static std::string NowStamp();
};
