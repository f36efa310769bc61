// Building tables from data files: row counts, list clamping, the optional record, keys
// and lookups, and the errors of bad files.
#include <gtest/gtest.h>

#include "tables/CfgEncoder.h"
#include "tables/CfgError.h"
#include "tables/CfgKeyError.h"
#include "tables/CfgWriter.h"
#include "tables/TableCatalog.h"

namespace cfgs {
namespace {

template <class Table>
Table BuildFrom(std::vector<uint8_t> bytes, const char* name = "tbtest") {
    CfgBuf buf(std::move(bytes), name);
    return Table::Build(buf);
}

template <class Row>
std::vector<uint8_t> Encode(const std::vector<Row>& rows) {
    CfgWriter w;
    w.WriteInt(static_cast<int32_t>(rows.size()));
    for (const Row& r : rows) CfgEncoder::Write(w, r);
    return w.Take();
}

template <class Table>
std::string ErrorOf(std::vector<uint8_t> bytes, size_t* offset = nullptr) {
    try {
        BuildFrom<Table>(std::move(bytes));
    } catch (const CfgError& e) {
        if (offset) *offset = e.Offset();
        return e.what();
    }
    return "";
}

TEST(TableBuildTest, AFileOfOneZeroByteIsAnEmptyTable) {
    Tables tables([](const std::string&) { return std::vector<uint8_t>{0x00}; });
    ForEachTable([&](auto def) { EXPECT_TRUE(def.Of(tables).DataList().empty()) << def.Name; });
    EXPECT_EQ(tables.TbWeaponAttr.Get(1001, 1), nullptr);
    EXPECT_EQ(tables.TbItemAttr.Get(3001, 1), nullptr);
    EXPECT_EQ(tables.TbWave.Get(1, 1), nullptr);
    EXPECT_EQ(tables.TbMonster.Get(1001, 1), nullptr);
}

TEST(TableBuildTest, ANegativeRowCountIsAnEmptyTable) {
    auto table = BuildFrom<decltype(Tables::TbLevel)>({0xF0, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_TRUE(table.DataList().empty());
}

TEST(TableBuildTest, AListAtTheEndOfTheFileTakesOnlyTheBytesThatAreLeft) {
    // One Relic row: Id 1, Name "", Desc "", Affects with a declared count of 1000 and
    // five one-byte values left.
    auto table = BuildFrom<decltype(Tables::TbRelic)>({0x01, 0x01, 0x00, 0x00, 0x83, 0xE8, 1, 2, 3, 4, 5});
    const Relic& relic = table.Get(1);
    EXPECT_EQ(relic.Affects, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_LE(relic.Affects.capacity(), 5u);
}

TEST(TableBuildTest, AnOverlongListAnywhereElseRunsIntoTheNextRead) {
    // One Item row whose UnionWeapon declares 1000 entries; after the five bytes the
    // Unlocked bool is missing.
    size_t offset = 0;
    const std::string error = ErrorOf<decltype(Tables::TbItem)>({0x01, 0x81, 0x01, 5, 10, 0, 0x83, 0xE8, 1, 2, 3, 4, 5}, &offset);
    EXPECT_NE(error.find("file ends inside a bool"), std::string::npos) << error;
    EXPECT_EQ(offset, 13u);
}

TEST(TableBuildTest, ANegativeListCountIsAnError) {
    size_t offset = 0;
    const std::string error = ErrorOf<decltype(Tables::TbRelic)>({0x01, 0x01, 0x00, 0x00, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, &offset);
    EXPECT_NE(error.find("negative list count -1"), std::string::npos) << error;
    EXPECT_EQ(offset, 4u);
}

TEST(TableBuildTest, TheMonsterBulletIsPresentExactlyWhenItsFlagIsSet) {
    Monster plain;
    plain.Id = 1001;
    plain.SubId = 1;
    plain.Name = "史莱姆";
    // A one-row file ends with the flag byte 0. Setting it to 2 (true) and appending the
    // two ints of a MonsterKey (4001, 2) gives the row a Bullet.
    std::vector<uint8_t> bytes = Encode<Monster>({plain});
    ASSERT_EQ(bytes.back(), 0x00);
    bytes.back() = 0x02;
    bytes.insert(bytes.end(), {0x8F, 0xA1, 0x02});
    // A second row after it still decodes.
    Monster after = plain;
    after.SubId = 2;
    std::vector<uint8_t> second = Encode<Monster>({after});
    bytes.insert(bytes.end(), second.begin() + 1, second.end());
    bytes[0] = 0x02;

    auto table = BuildFrom<decltype(Tables::TbMonster)>(bytes);
    ASSERT_EQ(table.DataList().size(), 2u);
    ASSERT_TRUE(table.Get(1001, 1)->Bullet.has_value());
    EXPECT_EQ(table.Get(1001, 1)->Bullet->Id, 4001);
    EXPECT_EQ(table.Get(1001, 1)->Bullet->SubId, 2);
    EXPECT_FALSE(table.Get(1001, 2)->Bullet.has_value());
    EXPECT_EQ(table.Get(1001, 2)->Name, "史莱姆");
    EXPECT_EQ(table.Get(1001, 3), nullptr);
}

TEST(TableBuildTest, EmptyWaveListsDecodeAsEmptyLists) {
    Wave wave;
    wave.Level = 1;
    wave.WaveId = 1;
    auto bytes = Encode<Wave>({wave});
    // Elite, Boss and EventList are the last three fields: three zero count bytes.
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 3, bytes.end()), (std::vector<uint8_t>{0, 0, 0}));
    auto table = BuildFrom<decltype(Tables::TbWave)>(bytes);
    const Wave* row = table.Get(1, 1);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Elite.empty());
    EXPECT_TRUE(row->Boss.empty());
    EXPECT_TRUE(row->EventList.empty());
}

TEST(TableBuildTest, RepeatedKeysAreErrorsAtTheRepeatedRow) {
    Level a;
    a.Id = 3;
    Level b = a;
    b.Name = "again";
    size_t offset = 0;
    std::string error = ErrorOf<decltype(Tables::TbLevel)>(Encode<Level>({a, b}), &offset);
    EXPECT_NE(error.find("repeated key 3 in row 2"), std::string::npos) << error;
    EXPECT_EQ(offset, Encode<Level>({a}).size());  // the second row starts after the first

    Wave w;
    w.Level = 2;
    w.WaveId = 7;
    error = ErrorOf<decltype(Tables::TbWave)>(Encode<Wave>({w, w}));
    EXPECT_NE(error.find("repeated key (2, 7) in row 2"), std::string::npos) << error;

    I18NStr s;
    s.Key = "开始";
    error = ErrorOf<decltype(Tables::TbI18NStr)>(Encode<I18NStr>({s, s}));
    EXPECT_NE(error.find("repeated key \"开始\" in row 2"), std::string::npos) << error;
}

TEST(TableBuildTest, SingleKeyLookupsOfAMissingKeyRaiseAndPairLookupsGiveNothing) {
    Level level;
    level.Id = 1;
    level.Name = "绿野";
    auto levels = BuildFrom<decltype(Tables::TbLevel)>(Encode<Level>({level}), "tblevel");
    EXPECT_EQ(levels.Get(1).Name, "绿野");
    EXPECT_THROW(levels.Get(2), CfgKeyError);
    EXPECT_EQ(levels.Find(2), nullptr);

    I18NStr s;
    s.Key = "强化解锁提示";
    s.Zh = "强化#0级解锁";
    auto strings = BuildFrom<decltype(Tables::TbI18NStr)>(Encode<I18NStr>({s}), "tbi18nstr");
    EXPECT_EQ(strings.Get("强化解锁提示").Zh, "强化#0级解锁");
    try {
        strings.Get(std::string("无此键"));
        ADD_FAILURE() << "no error";
    } catch (const CfgKeyError& e) {
        EXPECT_STREQ(e.what(), "tbi18nstr: no row with key \"无此键\"");
    }
}

TEST(TableBuildTest, RowsKeepFileOrder) {
    std::vector<Book> books(3);
    books[0].Id = 30;
    books[1].Id = 10;
    books[2].Id = 20;
    auto table = BuildFrom<decltype(Tables::TbBook)>(Encode(books));
    ASSERT_EQ(table.DataList().size(), 3u);
    EXPECT_EQ(table.DataList()[0].Id, 30);
    EXPECT_EQ(table.DataList()[1].Id, 10);
    EXPECT_EQ(table.DataList()[2].Id, 20);
}

}  // namespace
}  // namespace cfgs
