// The cosmic cannon: a beam on the tank for 10 s (longer with the duration bonus) that
// follows the tank's heading and hits what is inside it on a short tick.
#include <gtest/gtest.h>

#include <cmath>

#include "fight/TankCtrl.h"
#include "fight/bullets/BulletCtrl4007.h"
#include "fight/weapons/WeaponCtrl4007.h"
#include "fight/weapons/WeaponFixture.h"

namespace weapontest {
namespace {

using cfgs::EAttrKey;
using monstertest::Golem;

class CosmicCannonTest : public WeaponTest {
protected:
    CosmicCannonTest() {
        Monsters[2].Spd = 0;  // Golems (Hp 100) stand still and resist kills
        Monsters[2].Hp = 100000;
    }
    std::vector<WeaponCtrl4007*> Cannons() { return TankNode()->GetComponentsInChildren<WeaponCtrl4007>(); }
    std::vector<BulletCtrl4007*> Beams() { return TankNode()->GetComponentsInChildren<BulletCtrl4007>(); }
    // Collects the pickup and waits for the beam.
    void Collect() {
        _tank->AddCosmicCannon();
        for (int i = 0; i < 6 && Beams().empty(); ++i) Step();
    }
    static int Lost(const engine::Ref<MonsterCtrl>& m) { return 100000 - static_cast<int>(m->Data->CurHp); }
};

TEST_F(CosmicCannonTest, LastsItsDurationAndASecondPickupMeanwhileChangesNothing) {
    Arm();
    SetAttr(EAttrKey::DurationAdd, 50);
    Collect();
    ASSERT_EQ(Cannons().size(), 1u);
    ASSERT_EQ(Beams().size(), 1u);
    EXPECT_FLOAT_EQ(Cannons()[0]->Duration(), 15);
    Seconds(7.0f);
    _tank->AddCosmicCannon();
    Step(3);
    ASSERT_EQ(Cannons().size(), 1u);
    EXPECT_EQ(Beams().size(), 1u);
    EXPECT_FLOAT_EQ(Cannons()[0]->Duration(), 15);
    EXPECT_GT(Cannons()[0]->CurDuration(), 7.0f);
    Seconds(7.8f);
    EXPECT_EQ(Cannons().size(), 1u);
    Seconds(0.4f);  // 15.2 s since the first pickup
    EXPECT_TRUE(Cannons().empty());
    EXPECT_TRUE(Beams().empty());
    // Once it is gone, the next pickup brings a new cannon.
    Collect();
    EXPECT_EQ(Cannons().size(), 1u);
    EXPECT_EQ(Beams().size(), 1u);
}

TEST_F(CosmicCannonTest, TheBeamHitsWhatIsAheadOnItsTickWithTheAttackBonus) {
    Arm();
    SetAttr(EAttrKey::AtkAdd, 10);
    _tank->LastDir = {1, 0};
    engine::Ref<MonsterCtrl> ahead = Create(Golem, {1.5f, 0, 0});
    engine::Ref<MonsterCtrl> behind = Create(Golem, {-1.5f, 0, 0});
    Collect();
    ASSERT_EQ(Beams().size(), 1u);
    EXPECT_FLOAT_EQ(Beams()[0]->Dmg(), 33);
    Seconds(0.5f);
    // 33 a tick; a tick of 0.02 s runs at most once a frame (30 frames here).
    EXPECT_EQ(Lost(ahead) % 33, 0);
    EXPECT_LE(Lost(ahead), 33 * 30);
    EXPECT_GE(Lost(ahead), 33 * 10);
    EXPECT_EQ(Lost(behind), 0);
}

TEST_F(CosmicCannonTest, TheBeamTurnsWithTheTanksHeading) {
    Arm();
    engine::Ref<MonsterCtrl> up = Create(Golem, {0, 0, 1.2f});
    engine::Ref<MonsterCtrl> left = Create(Golem, {-1.5f, 0, 0});
    // The tank's first heading is to the left.
    Collect();
    Seconds(0.2f);
    EXPECT_GT(Lost(left), 0);
    EXPECT_EQ(Lost(up), 0);
    _tank->LastDir = {0, 1};
    Step();
    float y = std::fmod(Cannons()[0]->GetNode()->LocalEulerAngles().y + 360.0f, 360.0f);
    EXPECT_NEAR(y, 270, 1e-3);  // -90: +X turned toward +Z, up the screen
    Step(2);  // contacts follow the turned beam
    int leftBefore = Lost(left);
    Seconds(0.3f);
    EXPECT_GT(Lost(up), 0);
    EXPECT_EQ(Lost(left), leftBefore);
}

}  // namespace
}  // namespace weapontest
