// Treasure boxes: the attempt's chance, creation and relocation at the limit, breaking,
// fading and removal, and the tint of a map change.
#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "fight/monsters/BoxCtrl.h"
#include "fight/monsters/MonsterFixture.h"

namespace monstertest {
namespace {

using engine::Ref;
using engine::Vec3;

// Below the box limit the chance is BoxChance times luck, capped at BoxChanceMax. At the limit
// BoxChance is used as it stands, without luck or cap.
TEST(BoxChanceTest, LuckRaisesTheChanceUpToTheCeilingBelowTheLimitOnly) {
    cfgs::Level level;
    level.BoxChance = 30;
    level.BoxChanceMax = 50;
    level.BoxNumMax = 3;
    struct Case {
        float Luck;
        int Boxes;
        float Chance;
    };
    // 30 x 2 = 60 is capped to 50, and 30 x 1.5 = 45 passes uncapped. With 3 boxes both luck 2 and
    // luck 0.5 give the plain 30, so bad luck is ignored at the limit as well.
    for (const Case& c : {Case{2, 0, 50}, Case{1, 2, 30}, Case{1.5f, 0, 45}, Case{2, 3, 30}, Case{0.5f, 3, 30}}) {
        const float chance = MonsterMgr::BoxChance(level, c.Boxes, c.Luck);
        EXPECT_FLOAT_EQ(chance, c.Chance) << c.Luck << " with " << c.Boxes;
    }
    level.BoxChance = 80;  // at the limit not even the ceiling applies
    EXPECT_FLOAT_EQ(MonsterMgr::BoxChance(level, 3, 1), 80);
}

class BoxCtrlTest : public MonsterTest {
protected:
    BoxCtrlTest() {
        _dir.WritePng("Atlas/Fight.png", 64, 16);
        _dir.WriteText("Atlas/Fight.spriteatlasv2", R"({"image": "Fight.png", "sprites": [
            {"name": "box_1_0", "rect": [0, 0, 16, 16]}, {"name": "box_1_1", "rect": [16, 0, 16, 16]},
            {"name": "box_2_0", "rect": [32, 0, 16, 16]}, {"name": "box_2_1", "rect": [48, 0, 16, 16]}]})");
        // An interval of 1 matches the Tick(1) in Attempt, so each call makes one attempt. A limit
        // of 2 means that the third attempt is the one that relocates.
        LevelRow.BoxInterval = 1;
        LevelRow.BoxNumMax = 2;
        // The fight starts last, when the atlas files and the level values are already in place.
        Fight();
    }
    // One box attempt through the box timer; returns the newest box.
    static BoxCtrl* Attempt() {
        // One tick fills the whole box interval. The two frames after it leave the box timer at 0,
        // as the first test below checks, so no further box turns up while a test waits.
        Mgr().Tick(1);
        Step(2);
        // A relocated box also goes to the back of the list, so at the limit this returns the box
        // that was moved.
        return Mgr().Boxes().empty() ? nullptr : Mgr().Boxes().back().Get();
    }
    static std::string SpriteOf(const BoxCtrl* box) {
        const engine::SpritePtr& sprite = box->Spr->GetSprite();
        return sprite ? sprite->Name : "";
    }
};

TEST_F(BoxCtrlTest, AnAttemptMakesAClosedBoxNearTheTankRegisteredLikeAMonster) {
    BoxCtrl* box = Attempt();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(Mgr().BoxTimer(), 0);
    EXPECT_EQ(Mgr().MonsterCount(), 1);
    EXPECT_EQ(box->Data->CurHp, BoxCtrl::Hp);
    // A box has no row in the monster table, so code that handles monsters in general must expect
    // a null Cfg here.
    EXPECT_EQ(box->Data->Cfg, nullptr);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(SpriteOf(box), "box_1_0");
    const float d = box->Position().Magnitude();
    EXPECT_GE(d, MonsterMgr::SpawnMinDistance - 1e-4f);
    EXPECT_LE(d, MonsterMgr::SpawnMaxDistance + 1e-4f);
    // The box can be found through the same search that finds monsters, which makes it a target.
    EXPECT_EQ(Mgr().GetNearestMonsters(box->Position(), 1).size(), 1u);
}

TEST_F(BoxCtrlTest, AtTheLimitASuccessfulAttemptMovesTheOldestBoxInstead) {
    BoxCtrl* first = Attempt();
    BoxCtrl* second = Attempt();
    ASSERT_NE(first, second);
    // With the tank far from the origin, a box that had stayed where it was would fail the
    // distance checks below.
    TankNode()->SetPosition({20, 0, 0});
    EXPECT_EQ(Attempt(), first);  // the oldest went to the back
    EXPECT_EQ(Mgr().BoxCount(), 2);
    EXPECT_EQ(Mgr().MonsterCount(), 2);
    EXPECT_EQ(Mgr().Boxes().front().Get(), second);
    const float d = (first->Position() - TankNode()->Position()).Magnitude();
    EXPECT_GE(d, MonsterMgr::SpawnMinDistance - 1e-4f);
    EXPECT_LE(d, MonsterMgr::SpawnMaxDistance + 1e-4f);
    EXPECT_GT(first->Position().x, 20);  // beyond the tank, seen from where it stood
    // The stored cell has to follow the jump, or searches would still look for the box in its old
    // place.
    EXPECT_EQ(first->Cell, MonsterCell::Of(first->Position()));
}

