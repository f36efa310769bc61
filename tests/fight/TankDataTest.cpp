// Tank numbers: construction from the tank row and the power-ups, the attribute side
// effects, the experience curve with its walls, growth.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "fight/FightMgr.h"
#include "fight/FightTestSupport.h"
#include "tables/PowerUp.h"
#include "framework/events/LmEventMgr.h"
#include "meta/PowerUpMgr.h"

using cfgs::EAttrKey;
using fighttest::MakeAttr;

namespace {

class TankDataTest : public testing::Test {
protected:
    // Outside a running fight nothing is offered: level-ups stay counted in LvUpCount.
    void SetUp() override {
        FixtureTables::LoadReal();
        FightMgr::Instance().GameOver = true;
    }
};


TEST_F(TankDataTest, RealTanksStartFullWithTheirAttributesAndTheFixedExperienceBonus) {
    TankData first(fighttest::RealTank(1));
    EXPECT_EQ(first.MaxHp, 100);
    EXPECT_FLOAT_EQ(first.CurHp, 100);
    EXPECT_FLOAT_EQ(first.GetAttr(EAttrKey::ExpAdd), 25);
    EXPECT_FLOAT_EQ(first.GetAttr(EAttrKey::Def), 0);
    EXPECT_FLOAT_EQ(first.GetSpd(), cfgs::LmCfgUtils::GlobalCfg().BaseSpd);
    EXPECT_EQ(first.Lv, 1);
    EXPECT_FLOAT_EQ(first.LvUpExp, 5);

    TankData heavy(fighttest::RealTank(3));  // Hp 140, Def 1, SpdAdd -10
    EXPECT_EQ(heavy.MaxHp, 140);
    EXPECT_FLOAT_EQ(heavy.GetAttr(EAttrKey::Def), 1);
    EXPECT_FLOAT_EQ(heavy.GetSpd(), cfgs::LmCfgUtils::GlobalCfg().BaseSpd * 0.9f);

    TankData ghost(fighttest::RealTank(5));  // Luck 20
    EXPECT_FLOAT_EQ(ghost.GetLuck(), cfgs::LmCfgUtils::GlobalCfg().BaseLuck * 1.2f);
}

TEST_F(TankDataTest, PowerUpsAddOnTopOfTheTankRow) {
    const cfgs::PowerUp* hpRow = nullptr;
    for (const cfgs::PowerUp& row : cfgs::LmCfgUtils::Tables().TbPowerUp.DataList())
        for (const cfgs::Attr& a : row.AttrList)
            if (a.Key == EAttrKey::Hp && !hpRow) hpRow = &row;
    ASSERT_NE(hpRow, nullptr) << "the tables have a power-up that raises Hp";
    PowerUpMgr::Instance().PowerUp(*hpRow, 0);
    PowerUpMgr::Instance().PowerUp(*hpRow, 0);
    float bonus = PowerUpMgr::Instance().PowerUpAttrDict().at(EAttrKey::Hp);
    TankData data(fighttest::RealTank(1));
    EXPECT_EQ(data.MaxHp, static_cast<int>(100 + bonus));
    EXPECT_FLOAT_EQ(data.CurHp, static_cast<float>(data.MaxHp));
}

TEST_F(TankDataTest, HpAddRaisesMaximumAndCurrentTogether) {
    cfgs::Tank cfg = fighttest::PlainTank(100);
    cfg.BaseAttrList.push_back(MakeAttr(EAttrKey::HpAdd, 10));
    TankData data(cfg);
    EXPECT_EQ(data.MaxHp, 110);
    EXPECT_FLOAT_EQ(data.CurHp, 110);
    data.CurHp = 50;
    data.UpdateAttr(EAttrKey::HpAdd, 10);
    EXPECT_EQ(data.MaxHp, 120);
    EXPECT_FLOAT_EQ(data.CurHp, 60);
    // A flat Hp gain is truncated, and raises both as well.
    data.UpdateAttr(EAttrKey::Hp, 7.9f);
    EXPECT_EQ(data.MaxHp, 127);
    EXPECT_FLOAT_EQ(data.CurHp, 67);
}

TEST_F(TankDataTest, ExperienceCurveHasWallsAtTwentyAndForty) {
    struct Case {
        int lv, needed;
    };
    for (Case c : {Case{1, 5}, {2, 15}, {19, 185}, {20, 795}, {21, 208}, {39, 442}, {40, 2855}, {41, 471},
                   {42, 487}})
        EXPECT_EQ(TankData::GetLvUpExp(c.lv), c.needed) << "level " << c.lv;
}

TEST_F(TankDataTest, OneLargeGainPassesSeveralLevelsAndEmitsOnce) {
    static int emitted = 0;
    emitted = 0;
    LmEventMgr::Instance().On("UpdateExp", LmDelegate<void(LmEventArgs&)>::Keyed(&emitted, [](LmEventArgs&) { ++emitted; }),
                              &emitted);
    const cfgs::Tank cfg = fighttest::PlainTank(100);  // TankData keeps a reference to its row
    TankData data(cfg);
    data.AddExp(4);  // 4 x 1.25 = 5: exactly level 2
    EXPECT_EQ(data.Lv, 2);
    EXPECT_FLOAT_EQ(data.CurExp, 0);
    EXPECT_EQ(emitted, 1);
    data.AddExp(40);  // 50: 15 and 25 for levels 3 and 4, 10 left toward 35
    EXPECT_EQ(data.Lv, 4);
    EXPECT_FLOAT_EQ(data.CurExp, 10);
    EXPECT_FLOAT_EQ(data.LvUpExp, 35);
    EXPECT_EQ(data.LvUpCount, 3);
    EXPECT_EQ(emitted, 2);
}

TEST_F(TankDataTest, GainIsDoubledWhileStandingAtTheWall) {
    const cfgs::Tank cfg = fighttest::PlainTank(100);  // TankData keeps a reference to its row
    TankData data(cfg);
    data.AddExp(1444);  // 1805 experience: exactly levels 2 to 20
    ASSERT_EQ(data.Lv, 20);
    EXPECT_FLOAT_EQ(data.CurExp, 0);
    EXPECT_FLOAT_EQ(data.GetAttr(EAttrKey::ExpAdd), 125);
    data.AddExp(4);
    EXPECT_FLOAT_EQ(data.CurExp, 9);
    data.AddExp(352);  // 792 more: past the wall's 795 by 6
    ASSERT_EQ(data.Lv, 21);
    EXPECT_FLOAT_EQ(data.CurExp, 6);
    EXPECT_FLOAT_EQ(data.GetAttr(EAttrKey::ExpAdd), 25);
    data.AddExp(4);
    EXPECT_FLOAT_EQ(data.CurExp, 11);
}

TEST_F(TankDataTest, GrowthAppliesEveryIntervalUpToItsLastLevel) {
    cfgs::Tank cfg = fighttest::PlainTank(100);
    cfg.GrowLvInterval = 5;
    cfg.MaxGrowLv = 20;
    cfg.GrowAttrList = {MakeAttr(EAttrKey::Hp, 10), MakeAttr(EAttrKey::AtkAdd, 3)};
    TankData data(cfg);
    std::vector<int> grownAt;
    float atk = 0;
    while (data.Lv < 30) {
        data.AddExp(data.LvUpExp - data.CurExp);  // a little more than one level each time
        while (data.GetAttr(EAttrKey::AtkAdd) > atk) {
            atk += 3;
            grownAt.push_back(data.Lv);
        }
    }
    EXPECT_EQ(grownAt, (std::vector<int>{5, 10, 15, 20}));
    EXPECT_EQ(data.MaxHp, 140);

    cfgs::Tank never = cfg;
    never.GrowLvInterval = 0;
    TankData flat(never);
    flat.AddExp(1444);
    EXPECT_EQ(flat.Lv, 20);
    EXPECT_FLOAT_EQ(flat.GetAttr(EAttrKey::AtkAdd), 0);
}

TEST_F(TankDataTest, InAFightWithNothingToOfferTheLevelUpsAreDropped) {
    FightMgr::Instance().GameOver = false;
    const cfgs::Tank cfg = fighttest::PlainTank(100);
    TankData data(cfg);
    data.AddExp(40);  // levels 2, 3 and 4, and an empty level-up pool
    EXPECT_EQ(data.Lv, 4);
    EXPECT_EQ(data.LvUpCount, 0);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);  // no popup, no pause
}

