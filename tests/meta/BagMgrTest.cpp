// Gold and energy: clamps, events, saved forms, and energy recovery on a fake wall clock
// (closed game, running tick, spending, a clock set backwards, a long suspension).
#include "meta/BagMgr.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SettingsTestDir.h"
#include "framework/events/LmEventMgr.h"
#include "framework/save/LmSaveMgr.h"

using engine::Clock;

namespace {

constexpr int64_t Start = 1'700'000'100;  // a moment 100 s into a 300-second grid period

class BagMgrTest : public testing::Test {
protected:
    void SetUp() override { Clock::SetFake(Start); }

    static void Store(std::map<int32_t, int32_t> bag, int64_t lastRecover) {
        LmSaveMgr::Instance().SaveObj("Bag", bag);
        LmSaveMgr::Instance().SaveLong("LastRecoverEnergyTime", lastRecover);
    }
    static int32_t Energy() { return BagMgr::Instance().GetItemNum(BagMgr::EnergyId); }
    // Wall clock and frames advance together, one second a frame.
    static void PassSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            Clock::AdvanceFake(1);
            engine::Engine::Step(1.0f);
        }
    }
    // Records the "seconds left" of every recovery tick.
    void ListenToTicks() {
        LmEventMgr::Instance().On(
            "RefreshEnergyRecover",
            LmEventHandler::Keyed(this, [this](LmEventArgs& a) { _left.push_back(std::any_cast<int64_t>(a.at(0))); }),
            this);
    }
    std::vector<int64_t> _left;
};

TEST_F(BagMgrTest, FirstStartHasFullEnergyNoGoldAndNoRecovery) {
    BagMgr::Instance().Init();
    EXPECT_EQ(Energy(), 30);
    EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::GoldId), 0);
    EXPECT_EQ(BagMgr::Instance().GetItemNum(77), 0);
    EXPECT_FALSE(BagMgr::Instance().IsRecovering());
    // Every whole period since the epoch is consumed: the stored start stays on the grid.
    EXPECT_EQ(LmSaveMgr::Instance().LoadLong("LastRecoverEnergyTime", -1), Start - Start % 300);
    EXPECT_EQ(LmSaveMgr::Instance().LoadString("Bag", ""), R"({"2":30})");
}

TEST_F(BagMgrTest, TimeWhileClosedIsCreditedInWholePeriods) {
    struct Case {
        int32_t Energy;
        int64_t ClosedFor;
        int32_t Expected;
        int64_t ConsumedSeconds;  // how far the stored period start moves
        bool Recovering;
    };
    const std::vector<Case> cases = {
        {10, 1000, 13, 900, true},   // next point 200 s later
        {28, 7200, 30, 7200, false},  // stops at the cap; all 24 periods consumed
        {10, 299, 10, 0, true},       // less than one period: nothing yet
        {0, 300 * 40, 30, 300 * 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "energy " << c.Energy << ", closed " << c.ClosedFor << " s");
        engine::Engine::ResetForTests();
        Clock::SetFake(Start);
        Store({{BagMgr::EnergyId, c.Energy}}, Start - c.ClosedFor);
        BagMgr::Instance().Init();
        EXPECT_EQ(Energy(), c.Expected);
        EXPECT_EQ(BagMgr::Instance().LastRecoverEnergyTime(), Start - c.ClosedFor + c.ConsumedSeconds);
        EXPECT_EQ(LmSaveMgr::Instance().LoadLong("LastRecoverEnergyTime", -1),
                  c.ConsumedSeconds > 0 ? Start - c.ClosedFor + c.ConsumedSeconds : Start - c.ClosedFor);
        EXPECT_EQ(BagMgr::Instance().IsRecovering(), c.Recovering);
    }
}

TEST_F(BagMgrTest, AfterCreditingTheNextPointComesWhenThePeriodEnds) {
    Store({{BagMgr::EnergyId, 10}}, Start - 1000);
    ListenToTicks();
    BagMgr::Instance().Init();
    ASSERT_EQ(Energy(), 13);
    ASSERT_FALSE(_left.empty());
    EXPECT_EQ(_left.back(), 200);  // the tick runs at once with the advanced period start
    PassSeconds(199);
    EXPECT_EQ(Energy(), 13);
    EXPECT_EQ(_left.back(), 1);
    PassSeconds(1);
    EXPECT_EQ(Energy(), 14);
    EXPECT_EQ(BagMgr::Instance().LastRecoverEnergyTime(), Start + 200);
    PassSeconds(300);
    EXPECT_EQ(Energy(), 15);
}