TEST_F(BoxCtrlTest, ABoxHitHardEnoughOpensFadesAndGoesWithoutCountingAKill) {
    BoxCtrl* box = Attempt();
    // The box has 10 hit points, so 12 damage leaves 10 - 12 = -2. The value is not clamped to
    // zero.
    box->Hurt(LmDmgData(nullptr, 12));
    EXPECT_TRUE(box->IsOpen());
    EXPECT_EQ(box->Data->CurHp, -2);
    box->Hurt(LmDmgData(nullptr, 12));  // opening: ignored
    EXPECT_EQ(box->Data->CurHp, -2);
    Step(2);
    EXPECT_EQ(SpriteOf(box), "box_1_1");
    EXPECT_TRUE(Mgr().GetNearestMonsters(box->Position(), 1).empty());  // no longer a target
    // The box still counts while it is half transparent. It leaves the counts only when the fade
    // ends, within the next 0.3 s.
    Seconds(0.2f);
    EXPECT_LT(box->Spr->GetColor().a, 1);
    EXPECT_EQ(Mgr().BoxCount(), 1);
    Seconds(0.3f);
    EXPECT_EQ(Mgr().BoxCount(), 0);
    EXPECT_EQ(Mgr().MonsterCount(), 0);
    EXPECT_EQ(Mgr().KillCount(), 0);
    // The pointer can still be used after the removal, because the node is switched off and
    // pooled, not destroyed.
    EXPECT_FALSE(box->GetNode()->ActiveSelf());
    // Back from the pool: closed and opaque.
    BoxCtrl* again = Attempt();
    EXPECT_EQ(again, box);
    EXPECT_FALSE(again->IsOpen());
    EXPECT_EQ(again->Spr->GetColor(), engine::Color::White());
}

TEST_F(BoxCtrlTest, ABoxNeitherMovesNorFreezesNorHurtsNorResists) {
    BoxCtrl* box = Attempt();
    box->GetNode()->SetPosition({0.3f, 0, 0});  // on the tank
    // SetPosition does not refile the box in the grid, so its cell is updated by hand.
    Mgr().UpdateMonsterCell(box);
    const float hp = Tank().CurHp;
    box->Knockback(5);
    box->Ice(false, 1, 5);
    Mgr().IceAll();
    Seconds(1);
    EXPECT_EQ(box->Position(), (Vec3{0.3f, 0, 0}));
    EXPECT_FALSE(box->IsFrozen());
    EXPECT_FLOAT_EQ(Tank().CurHp, hp);
    // Even this kill goes through opening and fading: the box is open at once but is removed only
    // during the wait below.
    Mgr().KillAll(true);
    EXPECT_TRUE(box->IsOpen());
    EXPECT_TRUE(box->IsAutoDie);
    Seconds(0.6f);
    EXPECT_EQ(Mgr().BoxCount(), 0);
}

TEST_F(BoxCtrlTest, AMapChangeTintsBoxesBlackAndBackInTheNewKind) {
    BoxCtrl* closed = Attempt();
    FightMgr::Instance().BoxId = 2;
    Mgr().UpdateBox();
    // Going black takes one second, so after half of it the red channel is near 0.5. The sprite
    // changes once the box is black, and a second later the box is white again.
    Seconds(0.5f);
    EXPECT_NEAR(closed->Spr->GetColor().r, 0.5f, 0.05f);
    Seconds(0.55f);
    EXPECT_EQ(SpriteOf(closed), "box_2_0");
    Seconds(1);
    EXPECT_EQ(closed->Spr->GetColor(), engine::Color::White());
}

TEST_F(BoxCtrlTest, AFadingBoxDarkensWhileItFades) {
    BoxCtrl* box = Attempt();
    // Opening and tinting now run together and both write the sprite's colour. Red and alpha must
    // both have dropped, so neither effect may overwrite the other's channel.
    box->Kill(false);
    FightMgr::Instance().BoxId = 2;
    Mgr().UpdateBox();
    Seconds(0.3f);
    const engine::Color c = box->Spr->GetColor();
    EXPECT_LT(c.r, 0.9f);
    EXPECT_LT(c.a, 0.9f);
    Seconds(0.3f);
    EXPECT_EQ(Mgr().BoxCount(), 0);
}

TEST_F(BoxCtrlTest, OnAHorizontalLevelBoxesStandOnTheStripsEdges) {
    cfgs::Level strip = LevelRow;
    strip.SpawnType = cfgs::ELevelSpawnType::Horizontal;
    // The fight keeps the address of this local copy, so the copy must outlive the attempt.
    FightMgr::Instance().LevelCfg = &strip;
    BoxCtrl* box = Attempt();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(std::fabs(box->Position().z), MonsterMgr::BoxStripZ);
}

}  // namespace
}  // namespace monstertest
