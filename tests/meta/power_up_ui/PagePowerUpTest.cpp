// The power-up shop: which rows it lists, buying level by level with the price's colour,
// the last level, the refund through the video, its music, and the one-time reset popup
// that leads to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudio.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/ui/LmCanvas.h"
#include "framework/ui/LmTipsBar.h"
#include "meta/BagMgr.h"
#include "meta/PowerUpMgr.h"
#include "meta/common/GameColor.h"
#include "meta/load/HubFixture.h"
#include "meta/power_up_ui/PagePowerUp.h"
#include "meta/power_up_ui/PopupForceResetPowerUp.h"
#include "meta/power_up_ui/PowerUpItem.h"
#include "sdk/ad/LocalAdSdk.h"
#include "sdk/report/LocalAnalyticsSdk.h"
#include "tables/LmCfgUtils.h"
#include "tables/PowerUp.h"

namespace hubtest {
namespace {

// The "强化" events the analytics recorded: the power-up id of each.
std::vector<int> PowerUpReports() {
    std::vector<int> ids;
    for (const auto& line : LocalAnalyticsSdk::Recorded())
        if (line["event"] == "强化") ids.push_back(line["params"]["强化id"].get<int>());
    return ids;
}

class PagePowerUpTest : public HubFixture {
protected:
    static constexpr const char* PagePath = "BaseLayer/PagePowerUp(Clone)";

    static PagePowerUp* Page() { return Ui().GetUIComp<PagePowerUp>(PagePowerUp::Prefab); }
    static int FixSounds() { return engine::AudioSystem::Silent()->EffectsPlayed("sound_fix"); }
    static PowerUpItem* Entry(int id) {
        for (const auto& ref : Page()->vList->Items)
            if (auto* item = dynamic_cast<PowerUpItem*>(ref.Get()); item && item->Cfg && item->Cfg->Id == id) return item;
        return nullptr;
    }
    static std::vector<int> Rows() {
        std::vector<int> ids;
        for (const cfgs::PowerUp* row : PagePowerUp::ListedRows()) ids.push_back(row->Id);
        return ids;
    }

    PagePowerUp* OpenFromHome(int32_t gold, const std::string& achs = "[]") {
        Save().SaveObj("Bag", std::map<int32_t, int32_t>{{BagMgr::GoldId, gold}, {BagMgr::EnergyId, 30}});
        Save().SaveString("Ach", achs);
        return OpenPage<PagePowerUp>("BtnPowerUp", [](const PagePowerUp& page) { return page.SelectedCfg() != nullptr; });
    }
    void Select(int id) {
        std::vector<int> rows = Rows();
        const auto at = std::find(rows.begin(), rows.end(), id);
        ASSERT_NE(at, rows.end());
        Page()->vList->ScrollIntoView(static_cast<int>(at - rows.begin()));
        Frames(1);
        Tap(std::string(PagePath) + "/PowerUpList/Viewport/Content/PowerUp_" + std::to_string(id));
        Frames(1);
        ASSERT_EQ(Page()->SelectedCfg()->Id, id);
    }
    void Buy() { Tap(std::string(PagePath) + "/Info/BtnPowerUp"); }
};

TEST_F(PagePowerUpTest, ListsTheUnlockedRowsInTableOrderToItsOwnMusic) {
    for (auto [achs, listed11] : {std::pair{"[]", false}, std::pair{"[3]", true}}) {
        SCOPED_TRACE(achs);
        engine::Engine::ResetForTests();
        SetUp();
        PagePowerUp* page = OpenFromHome(0, achs);
        ASSERT_NE(page, nullptr);
        std::vector<int> expected;
        for (const cfgs::PowerUp& row : cfgs::LmCfgUtils::Tables().TbPowerUp.DataList())
            if (row.Unlocked || (listed11 && row.Id == 11)) expected.push_back(row.Id);
        EXPECT_EQ(Rows(), expected);
        EXPECT_EQ(page->vList->Data().size(), expected.size());
        EXPECT_EQ(Music(), "bgm_powerUp");
        EXPECT_EQ(page->SelectedCfg()->Id, expected[0]);
        ASSERT_NE(Entry(expected[0]), nullptr);
        EXPECT_EQ(Entry(expected[0])->imgBg->Tint, PowerUpItem::Yellow);
        EXPECT_EQ(Entry(expected[0])->textName->Tint, PowerUpItem::Yellow);
        EXPECT_EQ(Entry(expected[1])->imgBg->Tint, (engine::Color{1, 1, 1, 1}));
        EXPECT_EQ(Entry(expected[0])->textLv->GetText(), "0/5");
        EXPECT_EQ(page->textGold->GetText(), "0");
    }
}

// Each level bought costs its price, raises the row's level and every later price, plays
// the fix sound and is reported; a price the gold cannot pay shows red and buys nothing.
TEST_F(PagePowerUpTest, BuyingALevelSpendsItsPriceAndRaisesTheNext) {
    PagePowerUp* page = OpenFromHome(1000);
    ASSERT_NE(page, nullptr);
    Select(2);  // 400 a level
    EXPECT_EQ(page->textPrice->GetText(), "400");
    EXPECT_EQ(page->textPrice->Tint, (engine::Color{1, 1, 1, 1}));
    Buy();
    EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::GoldId), 600);
    EXPECT_EQ(PowerUpMgr::Instance().GetCurLv(2), 1);
    EXPECT_EQ(Entry(2)->textLv->GetText(), "1/3");
    EXPECT_EQ(page->textGold->GetText(), "600");
    Frames(3);  // the sound loads first
    EXPECT_EQ(FixSounds(), 1);
    EXPECT_EQ(PowerUpReports(), std::vector<int>{2});
    // Next: 22 for the one level bought in all, plus 400 x 2.
    EXPECT_EQ(page->Cost(), 822);
    EXPECT_EQ(page->textPrice->Tint, GameColor::Red);
    Buy();
    EXPECT_EQ(Tips(), "金币不足");
    EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::GoldId), 600);
    EXPECT_EQ(PowerUpMgr::Instance().GetCurLv(2), 1);
    EXPECT_EQ(PowerUpReports(), std::vector<int>{2});
    // The extra applies to every row: row 1 at level 0 now costs 22 + 100.
    Select(1);
    EXPECT_EQ(page->Cost(), 122);
    // Gold that arrives recolours the price at once.
    Select(2);
    BagMgr::Instance().UpdateItemNum(BagMgr::GoldId, 300);
    EXPECT_EQ(page->textPrice->Tint, (engine::Color{1, 1, 1, 1}));
    Buy();
    EXPECT_EQ(PowerUpMgr::Instance().GetCurLv(2), 2);
    EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::GoldId), 78);
}