TEST_F(BagMgrTest, RecoveryStopsAtTheCapAndAFallStartsAFullPeriod) {
    Store({{BagMgr::EnergyId, 29}}, Start - 100);
    BagMgr::Instance().Init();
    PassSeconds(200);
    EXPECT_EQ(Energy(), 30);
    EXPECT_FALSE(BagMgr::Instance().IsRecovering());
    PassSeconds(1000);
    EXPECT_EQ(Energy(), 30);

    int64_t spentAt = Clock::UnixSeconds();
    BagMgr::Instance().UpdateItemNum(BagMgr::EnergyId, -6);
    EXPECT_EQ(Energy(), 24);
    EXPECT_TRUE(BagMgr::Instance().IsRecovering());
    EXPECT_EQ(BagMgr::Instance().LastRecoverEnergyTime(), spentAt);
    EXPECT_EQ(LmSaveMgr::Instance().LoadLong("LastRecoverEnergyTime", -1), spentAt);
    PassSeconds(299);
    EXPECT_EQ(Energy(), 24);
    PassSeconds(1);
    EXPECT_EQ(Energy(), 25);
}

TEST_F(BagMgrTest, SpendingWhileRecoveringKeepsTheRunningPeriod) {
    Store({{BagMgr::EnergyId, 24}}, Start - 100);
    BagMgr::Instance().Init();
    PassSeconds(50);
    BagMgr::Instance().UpdateItemNum(BagMgr::EnergyId, -6);
    EXPECT_EQ(Energy(), 18);
    EXPECT_EQ(BagMgr::Instance().LastRecoverEnergyTime(), Start - 100);
    PassSeconds(149);
    EXPECT_EQ(Energy(), 18);
    PassSeconds(1);
    EXPECT_EQ(Energy(), 19);
}

TEST_F(BagMgrTest, ARestartRightAfterSpendingGivesNothingBack) {
    SettingsTestDir dir;
    engine::SettingsStore::Open(dir.Path());
    BagMgr::Instance().Init();  // first start: 30 energy
    Clock::AdvanceFake(3600);    // an hour of play at full energy
    BagMgr::Instance().UpdateItemNum(BagMgr::EnergyId, -6);

    engine::Engine::ResetForTests();  // the game closes...
    Clock::SetFake(Start + 3600 + 60);  // ...and starts again a minute later
    engine::SettingsStore::Open(dir.Path());
    BagMgr::Instance().Init();
    EXPECT_EQ(Energy(), 24);
    EXPECT_TRUE(BagMgr::Instance().IsRecovering());
    engine::SettingsStore::Close();
}

TEST_F(BagMgrTest, AClockSetBackwardsCreditsNothingAndWaitsForThePeriodToPass) {
    // The stored period started 1000 s "in the future": the clock was turned back.
    Store({{BagMgr::EnergyId, 10}}, Start + 1000);
    ListenToTicks();
    BagMgr::Instance().Init();
    EXPECT_EQ(Energy(), 10);
    EXPECT_EQ(BagMgr::Instance().LastRecoverEnergyTime(), Start + 1000);
    ASSERT_FALSE(_left.empty());
    EXPECT_EQ(_left.back(), 1300);
    PassSeconds(1299);
    EXPECT_EQ(Energy(), 10);
    PassSeconds(1);
    EXPECT_EQ(Energy(), 11);
}

