// The fight session: entering, the clock and waves, victory, defeat, exit, the revive and
// its camera sequence, leaving, the saved toggles.
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "fight/FightFixture.h"
#include "fight/TextFly.h"
#include "fight/monsters/MonsterMgr.h"
#include "tables/BossData.h"
#include "tables/Monster.h"
#include "engine/audio/AudioSource.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/res/LmPoolMgr.h"
#include "framework/save/LmSaveMgr.h"
#include "framework/ui/LmUiMgr.h"

using cfgs::EAttrKey;
using engine::Camera;
namespace fs = std::filesystem;

namespace {

// Drives the fight session from outside: each test sets its table rows, enters, steps frames and
// reads back the clock, wave, music, camera, input block and time scale. Kill is the way into
// defeat, or into a revive when the tank has a ReLife attribute. Ending a fight sets the time
// scale to 0 and nothing in these tests relies on it coming back by itself, so those that go on to
// another fight set it to 1 by hand. Rows also persist between entries, so loops undo what they
// add.
class FightMgrTest : public fighttest::FightFixture {
protected:
    // A hit far beyond the tank's HP, from nobody in particular.
    void Kill() { Tank()->Hurt(LmDmgData(nullptr, 100000)); }
};

TEST_F(FightMgrTest, EnteringBuildsTheSceneAndTheClockCountsTwoUnitsPerSecond) {
    ASSERT_TRUE(Enter());
    ASSERT_NE(Root(), nullptr);
    ASSERT_NE(Tank(), nullptr);
    EXPECT_EQ(Tank()->GetNode()->Parent(), Root()->GetNode());
    EXPECT_EQ(Fight().WaveId(), 1);
    EXPECT_FALSE(Fight().GameOver);
    EXPECT_EQ(Camera::Main().FollowTarget(), engine::Ref<engine::Node>(Tank()->GetNode()));
    EXPECT_EQ(PlayingMusic(), "bgm_map1");
    // The clock has already moved while Enter was stepping, so the difference is measured and not
    // the reading.
    float start = Fight().FightTime;
    Seconds(3);
    EXPECT_NEAR(Fight().FightTime - start, 6, 1e-3);
}

TEST_F(FightMgrTest, ReachingTheLevelTimeExactlyWins) {
    Levels = {fighttest::MakeLevel(1, 6)};
    ASSERT_TRUE(Enter());
    // Half-second frames advance the clock by exactly 1 per frame.
    Fight().FightTime = 0;
    while (Fight().FightTime < 5) Step(0.5f);
    // Stopping at exactly 5 makes the next step land on exactly 6, so the win must come on
    // reaching the level time, not on passing it.
    ASSERT_FLOAT_EQ(Fight().FightTime, 5);
    EXPECT_FALSE(Fight().GameOver);
    Step(0.5f);
    EXPECT_FLOAT_EQ(Fight().FightTime, 6);
    EXPECT_TRUE(Fight().GameOver);
    EXPECT_EQ(Fight().Result(), FightResult::Win);
    EXPECT_FALSE(Fight().IsTicking());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    Step();  // the music loads by the next frame
    EXPECT_EQ(PlayingMusic(), "bgm_win");
    EXPECT_FALSE(LmAudioMgr::Instance().BgmSource()->Loop());
}

TEST_F(FightMgrTest, WavesAdvanceOnTheirTimeAndOnlyAMapChangeAppliesBoxAndMusic) {
    // Wave 2 has Map 0 but carries box 7 and music 7, which must not show up anywhere. Times are
    // clock readings, not lengths: wave 2 runs from 4 to 8.
    Waves = {fighttest::MakeWave(1, 1, 4, 1, 1, 1), fighttest::MakeWave(1, 2, 8, 0, 7, 7),
             fighttest::MakeWave(1, 3, 0, 2, 2, 2)};
    ASSERT_TRUE(Enter());
    while (Fight().FightTime <= 4) Step(0.25f);
    EXPECT_EQ(Fight().WaveId(), 2);
    EXPECT_EQ(Fight().BoxId, 1);  // wave 2 has no map: box kind, music and map stay
    EXPECT_EQ(Fight().BgmId, 1);
    EXPECT_EQ(PlayingMusic(), "bgm_map1");
    while (Fight().FightTime <= 8) Step(0.25f);
    EXPECT_EQ(Fight().WaveId(), 3);
    EXPECT_EQ(Fight().BoxId, 2);
    EXPECT_EQ(Fight().BgmId, 2);
    EXPECT_EQ(Root()->MapId(), 2);
    // BgmId changes with the wave, but the clip itself is only there a frame later.
    Step();
    EXPECT_EQ(PlayingMusic(), "bgm_map2");
    // A wave whose Time is 0 is never left.
    Seconds(10, 0.5f);
    EXPECT_EQ(Fight().WaveId(), 3);
}

TEST_F(FightMgrTest, AMissingNextWaveKeepsTheLastOneWithOneWarning) {
    Waves = {fighttest::MakeWave(1, 1, 2, 1, 1, 1)};
    ASSERT_TRUE(Enter());
    // Five seconds are 10 clock units, so the end of wave 1 at 2 stays overdue for many frames,
    // and still only one warning may be logged.
    Seconds(5, 0.25f);
    EXPECT_EQ(Fight().WaveId(), 1);
    EXPECT_TRUE(Fight().IsTicking());
    EXPECT_EQ(engine::Log::CountContaining("has no wave 2"), 1);
}

// The real slime as the only monster, and a boss of it that plays meeting music 1.
cfgs::BossData SlimeBossWithMusic1(std::vector<cfgs::Monster>& monsters) {
    FixtureTables::LoadReal();
    // The row is copied, because the next Enter loads the small tables in place of the real ones.
    // This also replaces the caller's monster list.
    monsters = {*cfgs::LmCfgUtils::Tables().TbMonster.Get(1001, 1)};
    cfgs::BossData boss;
    boss.MonsterKey.Id = 1001;
    boss.MonsterKey.SubId = 1;
    boss.BossBgm = 1;
    return boss;
}

TEST_F(FightMgrTest, AWaveChangeUnderALivingBossSetsTheMusicNumberButKeepsTheBossMusic) {
    const cfgs::BossData boss = SlimeBossWithMusic1(Monsters);
    Waves = {fighttest::MakeWave(1, 1, 6, 1, 1, 1), fighttest::MakeWave(1, 2, 0, 2, 2, 2)};
    // The boss belongs to the first wave, so it is still alive when wave 2 changes the map at
    // clock 6.
    Waves[0].Boss = {boss};
    Tanks[0].BaseAttrList[0].Value = 1e6f;  // outlives the boss's touch
    ASSERT_TRUE(Enter());
    // Two seconds are 4 clock units: the meeting music has given way to the fight music, and wave
    // 2 is still ahead.
    Seconds(2);
    ASSERT_EQ(MonsterMgr::Instance().BossCount(), 1);
    EXPECT_EQ(PlayingMusic(), "bgm_fight1");
    while (Fight().WaveId() < 2) Step();
    EXPECT_EQ(Fight().BgmId, 2);
    EXPECT_EQ(Fight().BoxId, 2);
    // Leaves time for a wrongly started map track to load, so the check below would catch it.
    Seconds(0.5f);
    EXPECT_EQ(PlayingMusic(), "bgm_fight1");
}

TEST_F(FightMgrTest, AWaveThatChangesTheMapAndBringsABossKeepsTheBossMeetingMusic) {
    const cfgs::BossData boss = SlimeBossWithMusic1(Monsters);
    Waves = {fighttest::MakeWave(1, 1, 4, 1, 1, 1), fighttest::MakeWave(1, 2, 0, 2, 2, 2)};
    Waves[1].Boss = {boss};
    // The first base attribute is the tank's maximum HP; a million keeps it alive under the boss.
    Tanks[0].BaseAttrList[0].Value = 1e6f;
    ASSERT_TRUE(Enter());
    Step();
    ASSERT_EQ(PlayingMusic(), "bgm_map1");
    while (Fight().WaveId() < 2) Step();
    // The wave's music number is recorded although its track is not heard, because the boss
    // arriving in the same wave takes the music over.
    EXPECT_EQ(Fight().BgmId, 2);
    EXPECT_EQ(Root()->MapId(), 2);
    Seconds(0.5f);
    EXPECT_EQ(MonsterMgr::Instance().BossCount(), 1);
    EXPECT_EQ(PlayingMusic(), "bgm_meet1");
    // The meeting track is still on after 0.5 s and has been followed by the fight track by 2 s.
    Seconds(1.5f);
    EXPECT_EQ(PlayingMusic(), "bgm_fight1");
}

TEST_F(FightMgrTest, DefeatPlaysTheCloseUpOnUnscaledTimeThenLiftsTheBlock) {
    ASSERT_TRUE(Enter());
    Kill();
    EXPECT_TRUE(Fight().GameOver);
    EXPECT_EQ(Fight().Result(), FightResult::Fail);
    EXPECT_TRUE(Tank()->IsDefeated());
    EXPECT_EQ(Tank()->Spr->SortingOrder(), TankCtrl::DieSortingOrder);
    EXPECT_FALSE(Tank()->Anim->Enabled());
    // Scaled time stands still from here on, so the close-up can only advance on unscaled time.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_EQ(LmUiMgr::Instance().BlockCount(), 1);
    // 181 frames, just past the 3 s close-up. The further 61 frames below pass the 1 s wait, after
    // which the block is lifted.
    Seconds(3.02f);
    EXPECT_FLOAT_EQ(Camera::Main().Fov(), FightMgr::CloseFov);
    EXPECT_FLOAT_EQ(Camera::Main().FollowHeight(), FightMgr::CloseFollowHeight);
    EXPECT_EQ(LmUiMgr::Instance().BlockCount(), 1);  // the 1 s wait
    Seconds(1.02f);
    EXPECT_EQ(LmUiMgr::Instance().BlockCount(), 0);
    EXPECT_EQ(PlayingMusic(), "bgm_fail");
    EXPECT_FALSE(Fight().IsTicking());
}

TEST_F(FightMgrTest, ExitEndsAtOnceWithoutCloseUpAndKeepsTheMapMusic) {
    ASSERT_TRUE(Enter());
    Step();
    Fight().Exit();
    EXPECT_TRUE(Fight().GameOver);
    EXPECT_EQ(Fight().Result(), FightResult::Exit);
    EXPECT_FALSE(Fight().IsTicking());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    // Long enough for a close-up to have moved the camera, had one been started.
    Seconds(2);
    EXPECT_FLOAT_EQ(Camera::Main().Fov(), FightMgr::NormalFov);
    EXPECT_EQ(PlayingMusic(), "bgm_map1");
    EXPECT_EQ(LmUiMgr::Instance().BlockCount(), 0);
}

TEST_F(FightMgrTest, AReviveAfterAHugeHitLeavesExactlyHalfHpAndThreeSecondsOfInvulnerability) {
    Tanks[0].BaseAttrList.push_back(fighttest::MakeAttr(EAttrKey::ReLife, 1));
    // Half of an odd maximum has a fraction, so rounding to whole HP would be noticed.
    Tanks[0].BaseAttrList[0].Value = 101;  // an odd maximum: half is 50.5
    ASSERT_TRUE(Enter());
    Kill();
    EXPECT_FALSE(Fight().GameOver);
    EXPECT_EQ(Tank()->Data->ReviveCount, 1);
    // HP stays below zero during the sequence and is set only at its end. Adding half the maximum
    // to what is left of such a hit would not bring the tank back.
    EXPECT_LT(Tank()->Data->CurHp, 0);
    EXPECT_FALSE(Fight().IsTicking());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    Tank()->Hurt(LmDmgData(nullptr, 5));  // ignored while reviving
    // The revive has three parts of 1 s each: the camera moves in, the HP bar refills to half, the
    // camera moves back. Each wait ends just after one of them.
    Seconds(1.01f);
    EXPECT_FLOAT_EQ(Camera::Main().Fov(), FightMgr::CloseFov);
    EXPECT_FLOAT_EQ(Camera::Main().FollowHeight(), FightMgr::CloseFollowHeight);
    Seconds(1.01f);
    EXPECT_NEAR(Tank()->HpBar->LocalScale().x, 0.5f, 1e-4);
    Seconds(1.02f);
    EXPECT_FLOAT_EQ(Tank()->Data->CurHp, 50.5f);
    EXPECT_TRUE(Tank()->IsDaddy());
    EXPECT_TRUE(Fight().IsTicking());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FLOAT_EQ(Camera::Main().Fov(), FightMgr::NormalFov);
    EXPECT_FLOAT_EQ(Camera::Main().FollowHeight(), FightMgr::NormalFollowHeight);
    EXPECT_EQ(LmUiMgr::Instance().BlockCount(), 0);
    // The tank is invulnerable now, so this hit must leave the HP at 50.5.
    Tank()->Hurt(LmDmgData(nullptr, 5));
    EXPECT_FLOAT_EQ(Tank()->Data->CurHp, 50.5f);
    // The waits have overshot the 3 s sequence by 3 frames, about 0.05 s. Adding 2.9 s gives 2.95
    // s of protection used, still under 3; the next 0.15 s brings it to 3.1 s and ends it.
    Seconds(2.9f);
    EXPECT_TRUE(Tank()->IsDaddy());
    Seconds(0.15f);
    EXPECT_FALSE(Tank()->IsDaddy());
    // The second death finds no revive left.
    Kill();
    EXPECT_TRUE(Fight().GameOver);
    EXPECT_EQ(Fight().Result(), FightResult::Fail);
}

TEST_F(FightMgrTest, AReviveEndingUnderALevelUpOrWantedPopupLeavesTheFightPaused) {
    for (const char* popup : {"PopupLvUp", "PopupWanted"}) {
        Tanks[0].BaseAttrList.push_back(fighttest::MakeAttr(EAttrKey::ReLife, 1));
        ASSERT_TRUE(Enter());
        // Opened before the kill, so the popup is already up when the revive ends.
        OpenPopup(popup);
        ASSERT_NE(LmUiMgr::Instance().GetUI(std::string("Assets/Prefabs/FightUi/") + popup + ".prefab"), nullptr);
        Kill();
        Seconds(3.1f);
        // Ticking again and standing still are separate: the session has resumed, but the time
        // scale stays 0 while the popup is open.
        EXPECT_TRUE(Fight().IsTicking()) << popup;
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0) << popup;
        EXPECT_FLOAT_EQ(Tank()->Data->CurHp, 50) << popup;
        // The next pass needs a clean start: no scene, no popup, a running clock and a tank
        // without the extra ReLife row.
        Fight().ExitFight();
        LmUiMgr::Instance().RemoveAllUI();
        engine::Time::SetTimeScale(1);
        Step();
        Tanks[0].BaseAttrList.pop_back();
    }
}

