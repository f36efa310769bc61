// The tank page: the list and its entries (shutters, silhouettes, the selection light),
// the panel of the selected tank, buying with the price's colour, starting a fight for
// 6 energy, the no-energy popup and its video, and closing back to the right music.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/ui/ScrollRect.h"
#include "fight/FightMgr.h"
#include "fight/TankCtrl.h"
#include "fight/TankData.h"
#include "framework/events/LmEventMgr.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/ui/LmCanvas.h"
#include "framework/ui/LmTipsBar.h"
#include "meta/BagMgr.h"
#include "meta/TankMgr.h"
#include "meta/common/GameColor.h"
#include "meta/home/PageLevel.h"
#include "meta/load/HubFixture.h"
#include "meta/tank_ui/PageTank.h"
#include "meta/tank_ui/PopupNoEnergy.h"
#include "meta/tank_ui/TankItem.h"
#include "sdk/ad/LocalAdSdk.h"
#include "tables/Level.h"
#include "tables/LmCfgUtils.h"
#include "tables/Tank.h"

namespace hubtest {
namespace {

class PageTankTest : public HubFixture {
protected:
    static constexpr const char* PagePath = "BaseLayer/PageTank(Clone)";

    static PageTank* Page() { return Ui().GetUIComp<PageTank>(PageTank::Prefab); }
    static std::string EntryPath(int tankId) {
        return std::string(PagePath) + "/TankList/Viewport/Content/Tank_" + std::to_string(tankId);
    }
    static TankItem* Entry(int tankId) {
        for (const auto& ref : Page()->vList->Items)
            if (auto* item = dynamic_cast<TankItem*>(ref.Get()); item && item->Cfg && item->Cfg->Id == tankId) return item;
        return nullptr;
    }

    // Home, Start (map 2 locked: straight to the tank page for level 1), until tank 1 shows.
    PageTank* OpenFromHome(int32_t gold = 0, int32_t energy = 30) {
        Save().SaveObj("Bag", std::map<int32_t, int32_t>{{BagMgr::GoldId, gold}, {BagMgr::EnergyId, energy}});
        Save().SaveLong("LastRecoverEnergyTime", 4'000'000'000LL);  // no recovery during the test
        return OpenPage<PageTank>("BtnStart", [](const PageTank& page) { return page.SelectedCfg() != nullptr; });
    }
    void Select(int tankId) {
        Page()->vList->ScrollIntoView(tankId - 1);
        Frames(1);
        Tap(EntryPath(tankId));
        Frames(2);
        ASSERT_EQ(Page()->SelectedCfg()->Id, tankId);
    }
};

TEST_F(PageTankTest, OpensWithEveryTankAndTheFirstSelected) {
    PageTank* page = OpenFromHome();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->vList->Data().size(), cfgs::LmCfgUtils::Tables().TbTank.DataList().size());
    EXPECT_EQ(page->vList->SelectedIdx(), 0);
    EXPECT_EQ(page->SelectedCfg()->Id, 1);
    EXPECT_EQ(page->textCostEnergy->GetText(), "6");
    EXPECT_EQ(page->textEnergy->GetText(), "30");
    EXPECT_EQ(page->textName->GetText(), "先锋");
    EXPECT_EQ(page->textWeaponName->GetText(), "追踪炮");
    EXPECT_TRUE(page->btnYes->ActiveSelf());
    EXPECT_FALSE(page->btnBuy->ActiveSelf());
    EXPECT_FALSE(page->imgLock->ActiveSelf());
    EXPECT_NE(page->imgInfoBg->GetSprite(), nullptr);
    Frames(60);  // the shutters of unlocked tanks have opened
    ASSERT_NE(Entry(1), nullptr);
    EXPECT_TRUE(Entry(1)->IsSelectedLook());
    EXPECT_FALSE(Entry(1)->DoorClosed());
    EXPECT_EQ(Entry(1)->imgIcon->Tint, (engine::Color{1, 1, 1, 1}));
    ASSERT_NE(Entry(2), nullptr);
    EXPECT_FALSE(Entry(2)->IsSelectedLook());
    EXPECT_EQ(Entry(2)->imgIcon->Tint, (engine::Color{0, 0, 0, 1}));  // for sale: a silhouette
    ASSERT_NE(Entry(5), nullptr);
    EXPECT_TRUE(Entry(5)->DoorClosed());  // locked until an achievement
    EXPECT_NE(page->anim->Controller(), nullptr);  // the owned tank drives on the panel
}

TEST_F(PageTankTest, ALockedTankShowsNothingToBuyOrStart) {
    PageTank* page = OpenFromHome(100000);
    ASSERT_NE(page, nullptr);
    Select(5);
    EXPECT_TRUE(page->imgLock->ActiveSelf());
    EXPECT_FALSE(page->imgTank->GetNode()->ActiveSelf());
    EXPECT_EQ(page->textName->GetText(), "???");
    EXPECT_EQ(page->textDesc->GetText(), "???");
    EXPECT_EQ(page->textWeaponName->GetText(), "???");
    EXPECT_FALSE(page->imgWeaponIcon->GetNode()->ActiveSelf());
    EXPECT_FALSE(page->btnYes->ActiveSelf());
    EXPECT_FALSE(page->btnBuy->ActiveSelf());
    page->OnClickBtnBuy();  // even when asked directly
    page->OnClickBtnYes();
    EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::GoldId), 100000);
    EXPECT_EQ(TankMgr::Instance().HasTanks, (std::set<int32_t>{1}));
    EXPECT_FALSE(Ui().IsOpenOrLoading(PopupNoEnergy::Prefab));
}

