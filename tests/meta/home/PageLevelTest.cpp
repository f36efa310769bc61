// The level page: which level buttons show, where a level leads, and closing back home.
#include <gtest/gtest.h>

#include "fight/FightMgr.h"
#include "fight/TankCtrl.h"
#include "framework/audio/LmAudioMgr.h"
#include "meta/BagMgr.h"
#include "meta/home/PageLevel.h"
#include "meta/load/HubFixture.h"
#include "meta/tank_ui/PageTank.h"
#include "tables/Level.h"

namespace hubtest {
namespace {

// Follows the level page from the home page into a fight or back again, on a whole game booted
// in-process. A test goes through OpenLevelPage, which fills the store, boots to the home page and
// taps its start button. From there it reads the page's buttons, follows one through the tank
// page, or closes the page and checks what lies beneath. The passed achievements must be stored
// before the boot.
class PageLevelTest : public HubFixture {
protected:
    static constexpr const char* LevelPath = "BaseLayer/PageLevel(Clone)";

    PageLevel* OpenLevelPage(const std::string& passedAchs) {
        Save().SaveString("Ach", passedAchs);
        if (!StartToHome()) return nullptr;
        Tap(std::string(HomePath) + "/BtnStart");
        RunUntil([] { return Ui().GetUI(PageLevel::Prefab) != nullptr; }, 60);
        Frames(5);
        return Ui().GetUIComp<PageLevel>(PageLevel::Prefab);
    }
};

// Levels 1 and 2 always show; level 3 (list[0]) once achievement 5 unlocked its map.
TEST_F(PageLevelTest, Level3ShowsOnlyOnceItsMapIsUnlocked) {
    for (auto [achs, shown] : {std::pair{"[32]", false}, std::pair{"[32,5]", true}}) {
        SCOPED_TRACE(achs);
        // The loop boots two games inside one test, while gtest runs SetUp once per test. Each
        // pass therefore resets the engine and repeats the setup, so the second does not start
        // over the first one's pages and save.
        engine::Engine::ResetForTests();
        SetUp();
        PageLevel* page = OpenLevelPage(achs);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->list.size(), 1u);
        EXPECT_EQ(page->list[0]->ActiveSelf(), shown);
        EXPECT_TRUE(page->GetNode()->Find("BtnLevel1")->ActiveSelf());
        EXPECT_TRUE(page->GetNode()->Find("BtnLevel2")->ActiveSelf());
    }
}

TEST_F(PageLevelTest, ALevelButtonLeadsThroughTheTankPageToThatLevel) {
    ASSERT_NE(OpenLevelPage("[32]"), nullptr);
    Tap(std::string(LevelPath) + "/BtnLevel2");
    // The page may exist before a tank is selected, so the wait needs both; the null check comes
    // first because the page is absent while it loads.
    ASSERT_TRUE(RunUntil([] {
        const PageTank* page = Ui().GetUIComp<PageTank>(PageTank::Prefab);
        return page && page->SelectedCfg();
    }, 60));
    EXPECT_EQ(Ui().GetUIComp<PageTank>(PageTank::Prefab)->Level(), 2);
    Frames(5);
    Tap("BaseLayer/PageTank(Clone)/Info/BtnYes");
    ASSERT_TRUE(RunUntil([] { return FightMgr::Instance().TankCtrl.Get() != nullptr; }, 120));
    EXPECT_EQ(FightMgr::Instance().LevelCfg->Id, 2);
    // A first start's bag holds 30 energy, so 24 means entering the level took 6, once.
    EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::EnergyId), 24);
    EXPECT_EQ(Ui().GetUI(PageLevel::Prefab), nullptr);
}

TEST_F(PageLevelTest, ClosingGoesBackToTheHomePageAndItsMusic) {
    ASSERT_NE(OpenLevelPage("[32]"), nullptr);
    Tap(std::string(LevelPath) + "/BtnClose");
    Frames(10);
    EXPECT_EQ(Ui().GetUI(PageLevel::Prefab), nullptr);
    EXPECT_NE(Home(), nullptr);
    const engine::AudioSource* bgm = LmAudioMgr::Instance().BgmSource();
    // Stops here if no clip is set, because the next lines dereference it.
    ASSERT_TRUE(bgm && bgm->Clip());
    EXPECT_EQ(bgm->Clip()->Name, "bgm_home");
    EXPECT_TRUE(bgm->IsPlaying());
    // And the page opens again.
    Tap(std::string(HomePath) + "/BtnStart");
    EXPECT_TRUE(RunUntil([] { return Ui().GetUI(PageLevel::Prefab) != nullptr; }, 60));
}

}  // namespace
}  // namespace hubtest