TEST_F(FightMgrTest, VictoryClearsMonstersAndDamageNumbersAtOnce) {
    Levels = {fighttest::MakeLevel(1, 40)};
    ASSERT_TRUE(Enter());
    while (Fight().FightTime < 39.5f) Step();
    // Launched at about 39.5 of 40, so both numbers are still in the air when the fight is won a
    // few frames later.
    FightMgr::ShowTextFly({0, 0, 0}, "12", LmEDmgType::Crit);
    FightMgr::ShowTextFly({1, 0, 0}, "7", LmEDmgType::Normal);
    Step();
    Step();
    ASSERT_EQ(FlyingNumbers().size(), 2u);
    ASSERT_FALSE(Fight().GameOver);
    while (!Fight().GameOver) Step();
    // Checked on the very frame of the win: the numbers must already be marked for destruction,
    // without a further step.
    EXPECT_TRUE(FlyingNumbers().empty());
    Step();
    // Passing true includes inactive nodes, so numbers resting in the pool must be gone as well.
    EXPECT_TRUE(Root()->GetNode()->GetComponentsInChildren<TextFly>(true).empty());
    EXPECT_EQ(MonsterMgr::Instance().MonsterCount(), 0);
    EXPECT_EQ(LmPoolMgr::Instance().FindPool(FightMgr::TextFlyPrefab), nullptr);
}

