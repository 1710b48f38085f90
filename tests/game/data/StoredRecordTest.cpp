/*
 * Checks how a whole dDataBeetle is saved to and loaded from the preferences store, where it sits
 * under one key as Base64 of an XML document. MySave writes that text and DataMng::Load reads it
 * back, while MyLoad also fills in tables from the resources when the stored record lacks them.
 * Stored data that cannot be read must raise a DataError and stay unchanged, so several tests
 * compare the store before and after. The later fixture replaces the usual store with a SQLite
 * file written by hand, and its tests must point the context back to the usual store before their
 * own one is destroyed.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "game/data/Base64.h"
#include "game/data/DataError.h"
#include "tests/game/data/DataTestSupport.h"

using fixture::InsectRow;
using fixture::SkillRow;

namespace {

using Tsubo = dDataBeetle::Tsubo;

// A record with one of everything except the master table.
dDataBeetle SmallRecord() {
  dDataBeetle db;
  db.ReviwFlg = 1;
  db.tutrial = 2;
  db.nowDate = "20261223";
  db.chipLst = {1, 0};
  // The values follow the order st, lvl, BTLCOUNT, TYPE_ID, INSECT_LVL, as the XML below shows.
  // Reordering the fields of Tsubo would silently shift the numbers.
  db.prsTsubo = Tsubo{0, 1, 0, "T9", 6};
  db.stageList = {1};
  db.TsuboList = {Tsubo{1, 2, 3, "T1", 4}};
  db.coin = 1234;
  db.TeamIDs = {1, 0, 0};
  dDataBeetle::MyBugs bug;
  // SKILL_ID2, nextLevelBs and New are left unset here, so the expected XML also pins their start
  // values 0, 0 and true.
  bug.idx = 1;
  bug.lvl = 4;
  bug.keyIMG = "btl42";
  bug.SKILL_ID1 = 1;
  bug.Leafs = {dDataBeetle::LeafInfo{true, 0, 8}};
  bug.nextLevel = 10;
  bug.bonusStmn = 5;
  bug.bounsAtck = 6;
  bug.bounsRecv = 7;
  db.myBugs = {bug};
  dDataBeetle::SkillInfo skill;
  skill.SKILL_ID = 3;
  skill.BTL_TYPE = 1;
  // Holds characters that XML must escape; NAME1 covers text outside ASCII, which is written as it
  // is.
  skill.NAME = "a<b&c";
  skill.NAME1 = "突進";
  skill.ATK = 1.5f;
  // 0.1f has no exact binary form, so this pins the short output "0.1" instead of a longer run of
  // digits.
  skill.LFTIME = 0.1f;
  skill.RERA1 = 1;
  skill.RERA2 = 9;
  db.Skills = {skill};
  db.Leafs = {dDataBeetle::Leaf{1, 1, 30, 1, 0}};
  db.Kinomis = {7, 8};
  db.battleCount = 3;
  return db;
}

// Compared byte for byte with the decoded text, so element order, the two-space indent, the space
// in "<Master />" and the final newline all count. Adding or moving a stored field means changing
// SmallRecord's output here as well.
const char* kSmallRecordXml = R"(<?xml version="1.0"?>
<dDataBeetle>
  <ReviwFlg>1</ReviwFlg>
  <teamttl>0</teamttl>
  <tutrial>2</tutrial>
  <nowDate>20261223</nowDate>
  <chipLst>
    <int>1</int>
    <int>0</int>
  </chipLst>
  <prsTsubo>
    <st>0</st>
    <lvl>1</lvl>
    <BTLCOUNT>0</BTLCOUNT>
    <TYPE_ID>T9</TYPE_ID>
    <INSECT_LVL>6</INSECT_LVL>
  </prsTsubo>
  <stageList>
    <int>1</int>
  </stageList>
  <TsuboList>
    <Tsubo>
      <st>1</st>
      <lvl>2</lvl>
      <BTLCOUNT>3</BTLCOUNT>
      <TYPE_ID>T1</TYPE_ID>
      <INSECT_LVL>4</INSECT_LVL>
    </Tsubo>
  </TsuboList>
  <coin>1234</coin>
  <TeamIDs>
    <int>1</int>
    <int>0</int>
    <int>0</int>
  </TeamIDs>
  <myBugs>
    <MyBugs>
      <idx>1</idx>
      <lvl>4</lvl>
      <keyIMG>btl42</keyIMG>
      <SKILL_ID1>1</SKILL_ID1>
      <SKILL_ID2>0</SKILL_ID2>
      <Leafs>
        <LeafInfo>
          <op>true</op>
          <type>0</type>
          <kaiho>8</kaiho>
        </LeafInfo>
      </Leafs>
      <nextLevel>10</nextLevel>
      <nextLevelBs>0</nextLevelBs>
      <bonusStmn>5</bonusStmn>
      <bounsAtck>6</bounsAtck>
      <bounsRecv>7</bounsRecv>
      <New>true</New>
    </MyBugs>
  </myBugs>
  <Master />
  <Skills>
    <SkillInfo>
      <SKILL_ID>3</SKILL_ID>
      <BTL_TYPE>1</BTL_TYPE>
      <NAME>a&lt;b&amp;c</NAME>
      <NAME1>突進</NAME1>
      <INSEC_TYPE>0</INSEC_TYPE>
      <ATK>1.5</ATK>
      <UPATK>0</UPATK>
      <UPDMG>0</UPDMG>
      <LFTIME>0.1</LFTIME>
      <RFTIME>0</RFTIME>
      <CARE>0</CARE>
      <RERA1>1</RERA1>
      <RERA2>9</RERA2>
      <IMG />
      <DTL />
    </SkillInfo>
  </Skills>
  <Leafs>
    <Leaf>
      <lid>1</lid>
      <type>1</type>
      <power>30</power>
      <mbIdx>1</mbIdx>
      <mbLeafIndex>0</mbLeafIndex>
    </Leaf>
  </Leafs>
  <Kinomis>
    <int>7</int>
    <int>8</int>
  </Kinomis>
  <nowdate />
  <battleCount>3</battleCount>
</dDataBeetle>
)";

// Keeps document order and repeats, so a list of two rows yields the same name twice. A node that
// was not found has no children and gives an empty list.
std::vector<std::string> ChildNames(pugi::xml_node node) {
  std::vector<std::string> names;
  for (pugi::xml_node child : node.children()) names.emplace_back(child.name());
  return names;
}

class StoredRecordTest : public DataTest {
 protected:
  // Two insect rows and one skill row; the sizes 2 and 1 expected by the tests come from here.
  void WriteTables() {
    WriteResource("Data/INSEC_MASTER.txt", std::string(fixture::kInsectHeader) + "\n" +
                                               InsectRow("btl42") + "\n" + InsectRow("kwg29") +
                                               "\n");
    WriteResource("Data/SKILL.txt",
                  std::string(fixture::kSkillHeader) + "\n" + SkillRow(1, 1, 0, 1, 9) + "\n");
  }
  // Puts XML in the store without going through the record writer, so a test can supply layouts
  // the writer does not produce.
  void StoreXml(const std::string& xml) { prefs_->setString("dDataBeetle", Base64::Encode(xml)); }
};

TEST_F(StoredRecordTest, StoredFormIsBase64OfTheRecordXml) {
  dDataBeetle db = SmallRecord();
  std::string text = DataMng::LoadAsString(db);
  EXPECT_EQ(Base64::Decode(text), kSmallRecordXml);
  EXPECT_FALSE(prefs_->hasKey("dDataBeetle"));  // LoadAsString stores nothing
  db.MySave();
  EXPECT_EQ(Stored(), text);
  EXPECT_EQ(DataMng::Load<dDataBeetle>(), db);
}

// The texts cover what XML handling tends to alter: outer spaces, line ends, markup characters. An
// XML parser normally turns "\r\n" into "\n", so carriage returns survive only if they are written
// in escaped form.
TEST_F(StoredRecordTest, TextsAndNumbersRoundTripExactly) {
  const char* texts[] = {"", "   ", " a\nb ", "<&>\"'", "x\r\ny\rz", "カブト\tムシ", "]]>"};
  // Covers very small and very large values and the non-finite ones. 16777217 does not fit a float
  // exactly and is already 16777216 before it is saved, so the comparison is with that value.
  float decimals[] = {0.1f, 1e-7f, 3.4e38f, -2.5f, 16777217.0f, NAN, INFINITY, -INFINITY};
  for (const char* text : texts) {
    dDataBeetle db;
    db.nowdate = text;
    db.Skills.resize(std::size(decimals));
    for (size_t i = 0; i < std::size(decimals); ++i) db.Skills[i].ATK = decimals[i];
    // The smallest int, written as a subtraction because 2147483648 is too large for an int
    // literal.
    db.coin = -2147483647 - 1;
    db.MySave();
    dDataBeetle back = DataMng::Load<dDataBeetle>();
    EXPECT_EQ(back.nowdate, text);
    EXPECT_EQ(back.coin, db.coin);
    for (size_t i = 0; i < std::size(decimals); ++i) {
      float got = back.Skills.at(i).ATK;
      // NaN is unequal to itself, so an equality check would fail even after a correct round trip.
      if (std::isnan(decimals[i])) {
        EXPECT_TRUE(std::isnan(got));
      } else {
        EXPECT_EQ(got, decimals[i]);
      }
    }
  }
}

// An unset optional writes no element at all, unlike an empty list or text, which writes an empty
// one.
TEST_F(StoredRecordTest, NoneGiftPotIsLeftOutAndReadsBackAsNone) {
  dDataBeetle db = SmallRecord();
  db.prsTsubo.reset();
  db.MySave();
  std::string xml = Base64::Decode(Stored());
  EXPECT_EQ(xml.find("prsTsubo"), std::string::npos);
  EXPECT_FALSE(DataMng::Load<dDataBeetle>().prsTsubo.has_value());
}

TEST_F(StoredRecordTest, FirstLaunchStoresTheTablesInTheRecordLayout) {
  WriteTables();
  dDataBeetle db = dDataBeetle().MyLoad();
  ASSERT_EQ(db.Master.size(), 2u);
  ASSERT_EQ(db.Skills.size(), 1u);

  // Parsed with pugixml directly, so the layout is judged without relying on the record's own
  // reader.
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(Base64::Decode(Stored()).c_str()));
  pugi::xml_node root = document.document_element();
  EXPECT_STREQ(root.name(), "dDataBeetle");
  // prsTsubo is absent because a new record has none. nowDate and nowdate are two separate
  // elements that differ only in case.
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{
                                  "ReviwFlg", "teamttl", "tutrial", "nowDate", "chipLst",
                                  "stageList", "TsuboList", "coin", "TeamIDs", "myBugs", "Master",
                                  "Skills", "Leafs", "Kinomis", "nowdate", "battleCount"}));
  EXPECT_EQ(ChildNames(root.child("Master")), (std::vector<std::string>{"BugInfo", "BugInfo"}));
  EXPECT_EQ(ChildNames(root.child("Master").first_child()),
            (std::vector<std::string>{
                "Lvl",      "TYPE_NAME", "TYPE_NAME_EN", "INSEC_TYPE",     "IMG",
                "RARE",     "FLG",       "TYPE_ID",      "MS_SKIL",        "DROP_SKIL",
                "DR_R",     "DR_O",      "DR_D",         "DROP_SKIL_RATE", "GET_BASE_EXP",
                "BTL_TYPE", "BASE_STMN", "BASE_OFFE",    "BASE_RECV",      "ADD_STMN",
                "ADD_OFFE", "ADD_RECV",  "LEVELUP_BASE", "MAX_LEVEL",      "BUY_COIN"}));
  pugi::xml_node bug = root.child("Master").first_child();
  EXPECT_STREQ(bug.child_value("IMG"), "btl42");
  EXPECT_STREQ(bug.child_value("FLG"), "false");
  EXPECT_STREQ(bug.child_value("BASE_RECV"), "2");
  EXPECT_STREQ(bug.child_value("TYPE_NAME"), "カブトbtl42");
  EXPECT_EQ(ChildNames(root.child("Skills").first_child()),
            (std::vector<std::string>{"SKILL_ID", "BTL_TYPE", "NAME", "NAME1", "INSEC_TYPE", "ATK",
                                      "UPATK", "UPDMG", "LFTIME", "RFTIME", "CARE", "RERA1",
                                      "RERA2", "IMG", "DTL"}));
  EXPECT_EQ(DataMng::Load<dDataBeetle>(), db);
  // The static copy must hold the same record that MyLoad returned and stored.
  EXPECT_EQ(dDataBeetle::_LoadGObj, db);
}

TEST_F(StoredRecordTest, MissingSkillsComeFromTheResourceWithoutStoring) {
  WriteTables();
  dDataBeetle stored;
  stored.coin = 5;
  // One blank row is enough to make the stored table count as present. The resource holds two
  // rows, so a size of 1 after loading shows it was not read for Master.
  stored.Master.push_back(dDataBeetle::BugInfo{});
  stored.MySave();
  std::string before = Stored();
  dDataBeetle db = dDataBeetle().MyLoad();
  EXPECT_EQ(db.Skills.size(), 1u);
  EXPECT_EQ(db.Master.size(), 1u);  // a stored table is never read again
  EXPECT_EQ(Stored(), before);
}

// MySave writes the whole record, not the changed fields. The second copy was loaded before the
// first was saved, so its save brings coin to 200 and also removes the bug that the first copy had
// added.
TEST_F(StoredRecordTest, CopiesAreIndependentAndTheLastSaveWins) {
  WriteTables();
  dDataBeetle first = dDataBeetle().MyLoad();
  dDataBeetle second = dDataBeetle().MyLoad();
  first.coin = 100;
  first.myBugs.emplace_back();
  EXPECT_EQ(dDataBeetle().MyLoad().coin, 0);  // an unsaved change is seen by no other copy
  EXPECT_TRUE(second.myBugs.empty());
  first.MySave();
  second.coin = 200;
  second.MySave();
  dDataBeetle now = dDataBeetle().MyLoad();
  EXPECT_EQ(now.coin, 200);
  EXPECT_TRUE(now.myBugs.empty());
}

// Unknown elements are skipped at each level, including ones of the wrong name inside a list:
// "long" adds nothing to TeamIDs, and "Stray" adds no bug. Numbers may have whitespace around
// them, a flag may be "1", and decimals may be "2.5E1" or "INF".
TEST_F(StoredRecordTest, ReaderAcceptsOtherWritersLayouts) {
  StoreXml(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
      "<dDataBeetle xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\r\n"
      "\t<coin>\n 42 \n</coin><futureField><x>1</x></futureField>\n"
      "    <nowDate>   </nowDate>\n"
      "<myBugs><!-- comment --><MyBugs><idx>3</idx><unknown/><Leafs><LeafInfo><op>1</op>"
      "</LeafInfo><Other/></Leafs><keyIMG>kwg29</keyIMG></MyBugs><Stray/></myBugs>"
      "<TeamIDs><int>2</int><long>9</long></TeamIDs>"
      "<Skills><SkillInfo><ATK>2.5E1</ATK><RFTIME>INF</RFTIME></SkillInfo></Skills>"
      "</dDataBeetle>");
  dDataBeetle db = DataMng::Load<dDataBeetle>();
  EXPECT_EQ(db.coin, 42);
  EXPECT_EQ(db.nowDate, "   ");  // a text of spaces is content, not indentation
  ASSERT_EQ(db.myBugs.size(), 1u);
  const auto& bug = db.myBugs[0];
  EXPECT_EQ(bug.idx, 3);
  EXPECT_EQ(bug.keyIMG, "kwg29");  // found out of order
  EXPECT_EQ(bug.lvl, 1);           // missing elements keep their start values
  EXPECT_TRUE(bug.New);
  ASSERT_EQ(bug.Leafs.size(), 1u);
  EXPECT_TRUE(bug.Leafs[0].op);
  // The stored leaf gives only op, so 8 is the start value of kaiho.
  EXPECT_EQ(bug.Leafs[0].kaiho, 8);
  EXPECT_EQ(db.TeamIDs, std::vector<int>{2});
  EXPECT_EQ(db.Skills.at(0).ATK, 25.0f);
  EXPECT_TRUE(std::isinf(db.Skills.at(0).RFTIME));
  EXPECT_FALSE(db.prsTsubo.has_value());
}

TEST_F(StoredRecordTest, CorruptStoredTextIsReportedAndLeftUntouched) {
  // With readable tables at hand, a load that mistook damaged text for a first launch would
  // succeed and overwrite it. The cases below would then fail.
  WriteTables();
  struct Case {
    const char* name;
    std::string stored;
    std::vector<std::string> expected;
  } cases[] = {
      {"not Base64", "PGRE!!!", {"stored dDataBeetle: Base64: invalid character", "offset 4"}},
      {"cut short",
       Base64::Encode("<dDataBeetle/>").substr(0, 7),
       {"stored dDataBeetle: Base64: incomplete group"}},
      {"not XML",
       Base64::Encode("<dDataBeetle><coin>1</dDataBeetle>"),
       {"stored dDataBeetle: XML: Start-end tags mismatch"}},
      {"other record",
       Base64::Encode("<Tsubo><st>1</st></Tsubo>"),
       {"XML: root element is 'Tsubo', expected 'dDataBeetle'"}},
      {"bad number deep inside",
       Base64::Encode("<dDataBeetle><myBugs><MyBugs/><MyBugs><Leafs><LeafInfo/><LeafInfo>"
                      "<kaiho>x8</kaiho></LeafInfo></Leafs></MyBugs></myBugs></dDataBeetle>"),
       {"XML: element dDataBeetle/myBugs/MyBugs[2]/Leafs/LeafInfo[2]/kaiho",
        "'x8' is not a whole number"}},
      {"bad flag",
       Base64::Encode("<dDataBeetle><Master><BugInfo><FLG>yes</FLG></BugInfo></Master>"
                      "</dDataBeetle>"),
       {"dDataBeetle/Master/BugInfo/FLG", "'yes' is not true or false"}},
      {"number too large",
       Base64::Encode("<dDataBeetle><coin>99999999999</coin></dDataBeetle>"),
       {"dDataBeetle/coin", "is not a whole number"}},
  };
  for (const Case& c : cases) {
    prefs_->setString("dDataBeetle", c.stored);
    try {
      dDataBeetle().MyLoad();
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const DataError& error) {
      for (const auto& part : c.expected) {
        EXPECT_NE(std::string(error.what()).find(part), std::string::npos)
            << c.name << ": " << error.what();
      }
    }
    EXPECT_EQ(Stored(), c.stored) << c.name << ": the stored text must stay as it was";
  }
}

// A real store file whose prefs table is filled by hand, the way another program or a damaged
// disk could leave it.
class StoredRowTest : public StoredRecordTest {
 protected:
  std::filesystem::path File() const { return root_ / engine::PrefsStore::kFileName; }

  // `kind` and `value` are SQL literals.
  void WriteRow(const std::string& kind, const std::string& value) {
    // Starts from a new file, since CREATE TABLE would fail if the previous case's table were
    // still there.
    std::filesystem::remove(File());
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    // The value column has no declared type, so SQLite keeps the storage type of the literal: 2.5
    // stays a number and a blob stays a blob.
    std::string sql = "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);";
    // An empty string here means no row. A row whose kind is empty text is asked for with the SQL
    // literal '' instead.
    if (!kind.empty()) {
      sql += "INSERT INTO prefs VALUES('dDataBeetle', " + kind + ", " + value + ");";
    }
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    // Messages from sqlite3_exec belong to the caller. On success the pointer is still null, which
    // sqlite3_free accepts.
    sqlite3_free(error);
    sqlite3_close(db);
  }

  // The row as SQLite holds it: storage types and bytes of both columns.
  std::string RowAsStored() const {
    // Opened read-only, so that looking at the row cannot alter the file being compared.
    sqlite3* db = nullptr;
    sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // The type names tell a text from a blob with the same bytes, and hex shows those bytes
    // exactly. A null kind gives "null:" with nothing after it, because hex of NULL is an empty
    // text and does not turn the whole result into NULL.
    sqlite3_prepare_v2(db,
                       "SELECT typeof(kind) || ':' || hex(kind) || ' ' || typeof(value) || ':' || "
                       "hex(value) FROM prefs WHERE key = 'dDataBeetle'",
                       -1, &stmt, nullptr);
    std::string row = "(no row)";
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      // Copied into the string before the statement is finalized, which ends the life of SQLite's
      // buffer.
      row = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return row;
  }

  std::string FileBytes() const {
    std::ifstream in(File(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // The context gets a plain pointer while the caller owns the store. The caller must keep the
  // result alive during loads and set context_.prefs back before letting it go.
  std::unique_ptr<engine::PrefsStore> Open() {
    std::string error;
    auto store = engine::PrefsStore::open(File(), &error);
    EXPECT_TRUE(store) << error;
    context_.prefs = store.get();
    return store;
  }
};

TEST_F(StoredRowTest, RowOfAnotherShapeFailsTheLoadAndStaysAsItWas) {
  WriteTables();
  // A sound record, so that only the shape of the row can make the load fail.
  const std::string record = "'" + DataMng::LoadAsString(SmallRecord()) + "'";
  struct Case {
    const char* name;
    std::string kind, value;
    const char* expected;
  } cases[] = {
      {"kind in other letters", "'String'", record, "kind is 'String'"},
      {"empty kind", "''", record, "kind is ''"},
      {"no kind", "NULL", record, "kind is null"},
      {"kind of a number", "'int'", "5", "holds kind 'int', not 'string'"},
      {"blob value", "'string'", "CAST(" + record + " AS BLOB)", "value is a blob"},
      {"null value", "'string'", "NULL", "value is null"},
      {"number value", "'string'", "2.5", "value is a decimal number"},
  };
  for (const Case& c : cases) {
    WriteRow(c.kind, c.value);
    // Both snapshots are taken before the store is opened, so a change made by opening it would
    // show up as well as one made by loading.
    std::string row = RowAsStored();
    std::string file = FileBytes();
    {
      // The inner block closes the store before the file is compared, so anything written on
      // closing is included. The context is switched back while this store still exists.
      auto store = Open();
      try {
        dDataBeetle().MyLoad();
        ADD_FAILURE() << c.name << ": loaded";
      } catch (const DataError& error) {
        std::string what = error.what();
        EXPECT_NE(what.find("stored dDataBeetle: "), std::string::npos) << c.name << ": " << what;
        EXPECT_NE(what.find(c.expected), std::string::npos) << c.name << ": " << what;
      }
      context_.prefs = prefs_.get();
    }
    // Compared whole, printed never: a changed row holds a long record.
    EXPECT_TRUE(RowAsStored() == row) << c.name << ": the stored row changed";
    EXPECT_TRUE(FileBytes() == file) << c.name << ": the store file changed";
  }
}

// A table without the row counts as a first launch, unlike a row of the wrong shape: the resources
// are read and the new record is stored.
TEST_F(StoredRowTest, NoRowIsAFirstLaunch) {
  WriteTables();
  WriteRow("", "");
  auto store = Open();
  dDataBeetle db = dDataBeetle().MyLoad();
  EXPECT_EQ(db.Master.size(), 2u);
  EXPECT_EQ(store->getString("dDataBeetle"), DataMng::LoadAsString(db));
  context_.prefs = prefs_.get();
}

// A value of another kind is not taken for a missing record, and the failed load leaves the 5 in
// place.
TEST_F(StoredRecordTest, AWholeNumberUnderTheKeyIsAnError) {
  prefs_->setInt("dDataBeetle", 5);
  EXPECT_THROW(DataMng::Load<dDataBeetle>(), DataError);
  EXPECT_EQ(prefs_->getInt("dDataBeetle"), 5);
}

// Without a store, loading must not pass for a first launch, and saving must not lose the record
// silently; both throw.
TEST_F(StoredRecordTest, NoStoreInTheContextIsAnError) {
  context_.prefs = nullptr;
  EXPECT_THROW(dDataBeetle().MyLoad(), DataError);
  EXPECT_THROW(SmallRecord().MySave(), DataError);
}

}  // namespace