// A stored moment (or a clock) anywhere in the 64-bit range: the distant past credits the
// full recovery with the new period start on the old grid, the far future credits nothing and
// waits, and "seconds left" saturates instead of wrapping round to a free point.
TEST_F(BagMgrTest, ExtremeStoredMomentsNeitherOverflowNorCreditWrongly) {
    constexpr int64_t Min = std::numeric_limits<int64_t>::min();
    constexpr int64_t Max = std::numeric_limits<int64_t>::max();
    struct Case {
        int64_t Stored;
        int64_t Now;
        int32_t Expected;  // energy after Init, from 10
        int64_t Left;      // seconds left announced by the first tick (when waiting)
    };
    const Case cases[] = {
        {Min, Start, 30, 0},
        {Min + 1, Start, 30, 0},
        {0, Start, 30, 0},
        {Min, Max, 30, 0},
        {-1, Max, 30, 0},
        {Max, Start, 10, Max - (Start - 300)},
        {Max - 299, Start, 10, Max - (Start - 1)},
        {Max - 299, Max, 10, 1},
        {Max, Min, 10, Max},  // beyond the range: saturated
        {0, Min, 10, Max},
        {Start + 1000, Start, 10, 1300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.Stored << ", now " << c.Now);
        engine::Engine::ResetForTests();
        Clock::SetFake(c.Now);
        Store({{BagMgr::EnergyId, 10}}, c.Stored);
        _left.clear();
        ListenToTicks();
        BagMgr::Instance().Init();
        EXPECT_EQ(Energy(), c.Expected);
        int64_t last = BagMgr::Instance().LastRecoverEnergyTime();
        if (c.Expected == 30) {
            // Whole periods only: the new start is on the stored grid, within a period of now.
            EXPECT_FALSE(BagMgr::Instance().IsRecovering());
            EXPECT_LE(last, c.Now);
            EXPECT_LT(uint64_t(c.Now) - uint64_t(last), 300u);
            EXPECT_EQ((uint64_t(last) - uint64_t(c.Stored)) % 300, 0u);
            EXPECT_EQ(LmSaveMgr::Instance().LoadLong("LastRecoverEnergyTime", 7), last);
            continue;
        }
        EXPECT_EQ(last, c.Stored);
        EXPECT_TRUE(BagMgr::Instance().IsRecovering());
        ASSERT_FALSE(_left.empty());
        EXPECT_EQ(_left.front(), c.Left);
        for (int i = 0; i < 3; ++i) engine::Engine::Step(1.0f);  // ticks run; the clock stands
        EXPECT_EQ(Energy(), 10);
        EXPECT_EQ(_left.size(), 4u);
    }
}

TEST_F(BagMgrTest, ALongSuspensionGivesOnePointAndKeepsTheGrid) {
    Store({{BagMgr::EnergyId, 10}}, Start);
    BagMgr::Instance().Init();
    Clock::AdvanceFake(1000);  // the app was suspended: no frames ran
    engine::Engine::Step(1.0f);
    EXPECT_EQ(Energy(), 11);
    EXPECT_EQ(BagMgr::Instance().LastRecoverEnergyTime(), Start + 900);
    PassSeconds(199);
    EXPECT_EQ(Energy(), 11);
    PassSeconds(1);
    EXPECT_EQ(Energy(), 12);
}

TEST_F(BagMgrTest, EnergyAboveTheCapIsKeptAndEarnsNoFurtherPoint) {
    Store({{BagMgr::EnergyId, 20}}, Start);
    BagMgr::Instance().Init();
    BagMgr::Instance().UpdateItemNum(BagMgr::EnergyId, 30);  // a video's reward
    EXPECT_EQ(Energy(), 50);
    EXPECT_FALSE(BagMgr::Instance().IsRecovering());
    PassSeconds(900);
    EXPECT_EQ(Energy(), 50);
}

TEST_F(BagMgrTest, RecoveryRunsWhileTheGameIsPaused) {
    Store({{BagMgr::EnergyId, 10}}, Start);
    BagMgr::Instance().Init();
    engine::Time::SetTimeScale(0);
    PassSeconds(300);
    EXPECT_EQ(Energy(), 11);
}

TEST_F(BagMgrTest, CountsAreClampedAnnouncedAndSaved) {
    BagMgr::Instance().Init();
    int goldEvents = 0, energyEvents = 0;
    LmEventMgr::Instance().On("UpdateItemNum1", LmEventHandler::Keyed(&goldEvents, [&](LmEventArgs&) { ++goldEvents; }),
                              this);
    LmEventMgr::Instance().On("UpdateItemNum2",
                              LmEventHandler::Keyed(&energyEvents, [&](LmEventArgs&) { ++energyEvents; }), this);
    BagMgr::Instance().UpdateItemNum(BagMgr::GoldId, 2'000'000'000);
    EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::GoldId), 999'999'999);
    BagMgr::Instance().UpdateItemNum(BagMgr::GoldId, 2'000'000'000);
    EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::GoldId), 999'999'999);
    BagMgr::Instance().UpdateItemNum(BagMgr::GoldId, -2'000'000'000);
    EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::GoldId), 0);
    BagMgr::Instance().UpdateItemNum(BagMgr::GoldId, 250);
    EXPECT_EQ(goldEvents, 4);
    EXPECT_EQ(energyEvents, 0);
    BagMgr::Instance().UpdateItemNum(BagMgr::EnergyId, -40);
    EXPECT_EQ(Energy(), 0);
    EXPECT_EQ(energyEvents, 1);
    EXPECT_EQ(LmSaveMgr::Instance().LoadString("Bag", ""), R"({"1":250,"2":0})");
}

}  // namespace
