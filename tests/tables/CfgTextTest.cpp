// The debug text form of records.
#include <gtest/gtest.h>

#include "tables/BossData.h"
#include "tables/CfgText.h"
#include "tables/ItemAttr.h"
#include "tables/Monster.h"

namespace cfgs {
namespace {

// Builds records in memory and compares their text exactly, or by fragment for the large one. A
// record puts a comma after each field, the last included, while a list puts commas only between
// its elements.
TEST(CfgTextTest, AttrReadsKeyThenValue) {
    Attr a;
    a.Key = EAttrKey::AtkAdd;
    a.Value = 10;
    EXPECT_EQ(a.ToString(), "{ key:AtkAdd,value:10,}");
}

TEST(CfgTextTest, NestedListsOptionalsAndFloats) {
    ItemAttr row;
    row.Id = 3001;
    row.Lv = 2;
    row.Desc = "伤害+5%";
    row.AttrList.resize(2);
    row.AttrList[0].Key = EAttrKey::Noise;
    row.AttrList[0].Value = 0.1f;
    row.AttrList[1].Key = static_cast<EAttrKey>(99);  // outside the enum: shown as its number
    row.AttrList[1].Value = -2.5f;
    EXPECT_EQ(row.ToString(), "{ id:3001,lv:2,desc:伤害+5%,attrList:[{ key:Noise,value:0.1,},{ key:99,value:-2.5,}],}");

    // The fields left unset show the text of defaults: zeros, the name Wanted1 and an empty list.
    BossData boss;
    boss.SlotList = {ERewardSlot::Evo, ERewardSlot::Any};
    EXPECT_EQ(boss.ToString(),
              "{ monsterKey:{ id:0,subId:0,},bossBgm:0,baseLv:0,rewardType:Wanted1,weightList:[],slotList:[Evo,Any],}");

    Monster m;
    // The closing brace in the fragment pins bullet as the last field, printed as null while the
    // optional is empty.
    EXPECT_NE(m.ToString().find(",bullet:null,}"), std::string::npos);
    m.Bullet.emplace();
    m.Bullet->Id = 4001;
    EXPECT_NE(m.ToString().find(",bullet:{ id:4001,subId:0,},}"), std::string::npos);
    EXPECT_NE(m.ToString().find("hpxLevel:false,"), std::string::npos);
}

TEST(CfgTextTest, FloatsUseTheShortestExactForm) {
    EXPECT_EQ(CfgText::FormatFloat(1.0f), "1");
    EXPECT_EQ(CfgText::FormatFloat(0.3f), "0.3");
    EXPECT_EQ(CfgText::FormatFloat(1e-7f), "1e-07");
    // The sum need not print as 0.3; what counts is that parsing the text gives back the identical
    // float.
    EXPECT_EQ(std::stof(CfgText::FormatFloat(0.1f + 0.2f)), 0.1f + 0.2f);
}

}  // namespace
}  // namespace cfgs
