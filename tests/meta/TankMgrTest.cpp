// Owned tanks, the purchase counter and the single-precision tank price.
#include "meta/TankMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SettingsTestDir.h"
#include "framework/save/LmSaveMgr.h"

namespace {

TEST(TankMgrTest, AFreshSaveOwnsTankOneAndHasBoughtNothing) {
    TankMgr::Instance().Init();
    EXPECT_EQ(TankMgr::Instance().HasTanks, (std::set<int32_t>{1}));
    EXPECT_EQ(TankMgr::Instance().BuyTankTimes, 0);
    EXPECT_TRUE(TankMgr::Instance().HasTank(1));
    EXPECT_FALSE(TankMgr::Instance().HasTank(2));
}

TEST(TankMgrTest, BuyingSavesTheSetAndTheCounterAndSurvivesARestart) {
    TankMgr::Instance().Init();
    TankMgr::Instance().BuyTank(3);
    TankMgr::Instance().BuyTank(2);
    EXPECT_EQ(LmSaveMgr::Instance().LoadString("HasTanks", ""), "[1,2,3]");
    EXPECT_EQ(LmSaveMgr::Instance().LoadInt("BuyTankTimes", -1), 2);
    TankMgr::Instance().HasTanks.clear();
    TankMgr::Instance().Init();
    EXPECT_EQ(TankMgr::Instance().HasTanks, (std::set<int32_t>{1, 2, 3}));
    EXPECT_EQ(TankMgr::Instance().BuyTankTimes, 2);
}

// A save damaged into a value nested far deeper than any real entry must not end every
// start: the owned tanks fall back to the default, with one warning, and buying works again.
TEST(TankMgrTest, AHugelyNestedOwnedTanksEntryFallsBackToTheDefault) {
    constexpr int Depth = 200'000;
    for (const std::string& text : {std::string(Depth, '[') + std::string(Depth, ']'),
                                    std::string(Depth, '[') + "1" + std::string(Depth, ']'),
                                    "[" + std::string(Depth, '[')}) {
        SCOPED_TRACE(text.substr(text.size() - 3));
        engine::Log::ClearCaptured();
        LmSaveMgr::Instance().SaveString("HasTanks", text);
        TankMgr::Instance().Init();
        EXPECT_EQ(TankMgr::Instance().HasTanks, (std::set<int32_t>{1}));
        EXPECT_EQ(engine::Log::CountContaining("'HasTanks'"), 1);
        for (const engine::LogLine& line : engine::Log::Captured()) EXPECT_LT(line.Text.size(), 400u);
    }
    TankMgr::Instance().BuyTank(2);
    EXPECT_EQ(LmSaveMgr::Instance().LoadString("HasTanks", ""), "[1,2]");
}

// A purchase is folded into the save file itself at once: losing the log beside it
// afterwards keeps the tank and the counter.
TEST(TankMgrTest, APurchaseReachesTheSaveFileItself) {
    SettingsTestDir dir, copy;
    engine::SettingsStore::Open(dir.Path());
    TankMgr::Instance().Init();
    TankMgr::Instance().BuyTank(3);
    // The file alone, taken while the store is open, is what a lost log leaves.
    std::filesystem::copy_file(dir.File("settings.db"), copy.File("settings.db"));
    engine::SettingsStore::Open(copy.Path());
    EXPECT_EQ(LmSaveMgr::Instance().LoadString("HasTanks", ""), "[1,3]");
    EXPECT_EQ(LmSaveMgr::Instance().LoadInt("BuyTankTimes", 0), 1);
    engine::SettingsStore::Close();
}

TEST(TankMgrTest, ThePriceGrowsByATenthPerPurchaseInSinglePrecision) {
    struct Case {
        int32_t Bought, BasePrice, Expected;
    };
    const std::vector<Case> cases = {
        {0, 1500, 1500},
        {3, 1500, 1949},  // 1.3f * 1500 is just below 1950
        {11, 100, 209},   // 2.1f * 100 is just below 210
        {1, 8000, 8800},
        {2, 0, 0},
        {200, 2'000'000'000, 2'147'483'647},  // saturates instead of overflowing
    };
    for (const Case& c : cases) {
        TankMgr::Instance().BuyTankTimes = c.Bought;
        EXPECT_EQ(TankMgr::Instance().GetPrice(c.BasePrice), c.Expected) << c.Bought << " bought, base " << c.BasePrice;
    }
}

TEST(TankMgrTest, ThePriceFollowsTheCounterWhateverWasBought) {
    TankMgr::Instance().Init();
    TankMgr::Instance().BuyTank(5);
    TankMgr::Instance().BuyTank(5);  // the same tank again still counts
    TankMgr::Instance().BuyTank(6);
    EXPECT_EQ(TankMgr::Instance().GetPrice(1500), 1949);
}

}  // namespace