TEST_F(PagePowerUpTest, TheLastLevelTakesTheBuyButtonAway) {
    PagePowerUp* page = OpenFromHome(100000, "[3]");  // row 11 has a single level
    ASSERT_NE(page, nullptr);
    Select(11);
    EXPECT_TRUE(page->btnPowerUp->ActiveSelf());
    Buy();
    EXPECT_EQ(PowerUpMgr::Instance().GetCurLv(11), 1);
    EXPECT_FALSE(page->btnPowerUp->ActiveSelf());
    EXPECT_EQ(Entry(11)->textLv->GetText(), "1/1");
    const int32_t gold = BagMgr::Instance().GetItemNum(BagMgr::GoldId);
    page->OnClickBtnPowerUp();  // asked for all the same
    EXPECT_EQ(PowerUpMgr::Instance().GetCurLv(11), 1);
    EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::GoldId), gold);
}

// The reset is paid with a watched video: every coin comes back and every level goes;
// a skipped video changes nothing.
TEST_F(PagePowerUpTest, TheVideoResetRefundsEverything) {
    for (AdOutcome outcome : {AdOutcome::Skipped, AdOutcome::Watched}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        engine::Engine::ResetForTests();
        SetUp();
        PagePowerUp* page = OpenFromHome(2000);
        ASSERT_NE(page, nullptr);
        Buy();
        Buy();  // row 1 twice: 100, then 22 + 200
        Select(2);
        Buy();  // 24 + 400
        ASSERT_EQ(BagMgr::Instance().GetItemNum(BagMgr::GoldId), 2000 - 100 - 222 - 424);
        const int sounds = FixSounds();
        LocalAdSdk::SetNextOutcome(outcome);
        Tap(std::string(PagePath) + "/Info/BtnReset");
        Frames(60);
        ASSERT_NE(LocalAdSdk::ShowingVideo(), nullptr);
        RunUntil([] { return LocalAdSdk::ShowingVideo() == nullptr; }, 60 * 10);
        Frames(5);
        const bool watched = outcome == AdOutcome::Watched;
        EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::GoldId), watched ? 2000 : 1254);
        EXPECT_EQ(PowerUpMgr::Instance().TotalPowerUpLv(), watched ? 0 : 3);
        EXPECT_EQ(Entry(1)->textLv->GetText(), watched ? "0/5" : "2/5");
        EXPECT_EQ(Entry(2)->textLv->GetText(), watched ? "0/3" : "1/3");
        EXPECT_EQ(page->Cost(), watched ? 400 : 426 + 400);  // no extra once nothing is bought
        EXPECT_EQ(FixSounds(), sounds + (watched ? 1 : 0));
    }
}

TEST_F(PagePowerUpTest, ClosingGivesTheHomeMusicBack) {
    ASSERT_NE(OpenFromHome(0), nullptr);
    Tap(std::string(PagePath) + "/BtnClose");
    Frames(5);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_NE(Home(), nullptr);
    EXPECT_EQ(Music(), "bgm_home");
}

// A save with power-ups from before the one-time reset: the refund's popup ignores taps
// beside it, and its button leads to the shop.
TEST_F(PagePowerUpTest, TheForcedResetPopupLeadsToTheShop) {
    Save().SaveObj("PowerUp", std::map<int32_t, int32_t>{{1, 2}});
    Save().SaveInt("PowerUpCost", 300);
    Save().SaveBool("AgreePrivacy", true);
    Start();
    ASSERT_TRUE(RunUntil([] { return Ui().GetUI(PopupForceResetPowerUp::Prefab) != nullptr; }, 600));
    Frames(20);
    EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::GoldId), 300);
    Tap("PopupLayer/PopupForceResetPowerUp(Clone)");
    Frames(20);
    ASSERT_NE(Ui().GetUI(PopupForceResetPowerUp::Prefab), nullptr);
    Tap("PopupLayer/PopupForceResetPowerUp(Clone)/Panel/BtnGo");
    ASSERT_TRUE(RunUntil([] { return Page() && Page()->SelectedCfg(); }, 60));
    Frames(20);
    EXPECT_EQ(Ui().GetUI(PopupForceResetPowerUp::Prefab), nullptr);
    EXPECT_EQ(Music(), "bgm_powerUp");
    EXPECT_EQ(Entry(1)->textLv->GetText(), "0/5");
    EXPECT_EQ(Page()->textGold->GetText(), "300");
}

}  // namespace
}  // namespace hubtest