TEST_F(TankDataTest, StartingExperienceArrivesOnTheNextFrame) {
    cfgs::Tank cfg = fighttest::PlainTank(80);
    cfg.BaseExp = 20;  // 25 with the bonus: levels 2 and 3, 5 toward level 4
    TankData data(cfg);
    EXPECT_EQ(data.Lv, 1);
    engine::Engine::Step(1.0f / 60);
    EXPECT_EQ(data.Lv, 3);
    EXPECT_FLOAT_EQ(data.CurExp, 5);
    EXPECT_EQ(data.LvUpCount, 2);
}

TEST_F(TankDataTest, RefreshesReachTheTankOnlyOnceItsDataIsSet) {
    fighttest::RegisterWeapons({1002});
    TankCtrl* tank = fighttest::MakeTank(fighttest::RealTank(1));
    // Construction ran before Data was set: the bar shows the full HP set by Init.
    EXPECT_FLOAT_EQ(tank->HpBar->LocalScale().x, 1);
    tank->Data->UpdateAttr(EAttrKey::PickAreaAdd, 50);
    EXPECT_FLOAT_EQ(tank->PickupArea->LocalScale().x, 1.5f);
    tank->Data->CurHp = 50;
    tank->Data->UpdateAttr(EAttrKey::Hp, 0);
    EXPECT_FLOAT_EQ(tank->HpBar->LocalScale().x, 0.5f);
    // A TankData that is not the tank's reaches nothing.
    TankData other(fighttest::RealTank(1));
    other.UpdateAttr(EAttrKey::PickAreaAdd, 50);
    EXPECT_FLOAT_EQ(tank->PickupArea->LocalScale().x, 1.5f);
}

}  // namespace