TEST_F(PageTankTest, TheLockedTankOnceAnAchievementUnlocksItIsForSale) {
    Save().SaveString("Ach", "[56]");  // the achievement whose reward is tank 5
    PageTank* page = OpenFromHome(100000);
    ASSERT_NE(page, nullptr);
    Select(5);
    EXPECT_FALSE(page->imgLock->ActiveSelf());
    EXPECT_TRUE(page->btnBuy->ActiveSelf());
    EXPECT_EQ(page->Price(), 8000);
}

// The price shows red when the gold is short, and the colour decides: short, the tips bar
// says so and nothing is spent; affordable, the tank is bought once, however often asked.
TEST_F(PageTankTest, BuyingFollowsThePricesColour) {
    struct Case {
        int32_t gold;
        bool bought;
    };
    for (Case c : {Case{1499, false}, Case{1500, true}, Case{5000, true}}) {
        SCOPED_TRACE(c.gold);
        engine::Engine::ResetForTests();
        SetUp();
        PageTank* page = OpenFromHome(c.gold);
        ASSERT_NE(page, nullptr);
        Select(2);
        EXPECT_TRUE(page->btnBuy->ActiveSelf());
        EXPECT_FALSE(page->btnYes->ActiveSelf());
        EXPECT_EQ(page->textPrice->GetText(), "1500");
        EXPECT_EQ(page->textPrice->Tint == GameColor::Red, !c.bought);
        EXPECT_EQ(page->imgTank->Tint, (engine::Color{0, 0, 0, 1}));
        Tap(std::string(PagePath) + "/Info/BtnBuy");
        page->OnClickBtnBuy();  // a second tap arriving before the button has gone
        EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::GoldId), c.bought ? c.gold - 1500 : c.gold);
        EXPECT_EQ(TankMgr::Instance().HasTank(2), c.bought);
        EXPECT_EQ(TankMgr::Instance().BuyTankTimes, c.bought ? 1 : 0);
        EXPECT_EQ(Tips(), c.bought ? "" : "金币不足");
        EXPECT_EQ(page->btnYes->ActiveSelf(), c.bought);
        EXPECT_EQ(page->btnBuy->ActiveSelf(), !c.bought);
        EXPECT_EQ(page->imgTank->Tint.r, c.bought ? 1.0f : 0.0f);
        EXPECT_EQ(Entry(2)->imgIcon->Tint.r, c.bought ? 1.0f : 0.0f);
    }
}

// Gold that arrives while the page is open does not recolour the price: the purchase
// still follows the colour of the last refresh, until the panel is refreshed.
TEST_F(PageTankTest, GoldArrivingWhileOpenDoesNotRecolourThePrice) {
    PageTank* page = OpenFromHome(0);
    ASSERT_NE(page, nullptr);
    Select(2);
    BagMgr::Instance().UpdateItemNum(BagMgr::GoldId, 2000);
    EXPECT_EQ(page->textGold->GetText(), "2000");
    EXPECT_EQ(page->textPrice->Tint, GameColor::Red);
    page->OnClickBtnBuy();
    EXPECT_FALSE(TankMgr::Instance().HasTank(2));
    Select(3);
    Select(2);  // refreshed: now affordable
    page->OnClickBtnBuy();
    EXPECT_TRUE(TankMgr::Instance().HasTank(2));
    EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::GoldId), 500);
    Select(3);  // the next tank costs 10 % more
    EXPECT_EQ(page->Price(), 3300);
}

