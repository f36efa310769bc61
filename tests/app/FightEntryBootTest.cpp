// The automation entry into a fight starts the game as the boot does: the ad manager reads
// its counters from the store (so the daily cap and the total survive a restart), and the
// texts have a language (so keyed texts are not blank).
#include <gtest/gtest.h>

#include "app/runner/FightEntry.h"
#include "app/runner/GameSetup.h"
#include "engine/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/ui/Canvas.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/save/LmSaveMgr.h"
#include "sdk/ad/LmAdMgr.h"

namespace {

TEST(FightEntryBootTest, TheAdCountersAndTheLanguageComeUpAsTheBootBringsThem) {
    RegisterGame();
    engine::ui::Canvas::SetScreenSize({1920, 1080});
    engine::DeviceLanguage::SetOverride("en_GB.UTF-8");
    ISave& save = LmSaveMgr::Instance();
    // An earlier run that reached the daily cap today.
    save.SaveInt("TotalAd", 250);
    save.SaveInt("TodayAd", LmAdMgr::DailyCap + 1);
    save.SaveString("LastAdDate", engine::Clock::LocalDate());

    ASSERT_FALSE(EnterDevFight(1, 1));
    engine::Engine::Run(5, 1 / 60.0f);
    LmAdMgr& ads = LmAdMgr::Instance();
    EXPECT_EQ(ads.TotalAdTimes(), 250);
    EXPECT_EQ(ads.TodayAdTimes(), LmAdMgr::DailyCap + 1);
    // Over the cap: refused, and nothing written over the stored counters.
    ads.RewardVideo(3);
    engine::Engine::Run(5, 1 / 60.0f);
    EXPECT_EQ(save.LoadInt("TotalAd", -1), 250);
    EXPECT_EQ(save.LoadInt("TodayAd", -1), LmAdMgr::DailyCap + 1);

    EXPECT_EQ(LmI18NMgr::Instance().CurLang(), "en");
    EXPECT_EQ(LmI18NMgr::Instance().GetStr("开始游戏"), "Start");
}

}  // namespace
