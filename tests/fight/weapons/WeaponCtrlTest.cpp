// The weapon base: cooldown clock, volley timing, effective stats, levelling with the
// evolution check, retirement.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "fight/ItemData.h"
#include "fight/RogueMgr.h"
#include "fight/TankCtrl.h"
#include "fight/weapons/WeaponFixture.h"
#include "tables/Item.h"
#include "tables/ItemAttr.h"

namespace weapontest {
namespace {

using cfgs::EAttrKey;

// Counts volleys and shots per frame, firing nothing.
class ProbeWeapon : public WeaponCtrl {
public:
    // Counted before the call goes on to the base class, whose own timing and shot bookkeeping
    // still run. Volleys goes up once for each _atk, and Shots once for each _fire.
    int Volleys = 0;
    int Shots = 0;
    void _atk() override {
        ++Volleys;
        WeaponCtrl::_atk();
    }
    void _fire() override {
        ++Shots;
        WeaponCtrl::_fire();
    }
};

constexpr int Probe = 1999;

class WeaponCtrlTest : public WeaponTest {
protected:
    WeaponCtrlTest() {
        // Mount finds a weapon's class by the name made from its id, so the probe has to be
        // registered under that name first.
        engine::ComponentRegistry::Register<ProbeWeapon>(WeaponCtrl::ClassNameOf(Probe));
        Weapons = {WeaponRow(Probe, 2)};
        // Level 1 has a 1 s cooldown and level 2 half of that. Each volley is three shots 0.1 s
        // apart, or six frames.
        Attrs = {AttrRow(Probe, 1, 10, 3, 1.0f, 0.1f), AttrRow(Probe, 2, 10, 3, 0.5f, 0.1f)};
    }
    ProbeWeapon* MountProbe() { return static_cast<ProbeWeapon*>(Mount(Probe)); }
};

TEST_F(WeaponCtrlTest, FirstVolleyOnTheFirstFrameThenOneEveryCooldown) {
    Arm();
    ProbeWeapon* w = MountProbe();
    ASSERT_TRUE(w);
    Step();
    EXPECT_EQ(w->Volleys, 1);
    // Frame 59 comes before the cooldown is over and frame 61 after it. Leaving out the exact
    // boundary keeps float rounding from deciding the test.
    Step(58);
    EXPECT_EQ(w->Volleys, 1);
    Step(2);
    EXPECT_EQ(w->Volleys, 2);
    EXPECT_NEAR(w->LifeTime(), 61 * monstertest::Frame, 1e-4);
}

TEST_F(WeaponCtrlTest, ACooldownOfZeroStartsOneVolleyEveryFrameNeverMore) {
    Arm();
    // Takes 100 percent off the 1 s cooldown. It is set before mounting, since Init computes Cd.
    SetAttr(EAttrKey::CdSub, 100);
    ProbeWeapon* w = MountProbe();
    EXPECT_FLOAT_EQ(w->Cd, 0);
    Step(5);
    EXPECT_EQ(w->Volleys, 5);
    engine::Time::SetTimeScale(0);  // paused: not even a cooldown of 0 fires
    Step(5);
    EXPECT_EQ(w->Volleys, 5);
}

TEST_F(WeaponCtrlTest, EffectiveStatsScaleTheLevelRowByTheTanksAttributes) {
    Attrs[0].Spd = 2;
    Attrs[0].Duration = 3;
    Arm();
    // CdSub takes 20 percent off 1 s. BSpdAdd raises 2 by half to 3, and DurationAdd halves 3 to
    // 1.5. BNum is no percentage but is added to the row's number.
    SetAttr(EAttrKey::CdSub, 20);
    SetAttr(EAttrKey::BNum, 1.7f);
    SetAttr(EAttrKey::BSpdAdd, 50);
    SetAttr(EAttrKey::DurationAdd, -50);
    WeaponCtrl* w = MountProbe();
    EXPECT_FLOAT_EQ(w->Cd, 0.8f);
    EXPECT_EQ(w->EffectiveNum(), 4);  // 3 + 1.7, truncated
    EXPECT_FLOAT_EQ(w->EffectiveSpd(), 3);
    EXPECT_FLOAT_EQ(w->EffectiveDuration(), 1.5f);
}

TEST_F(WeaponCtrlTest, AVolleyWithAnIntervalSpreadsItsShotsAndANewVolleyCancelsTheRest) {
    Arm();
    ProbeWeapon* w = MountProbe();
    Step();  // the volley: its first shot at once
    EXPECT_EQ(w->Shots, 1);
    Step(6);  // 0.1 s later
    EXPECT_EQ(w->Shots, 2);
    // A new volley before the third shot: the pending one is dropped, a fresh volley runs.
    w->_atk();
    // Two shots of the first volley and the first of the new one. BulletIdx counts within a
    // volley, so it is back at 1.
    EXPECT_EQ(w->Shots, 3);
    EXPECT_EQ(w->BulletIdx, 1);
    // 14 frames are about 0.23 s, enough for the two shots left at 0.1 and 0.2 s. Had the dropped
    // shot survived, the total would be 6.
    Step(14);
    EXPECT_EQ(w->Shots, 5);
    // This ends on frame 51, before the next cooldown volley is due, so a further shot could only
    // be a leftover.
    Step(30);
    EXPECT_EQ(w->Shots, 5);
}

TEST_F(WeaponCtrlTest, AVolleyWithoutIntervalFiresEveryShotInOneFrame) {
    Attrs[0].Interval = 0;
    Arm();
    ProbeWeapon* w = MountProbe();
    Step();
    EXPECT_EQ(w->Shots, 3);
    EXPECT_EQ(w->BulletIdx, 3);
}

TEST_F(WeaponCtrlTest, LevellingUpStartsTheNextVolleyOnTheNextFrame) {
    Arm();
    ProbeWeapon* w = MountProbe();
    // Ten frames are short of both the old 60-frame cooldown and the new one of 30, so a volley on
    // the next frame is the level-up's doing.
    Step(10);
    ASSERT_EQ(w->Volleys, 1);
    ASSERT_TRUE(w->LvUp());
    EXPECT_EQ(w->Lv(), 2);
    EXPECT_FLOAT_EQ(w->Cd, 0.5f);
    Step();
    EXPECT_EQ(w->Volleys, 2);
    EXPECT_FALSE(w->LvUp());  // at its top level
}

TEST_F(WeaponCtrlTest, AnEvolvedWeaponStopsFiringKeepsItsStatisticsAndIgnoresRefreshes) {
    Arm();
    ProbeWeapon* w = MountProbe();
    Step();
    ASSERT_EQ(w->Shots, 1);
    w->Evo();
    float life = w->LifeTime();
    // Would halve the cooldown of a weapon still in use. The Cd of 1 checked below shows that
    // UpdateCd leaves a retired weapon alone.
    SetAttr(EAttrKey::CdSub, 50);
    w->UpdateCd();
    // Two full cooldowns, so both a pending shot and a new volley would have shown up.
    Step(120);
    EXPECT_TRUE(w->Disabled());
    EXPECT_EQ(w->Shots, 1);  // the volley's pending shots were cancelled too
    EXPECT_EQ(w->Volleys, 1);
    EXPECT_FLOAT_EQ(w->Cd, 1);
    EXPECT_FLOAT_EQ(w->LifeTime(), life);
    EXPECT_EQ(_tank->ActiveWeaponCount(), 0);
}

// The evolution check at the top level: which partner the weapon needs.
struct EvoCase {
    const char* Name;
    bool Union;
    bool WithMaxLv;
    bool OwnItem;
    // Read only when OwnItem is set.
    bool ItemAtMax;
    // Read only for a union, where false means the partner isn't mounted at all.
    bool PartnerAtMax;
    bool Ready;
};

class WeaponEvoTest : public WeaponCtrlTest, public testing::WithParamInterface<EvoCase> {};

TEST_P(WeaponEvoTest, TheTopLevelReadiesTheEvolutionOnlyWithItsPartners) {
    const EvoCase& c = GetParam();
    constexpr int Item = 3999, Partner = 1998, Evolved = 2999;
    Weapons[0].EvoWith = Item;
    Weapons[0].WithMaxLv = c.WithMaxLv;
    if (c.Union) {
        Weapons[0].Union = Evolved;
        Weapons[0].UnitedWith = Partner;
    } else {
        Weapons[0].Evo = Evolved;
    }
    Weapons.push_back(WeaponRow(Partner, 1));
    Weapons.push_back(WeaponRow(Evolved, 1));
    Attrs.push_back(AttrRow(Partner, 1));
    Attrs.push_back(AttrRow(Evolved, 1));
    // The evolution must be mountable to be offered.
    for (int id : {Partner, Evolved}) engine::ComponentRegistry::Register<ProbeWeapon>(WeaponCtrl::ClassNameOf(id));
    cfgs::Item item;
    item.Id = Item;
    item.MaxLv = 2;
    Items = {item};
    // One row for each of the item's two levels.
    ItemAttrs.resize(2);
    for (int lv = 1; lv <= 2; ++lv) {
        ItemAttrs[lv - 1].Id = Item;
        ItemAttrs[lv - 1].Lv = lv;
    }
    Arm();
    WeaponCtrl* w = MountProbe();
    // The partner's row has a top level of 1, so mounting it is enough to have it at its top.
    if (c.Union && c.PartnerAtMax) Mount(Partner);
    if (c.OwnItem) {
        // A new item starts below its top level of 2, and one LvUp takes it there.
        _tank->ItemList.emplace_back(Item);
        if (c.ItemAtMax) _tank->ItemList.back().LvUp();
    }
    // The probe has two levels, so this reaches the top and runs the evolution check. The partner
    // and the item must be in place before it.
    ASSERT_TRUE(w->LvUp());
    const std::vector<int32_t>& evo = RogueMgr::Instance().ToEvoList();
    EXPECT_EQ(std::find(evo.begin(), evo.end(), Evolved) != evo.end(), c.Ready) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Partners, WeaponEvoTest,
    testing::Values(EvoCase{"accessory owned", false, false, true, false, false, true},
                    EvoCase{"no accessory", false, false, false, false, false, false},
                    EvoCase{"accessory below its top level", false, true, true, false, false, false},
                    EvoCase{"accessory at its top level", false, true, true, true, false, true},
                    EvoCase{"union with the partner at its top", true, false, true, false, true, true},
                    EvoCase{"union without the partner", true, false, true, false, false, false},
                    EvoCase{"union without the accessory", true, false, false, false, true, false}),
    [](const testing::TestParamInfo<EvoCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a test name, so "no
        // accessory" becomes "no_accessory". The cast matters because isalnum is undefined for
        // negative char values.
        std::string name = info.param.Name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
}  // namespace weapontest
