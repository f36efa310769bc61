// The bullet base: damage and critical hits, pierce, knockback, size, its ends and its
// pool. Shots come from the real weapon classes and templates (1002 aims, 1003 flies
// along the tank's last direction, -X here).
#include <gtest/gtest.h>

#include "fight/TankCtrl.h"
#include "fight/weapons/WeaponFixture.h"
#include "framework/res/LmPoolMgr.h"

namespace weapontest {
namespace {

using cfgs::EAttrKey;
using engine::Vec3;
using monstertest::Golem;
using monstertest::Slime;

class BulletCtrlTest : public WeaponTest {
protected:
    BulletCtrlTest() {
        for (int id : {1002, 1003}) {
            Weapons.push_back(WeaponRow(id));
            Attrs.push_back(AttrRow(id, 1, 10, 1, 10.0f));
            Attrs.back().Spd = 5;
            Attrs.back().Pierce = 1;
        }
        Monsters[2].Spd = 0;  // Golems (Hp 100) stand still
    }
    cfgs::WeaponAttr& Row(int id) { return id == 1002 ? Attrs[0] : Attrs[1]; }
    cfgs::Weapon& Cfg(int id) { return id == 1002 ? Weapons[0] : Weapons[1]; }
};

TEST(BulletCritTest, AHitIsCriticalWhenTheChanceIsAboveTheRoll) {
    struct Case {
        float Chance;
        int Roll;
        bool Crit;
    } cases[] = {{10, 0, true}, {10, 9, true}, {10, 10, false}, {100, 99, true}, {250, 99, true}, {0, 0, false}};
    for (const Case& c : cases) EXPECT_EQ(BulletCtrl::IsCrit(c.Chance, c.Roll), c.Crit) << c.Chance << " vs " << c.Roll;
}

TEST(BulletPoolPathTest, ThePoolAddressComesFromTheNodeName) {
    EXPECT_EQ(BulletCtrl::PoolPathOf("1002(Clone)"), "Assets/Prefabs/Fight/Bullets/1002.prefab");
    EXPECT_EQ(BulletCtrl::PoolPathOf("1009_1(Clone)(Clone)"), "Assets/Prefabs/Fight/Bullets/1009_1.prefab");
    EXPECT_EQ(BulletCtrl::PoolPathOf("1010"), "Assets/Prefabs/Fight/Bullets/1010.prefab");
}

// Atk 10 with AtkAdd 15: 11; a crit at CrtDmg 1.5: 16.5, truncated.
class BulletDamageTest : public BulletCtrlTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(BulletDamageTest, DamageIsTheAttackScaledByAtkAddTruncatedAndACritMultipliesIt) {
    auto [crt, expected] = GetParam();
    Cfg(1002).Crt = crt;
    Cfg(1002).CrtDmg = 1.5f;
    Arm();
    SetAttr(EAttrKey::AtkAdd, 15);
    engine::Ref<MonsterCtrl> golem = Create(Golem, {0.6f, 0, 0});
    WeaponCtrl* w = Mount(1002);
    Seconds(0.5f);
    ASSERT_TRUE(golem);
    EXPECT_EQ(golem->Data->CurHp, 100 - expected);
    EXPECT_EQ(w->TotalDmg(), expected);
}

INSTANTIATE_TEST_SUITE_P(Crit, BulletDamageTest, testing::Values(std::pair{0, 11}, std::pair{100, 16}));

// Pierce and the number of monsters in a line of three that the bullet hits.
class BulletPierceTest : public BulletCtrlTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(BulletPierceTest, PierceEndsTheBulletAfterThatManyHitsAndZeroNever) {
    auto [pierce, expected] = GetParam();
    Row(1003).Pierce = pierce;
    Arm();
    std::vector<engine::Ref<MonsterCtrl>> line;
    for (float x : {-0.6f, -1.2f, -1.8f}) line.push_back(Create(Golem, {x, 0, 0}));
    WeaponCtrl* w = Mount(1003);
    Seconds(1);
    int hit = 0;
    for (auto& m : line) hit += m && m->Data->CurHp < 100 ? 1 : 0;
    EXPECT_EQ(hit, expected);
    EXPECT_EQ(w->TotalDmg(), 10 * expected);
    if (pierce > 0) {
        // Ended on its last hit and back in its pool.
        EXPECT_TRUE(Bullets("1003").empty());
        EXPECT_EQ(LmPoolMgr::Instance().FindPool("Assets/Prefabs/Fight/Bullets/1003.prefab")->IdleCount(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Pierce, BulletPierceTest,
                         testing::Values(std::pair{1, 1}, std::pair{2, 2}, std::pair{0, 3}));

TEST_F(BulletCtrlTest, AMonsterKilledByTheHitIsNotKnockedBack) {
    Cfg(1003).Knockback = 2;
    Arm();
    engine::Ref<MonsterCtrl> slime = Create(Slime, {-0.6f, 0, 0});  // Hp 10: dies of one hit
    Mount(1003);
    for (int i = 0; i < 30 && slime && slime->Data->CurHp > 0; ++i) Step();
    ASSERT_TRUE(slime);
    EXPECT_LE(slime->Data->CurHp, 0);
    EXPECT_FLOAT_EQ(slime->KnockbackTime, 0);
}

TEST_F(BulletCtrlTest, ASurvivorIsKnockedBack) {
    Cfg(1003).Knockback = 2;
    Monsters[2].Spd = 500;  // the push scales with the monster's speed
    Arm();
    engine::Ref<MonsterCtrl> golem = Create(Golem, {-0.6f, 0, 0});
    Mount(1003);
    bool knocked = false;
    for (int i = 0; i < 30 && !knocked; ++i) {
        Step();
        knocked = golem->Data->CurHp < 100 && golem->KnockbackTime > 0;
    }
    EXPECT_TRUE(knocked);
}

TEST_F(BulletCtrlTest, ABulletWithoutTimeLimitEndsOffScreenAndAReusedOneStartsClean) {
    Row(1003).Pierce = 3;
    Arm();
    Mount(1003);
    Step(3);  // the first instance loads its template
    ASSERT_EQ(Bullets("1003").size(), 1u);
    Seconds(1.5f);  // 5 units/s: off the +-3.2 view
    EXPECT_TRUE(Bullets("1003").empty());
    const LmPoolMgr::LmObjPool* pool = LmPoolMgr::Instance().FindPool("Assets/Prefabs/Fight/Bullets/1003.prefab");
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->IdleCount(), 1);
    Step(509);  // frame 602: the second volley (10 s) took the same instance a frame ago
    std::vector<BulletCtrl*> again = Bullets("1003");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(pool->CurCount(), 1);
    EXPECT_FLOAT_EQ(again[0]->Duration, 0);
    EXPECT_LT(Vec3::Distance(again[0]->GetNode()->Position(), _tank->Position()), 0.2f);
}

class BulletSizeTest : public BulletCtrlTest, public testing::WithParamInterface<bool> {};

TEST_P(BulletSizeTest, TheBulletTakesTheSizeOfItsRowUnlessTheWeaponIgnoresArea) {
    bool ignore = GetParam();
    Row(1003).Area = 2;
    Cfg(1003).IgnoreAreaAdd = ignore;
    Arm();
    SetAttr(EAttrKey::AtkAreaAdd, 50);
    Mount(1003);
    Step(3);
    std::vector<BulletCtrl*> b = Bullets("1003");
    ASSERT_EQ(b.size(), 1u);
    float expected = ignore ? 1.0f : 3.0f;
    EXPECT_FLOAT_EQ(b[0]->GetNode()->LocalScale().x, expected);
    EXPECT_FLOAT_EQ(b[0]->GetNode()->LocalScale().z, expected);
}

INSTANTIATE_TEST_SUITE_P(IgnoreArea, BulletSizeTest, testing::Bool());

}  // namespace
}  // namespace weapontest