// The list recycles its entries as it scrolls: the panel and the purchase stay with the
// tank that was selected, whatever its old entry shows now.
TEST_F(PageTankTest, ScrollingAwayKeepsTheSelectedTank) {
    PageTank* page = OpenFromHome(5000);
    ASSERT_NE(page, nullptr);
    Select(2);
    engine::ui::ScrollRect* sr = page->vList->GetNode()->GetComponent<engine::ui::ScrollRect>();
    sr->SetNormalizedPosition({0, 0});  // to the end of the list
    Frames(2);
    ASSERT_EQ(Entry(2), nullptr) << "the entry of tank 2 should have been recycled";
    EXPECT_EQ(page->SelectedCfg()->Id, 2);
    page->OnClickBtnBuy();
    EXPECT_EQ(TankMgr::Instance().HasTanks, (std::set<int32_t>{1, 2}));
    for (const auto& ref : page->vList->Items) {
        auto* item = dynamic_cast<TankItem*>(ref.Get());
        EXPECT_FALSE(item->IsSelectedLook()) << "tank " << item->Cfg->Id << " wears the selection light";
    }
    sr->SetNormalizedPosition({0, 1});  // back to the top: tank 2's entry shows its light again
    Frames(2);
    ASSERT_NE(Entry(2), nullptr);
    EXPECT_TRUE(Entry(2)->IsSelectedLook());
    EXPECT_EQ(Entry(2)->imgIcon->Tint.r, 1.0f);
}

TEST_F(PageTankTest, TappingTheSelectedEntryDoesNothing) {
    PageTank* page = OpenFromHome();
    ASSERT_NE(page, nullptr);
    int selects = 0;
    LmEventMgr::Instance().On(PageTank::SelectTankEvent, LmEventHandler::Keyed(&selects, [&selects](LmEventArgs&) { ++selects; }), &selects);
    Tap(EntryPath(1));
    EXPECT_EQ(selects, 0);
    Tap(EntryPath(3));
    EXPECT_EQ(selects, 1);
    LmEventMgr::Instance().TargetOff(&selects);
}

// Exactly 6 energy starts the fight with the selected tank on the page's level and leaves
// 0; a second tap in the same frame spends nothing more.
TEST_F(PageTankTest, StartingSpendsSixEnergyOnce) {
    Save().SaveObj("HasTanks", std::set<int32_t>{1, 3});
    PageTank* page = OpenFromHome(0, 6);
    ASSERT_NE(page, nullptr);
    Select(3);
    EXPECT_EQ(page->textCostEnergy->Tint, (engine::Color{1, 1, 1, 1}));
    Tap(std::string(PagePath) + "/Info/BtnYes");
    page->OnClickBtnYes();
    EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::EnergyId), 0);
    EXPECT_EQ(Music(), "");
    ASSERT_TRUE(RunUntil([] { return FightMgr::Instance().TankCtrl.Get() != nullptr; }, 120));
    ASSERT_NE(FightMgr::Instance().TankCtrl->Data, nullptr);
    EXPECT_EQ(FightMgr::Instance().TankCtrl->Data->Cfg.Id, 3);
    EXPECT_EQ(FightMgr::Instance().LevelCfg->Id, 1);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_EQ(Home(), nullptr);
    EXPECT_EQ(Boot(), nullptr);
}

// A level the tables do not have: nothing is spent and the page stays.
TEST_F(PageTankTest, ALevelWithoutARowStartsNothing) {
    PageTank* page = OpenFromHome();
    ASSERT_NE(page, nullptr);
    page->Init(99);
    Frames(5);
    Tap(std::string(PagePath) + "/Info/BtnYes");
    Frames(5);
    EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::EnergyId), 30);
    EXPECT_NE(Page(), nullptr);
    EXPECT_EQ(FightMgr::Instance().TankCtrl.Get(), nullptr);
}