TEST_F(FightMgrTest, LeavingDestroysTheSceneAndResetsTheCamera) {
    ASSERT_TRUE(Enter());
    // The HUD came up with the fight, on the base layer.
    EXPECT_EQ(LmUiMgr::Instance().GetUI("Assets/Prefabs/FightUi/PageFight.prefab"), Fight().PageFight->GetNode());
    Kill();
    // Lets the 4 s end sequence finish, so this covers leaving after it; leaving in the middle has
    // its own test.
    Seconds(4.1f);
    Fight().ExitFight();
    Seconds(1);  // the HUD closes with its fade
    EXPECT_EQ(LmUiMgr::Instance().GetUI("Assets/Prefabs/FightUi/PageFight.prefab"), nullptr);
    EXPECT_FALSE(Fight().PageFight);
    EXPECT_FALSE(Fight().TankCtrl);
    EXPECT_FALSE(Fight().FightRoot);
    EXPECT_FALSE(Camera::Main().FollowTarget());
    EXPECT_FLOAT_EQ(Camera::Main().Fov(), FightMgr::NormalFov);
    EXPECT_FLOAT_EQ(Camera::Main().FollowHeight(), FightMgr::NormalFollowHeight);
}

TEST_F(FightMgrTest, LeavingDuringTheReviveOrTheEndCloseUpReleasesTheInputBlock) {
    // The first pass dies with a revive left and leaves during the revive sequence, the second
    // without one and leaves during the close-up of defeat.
    for (int reLife : {1, 0}) {
        if (reLife) Tanks[0].BaseAttrList.push_back(fighttest::MakeAttr(EAttrKey::ReLife, 1));
        ASSERT_TRUE(Enter());
        Kill();
        ASSERT_EQ(Fight().GameOver, reLife == 0);
        // Half a second lies well inside either sequence, and the assertions after it confirm that
        // the block is still held.
        Seconds(0.5f);
        ASSERT_TRUE(Fight().IsCameraSequencePlaying());
        ASSERT_EQ(LmUiMgr::Instance().BlockCount(), 1);
        Fight().ExitFight();
        EXPECT_EQ(LmUiMgr::Instance().BlockCount(), 0) << "ReLife " << reLife;
        EXPECT_FALSE(LmUiMgr::Instance().IsBlockLayerShown()) << "ReLife " << reLife;
        engine::Time::SetTimeScale(1);
        // Longer than the 3 s revive and the 4 s ending, so a sequence that was still alive would
        // have reached its last callbacks.
        Seconds(5);
        // The killed sequence neither lifts the block a second time nor opens the results.
        EXPECT_EQ(LmUiMgr::Instance().BlockCount(), 0) << "ReLife " << reLife;
        EXPECT_FALSE(LmUiMgr::Instance().IsOpenOrLoading("Assets/Prefabs/FightUi/PopupEnd.prefab")) << "ReLife " << reLife;
        ASSERT_TRUE(Enter());
        EXPECT_EQ(LmUiMgr::Instance().BlockCount(), 0) << "ReLife " << reLife;
        Fight().ExitFight();
        Step();
        if (reLife) Tanks[0].BaseAttrList.pop_back();
    }
}

