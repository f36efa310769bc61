// The home page: its intro and the tap that ends it, the background dimming, the one-time
// forced power-up refund, the music, and where each button leads.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/audio/LmAudioMgr.h"
#include "meta/BagMgr.h"
#include "meta/PowerUpMgr.h"
#include "meta/home/PageLevel.h"
#include "meta/power_up_ui/PopupForceResetPowerUp.h"
#include "meta/tank_ui/PageTank.h"
#include "meta/load/HubFixture.h"

namespace hubtest {
namespace {

class PageHomeTest : public HubFixture {
protected:
    static std::string HomeButton(const std::string& name) { return std::string(HomePath) + "/" + name; }
};

TEST_F(PageHomeTest, TheIntroBlocksTapsUntilItEndsThenTheBackgroundDims) {
    Save().SaveBool("AgreePrivacy", true);
    Start();
    ASSERT_TRUE(RunUntil([] { return Home() && Home()->Anim() && Home()->Anim()->Controller(); }));
    PageHome* home = Home();
    EXPECT_EQ(home->Anim()->CurrentState(), "AnimShow");
    EXPECT_TRUE(home->blockLayer->ActiveSelf());
    EXPECT_FALSE(home->IntroEnded());
    Frames(10);
    EXPECT_EQ(Music(), "bgm_home");
    EXPECT_TRUE(LmAudioMgr::Instance().BgmSource()->Loop());
    // A tap on Start during the intro lands on the block layer, which ends the intro instead.
    ASSERT_TRUE(RunUntil([] { return Home()->IntroEnded(); }, 240));
    EXPECT_FALSE(home->blockLayer->ActiveSelf());
    EXPECT_EQ(home->Anim()->CurrentState(), "AnimShow");  // it ran to its own end
    EXPECT_GT(home->imgBg->Tint.a, 0.99f);  // the dimming has just begun
    Frames(60);
    EXPECT_NEAR(home->imgBg->Tint.a, 1 - (1 - PageHome::BgAlpha) * 0.5f, 0.02f);  // linear over 2 s
    Frames(70);
    EXPECT_FLOAT_EQ(home->imgBg->Tint.a, PageHome::BgAlpha);
}

TEST_F(PageHomeTest, ATapDuringTheIntroEndsItAtOnceOnItsEndPose) {
    Save().SaveBool("AgreePrivacy", true);
    Start();
    ASSERT_TRUE(RunUntil([] { return Home() && Home()->Anim() && Home()->Anim()->Controller(); }));
    Frames(2);
    Tap(HomeButton("BtnStart"));  // covered by the block layer
    PageHome* home = Home();
    EXPECT_TRUE(home->IntroEnded());
    EXPECT_FALSE(home->blockLayer->ActiveSelf());
    EXPECT_EQ(home->Anim()->CurrentState(), "AnimBreak");
    EXPECT_FALSE(Ui().IsOpenOrLoading(PageTank::Prefab));  // the tap went nowhere else
    Frames(120);
    EXPECT_EQ(home->Anim()->CurrentState(), "AnimBreak");
}

// A save from before the one-time refund: with power-ups it refunds them and shows its
// popup once; without, it only records that it ran; once recorded, it never runs again.
TEST_F(PageHomeTest, TheForcedPowerUpRefundRunsOncePerSave) {
    struct Case {
        bool withPowerUps;
        bool alreadyDone;
        bool refunded;
    };
    for (Case c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "power-ups " << c.withPowerUps << ", done " << c.alreadyDone);
        engine::Engine::ResetForTests();
        SetUp();
        if (c.withPowerUps) {
            Save().SaveObj("PowerUp", std::map<int32_t, int32_t>{{1, 2}});
            Save().SaveInt("PowerUpCost", 300);
        }
        if (c.alreadyDone) Save().SaveBool("ForceResetPowerUp", true);
        Save().SaveBool("AgreePrivacy", true);
        Start();
        bool askedForPopup = false;
        ASSERT_TRUE(RunUntil([&] {
            askedForPopup = askedForPopup || Ui().IsOpenOrLoading(PageHome::PopupForceResetPowerUpPrefab);
            return Home() && Home()->IntroEnded();
        }));
        Frames(30);
        EXPECT_TRUE(Save().LoadBool("ForceResetPowerUp", false));
        EXPECT_EQ(askedForPopup, c.refunded);
        EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::GoldId), c.refunded ? 300 : 0);
        EXPECT_EQ(PowerUpMgr::Instance().PowerUpDict().empty(), c.refunded || !c.withPowerUps);
        EXPECT_EQ(Ui().PopupKeys(), c.refunded ? std::vector<std::string>{"PopupForceResetPowerUp"}
                                               : std::vector<std::string>{});
        EXPECT_NE(Home(), nullptr);
    }
}

TEST_F(PageHomeTest, StartWithMap2LockedOpensTheTankPageForLevel1) {
    ASSERT_NE(StartToHome(), nullptr);
    Tap(HomeButton("BtnStart"));
    ASSERT_TRUE(RunUntil([] { return Ui().GetUI(PageTank::Prefab) != nullptr; }, 60));
    Frames(5);
    EXPECT_EQ(Ui().GetUIComp<PageTank>(PageTank::Prefab)->Level(), 1);
    EXPECT_EQ(Music(), "bgm_select");
    EXPECT_FALSE(Ui().IsOpenOrLoading(PageLevel::Prefab));
    EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::EnergyId), 30);  // nothing spent before the fight starts
}

TEST_F(PageHomeTest, StartWithMap2UnlockedOpensTheLevelPageToTheSelectMusic) {
    Save().SaveString("Ach", "[32]");  // the first clear, which unlocks map 2
    ASSERT_NE(StartToHome(), nullptr);
    Tap(HomeButton("BtnStart"));
    ASSERT_TRUE(RunUntil([] { return Ui().GetUI(PageLevel::Prefab) != nullptr; }, 60));
    Frames(10);
    EXPECT_EQ(Music(), "bgm_select");
    EXPECT_FALSE(Ui().IsOpenOrLoading(PageTank::Prefab));
}

// The achievements page and the book bring their own music and give the home music back
// when closed; the settings popup leaves the home music on.
TEST_F(PageHomeTest, EachButtonOpensItsScreenToItsMusic) {
    ASSERT_NE(StartToHome(), nullptr);
    struct Case {
        const char* button;
        const char* prefab;
        const char* music;
    };
    for (Case c : {Case{"BtnAch", PageHome::PageAchPrefab, "bgm_ach"}, Case{"BtnBook", PageHome::PageBookPrefab, "bgm_book"},
                   Case{"BtnSetting", PageHome::PopupSettingPrefab, "bgm_home"}}) {
        SCOPED_TRACE(c.button);
        Tap(HomeButton(c.button));
        ASSERT_TRUE(RunUntil([&] { return Ui().GetUI(c.prefab) != nullptr; }, 60));
        Frames(5);
        EXPECT_EQ(Music(), c.music);
        if (std::string(c.button) == "BtnSetting") break;
        Tap("BaseLayer/" + Ui().KeyOf(c.prefab) + "(Clone)/BtnClose");
        Frames(5);
        EXPECT_EQ(Music(), "bgm_home");
    }
}

}  // namespace
}  // namespace hubtest