// Five energy: the no-energy popup, red cost, nothing spent. Its video gives 30 (above the
// cap), closes it, and the fight can start; a skipped video gives nothing.
TEST_F(PageTankTest, TooLittleEnergyOpensThePopupWhoseVideoGivesThirty) {
    for (AdOutcome outcome : {AdOutcome::Skipped, AdOutcome::Watched}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        engine::Engine::ResetForTests();
        SetUp();
        PageTank* page = OpenFromHome(0, 5);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->textCostEnergy->Tint, GameColor::Red);
        Tap(std::string(PagePath) + "/Info/BtnYes");
        ASSERT_TRUE(RunUntil([] { return Ui().GetUI(PopupNoEnergy::Prefab) != nullptr; }, 60));
        Frames(20);
        EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::EnergyId), 5);
        EXPECT_EQ(FightMgr::Instance().TankCtrl.Get(), nullptr);
        LocalAdSdk::SetNextOutcome(outcome);
        Tap("PopupLayer/PopupNoEnergy(Clone)/Panel/BtnAd");
        Frames(60);
        ASSERT_NE(LocalAdSdk::ShowingVideo(), nullptr);
        RunUntil([] { return LocalAdSdk::ShowingVideo() == nullptr; }, 60 * 10);
        Frames(30);
        const bool watched = outcome == AdOutcome::Watched;
        EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::EnergyId), watched ? 35 : 5);
        EXPECT_EQ(page->textEnergy->GetText(), watched ? "35" : "5");
        EXPECT_EQ(page->textCostEnergy->Tint == GameColor::Red, !watched);
        EXPECT_EQ(Ui().GetUI(PopupNoEnergy::Prefab) != nullptr, !watched);
        EXPECT_EQ(Ui().IsBlockLayerShown(), false);
    }
}

// Two presses of the video button before the first has covered the screen (two keys in
// one frame) still pay the 30 energy once.
TEST_F(PageTankTest, ASecondPressWhileTheVideoLoadsPaysOnce) {
    ASSERT_NE(OpenFromHome(0, 5), nullptr);
    Tap(std::string(PagePath) + "/Info/BtnYes");
    ASSERT_TRUE(RunUntil([] { return Ui().GetUI(PopupNoEnergy::Prefab) != nullptr; }, 60));
    Frames(20);
    auto* popup = Ui().GetUIComp<PopupNoEnergy>(PopupNoEnergy::Prefab);
    ASSERT_NE(popup, nullptr);
    LocalAdSdk::SetNextOutcome(AdOutcome::Watched);
    popup->OnBtnAd();
    popup->OnBtnAd();
    Frames(60);
    RunUntil([] { return LocalAdSdk::ShowingVideo() == nullptr; }, 60 * 10);
    Frames(60);
    RunUntil([] { return LocalAdSdk::ShowingVideo() == nullptr; }, 60 * 10);
    Frames(30);
    EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::EnergyId), 35);
    EXPECT_FALSE(Ui().IsBlockLayerShown());
}

TEST_F(PageTankTest, ClosingGivesTheHomeMusicBackUnlessTheLevelPageIsBeneath) {
    for (bool fromLevelPage : {false, true}) {
        SCOPED_TRACE(fromLevelPage);
        engine::Engine::ResetForTests();
        SetUp();
        if (fromLevelPage) {
            Save().SaveString("Ach", "[32]");  // map 2 unlocked: Start opens the level page
            ASSERT_NE(StartToHome(), nullptr);
            Tap(std::string(HomePath) + "/BtnStart");
            ASSERT_TRUE(RunUntil([] { return Ui().GetUI(PageLevel::Prefab) != nullptr; }, 60));
            Frames(5);
            Tap("BaseLayer/PageLevel(Clone)/BtnLevel1");
            ASSERT_TRUE(RunUntil([] { return Page() && Page()->SelectedCfg(); }, 60));
        } else {
            ASSERT_NE(OpenFromHome(), nullptr);
        }
        Frames(5);
        EXPECT_EQ(Music(), "bgm_select");
        Tap(std::string(PagePath) + "/BtnClose");
        Frames(5);
        EXPECT_EQ(Page(), nullptr);
        EXPECT_EQ(Music(), fromLevelPage ? "bgm_select" : "bgm_home");
        EXPECT_EQ(Ui().GetUI(PageLevel::Prefab) != nullptr, fromLevelPage);
    }
}

}  // namespace
}  // namespace hubtest