int LoggedErrors() {
    int n = 0;
    // The comparison adds 1 for an error and 0 for other lines. It covers what was captured since
    // the last clear.
    for (const engine::LogLine& line : engine::Log::Captured()) n += line.Level == engine::LogLevel::Error;
    return n;
}

TEST_F(FightMgrTest, AnUnknownLevelEndsTheEntryWithOneErrorAndChangesNothing) {
    Levels = {fighttest::MakeLevel(1, 100)};
    FixtureTables tables;
    tables.Set("tbtank", Tanks).Set("tblevel", Levels).Set("tbwave", Waves);
    tables.Load();
    Step();
    // Only level 1 is in the table. Start is called directly because Enter would build its own
    // tables and wait for a tick that never comes.
    FightMgr::Start(&cfgs::LmCfgUtils::Tables().TbTank.Get(1), 9);
    Seconds(0.1f);
    EXPECT_FALSE(Fight().IsTicking());
    EXPECT_FALSE(Fight().TankCtrl);
    EXPECT_EQ(Fight().LevelCfg, nullptr);
    EXPECT_EQ(PlayingMusic(), "");
    EXPECT_EQ(LoggedErrors(), 1);
    EXPECT_EQ(engine::Log::CountContaining("the fight could not start"), 1);
}

// A missing template: one error, everything the entry built goes (scene root, music, the
// fight's numbers), and the game stays as it was, ready for the next fight.
TEST_F(FightMgrTest, AFightWhoseTemplateIsMissingTearsDownWhatItBuiltAndLeavesTheGameAsItWas) {
    for (const char* missing : {"Tank.prefab.json", "FightRoot.prefab.json"}) {
        // A complete lost fight goes first, so the failed entry has an earlier result and a
        // GameOver flag that it must leave alone.
        ASSERT_TRUE(Enter());
        Kill();
        Seconds(4.1f);
        Fight().ExitFight();
        engine::Time::SetTimeScale(1);
        // Silenced here, so music playing after the failed entry could only have been started by
        // it.
        LmAudioMgr::Instance().StopBgm();
        Seconds(1);
        const FightResult result = Fight().Result();
        // Counted after the old HUD has closed. The failed entry must bring the number of objects
        // back to exactly this.
        const size_t nodes = engine::World::Instance().ObjectCount();
        const fs::path link = Dir.Root() / "Prefabs" / "Fight" / missing;
        // The link's target is read before the link is removed, so the template can be put back
        // further down.
        const fs::path target = fs::read_symlink(link);
        fs::remove(link);
        // Drops the messages of the first fight, so the counts below belong to the failed entry
        // alone.
        engine::Log::ClearCaptured();

        EXPECT_FALSE(Enter()) << missing;
        // Loads that finish late get a second to arrive, so anything they built after the teardown
        // would be seen.
        Seconds(1);
        EXPECT_EQ(LoggedErrors(), 1) << missing;
        EXPECT_EQ(engine::Log::CountContaining("the fight could not start"), 1) << missing;
        EXPECT_FALSE(Fight().TankCtrl) << missing;
        EXPECT_FALSE(Fight().FightRoot) << missing;
        EXPECT_FALSE(Fight().PageFight) << missing;
        EXPECT_FALSE(Fight().IsTicking()) << missing;
        EXPECT_TRUE(Fight().GameOver) << missing;
        EXPECT_EQ(Fight().Result(), result) << missing;
        EXPECT_FALSE(LmAudioMgr::Instance().BgmSource()->IsPlaying()) << missing;
        EXPECT_EQ(LmUiMgr::Instance().GetUI("Assets/Prefabs/FightUi/PageFight.prefab"), nullptr) << missing;
        EXPECT_EQ(LmUiMgr::Instance().BlockCount(), 0) << missing;
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1) << missing;
        EXPECT_EQ(engine::World::Instance().ObjectCount(), nodes) << missing;

        fs::create_symlink(target, link);
        // The store remembers the failure for the run; the repaired file is read afresh.
        engine::AssetStore::Instance().ForgetFailures();
        // Proves that the failure left nothing behind that would stop a normal fight, and readies
        // the next template's pass.
        ASSERT_TRUE(Enter()) << missing;
        EXPECT_NE(Tank(), nullptr) << missing;
        Fight().ExitFight();
        Step();
    }
}

TEST_F(FightMgrTest, TogglesAreSavedOnlyWhenTheyChange) {
    ASSERT_TRUE(Enter());
    Fight().SetShowArrow(false);  // the current value: nothing is written
    Fight().SetSkipAnim(false);
    // Both defaults are the opposite of the current value: getting true back means that no false
    // was written.
    EXPECT_TRUE(LmSaveMgr::Instance().LoadBool("ShowArrow", true));
    EXPECT_TRUE(LmSaveMgr::Instance().LoadBool("SkipAnim", true));
    Fight().SetShowArrow(true);
    EXPECT_TRUE(Fight().ShowArrow());
    // Here the default is false, so true can only come from the save.
    EXPECT_TRUE(LmSaveMgr::Instance().LoadBool("ShowArrow", false));
    // The next fight reads them back.
    Fight().ExitFight();
    Step();
    // The saved arrow toggle comes back as true, and the one that was never written as false.
    ASSERT_TRUE(Enter());
    EXPECT_TRUE(Fight().ShowArrow());
    EXPECT_FALSE(Fight().SkipAnim());
}

}  // namespace
