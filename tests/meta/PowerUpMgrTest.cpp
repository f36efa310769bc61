// Power-up levels, the attribute sums, the price with its exponential extra, and the reset
// that refunds everything.
#include "meta/PowerUpMgr.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SettingsTestDir.h"
#include "framework/save/LmSaveMgr.h"
#include "meta/BagMgr.h"
#include "framework/events/LmEventMgr.h"
#include "meta/FixtureTables.h"

using cfgs::EAttrKey;

namespace {

// Checks power-up levels, prices and refunds on two small fixture rows, with levels arriving
// either from a written save followed by Init or from PowerUp calls. The sums and the total level
// are derived from the saved levels, while the money spent is stored as its own number. Prices
// depend on that total, so a purchase asks CalcPrice first and then passes the result to PowerUp.
// Paying from the bag is left to the caller, whereas Reset pays the refund into the bag itself.
cfgs::PowerUp Row(int32_t id, int32_t price, std::vector<cfgs::Attr> attrs, int32_t maxLv = 5) {
    cfgs::PowerUp row;
    row.Id = id;
    row.Name = "p" + std::to_string(id);
    row.Unlocked = true;
    row.MaxLv = maxLv;
    row.Price = price;
    row.AttrList = std::move(attrs);
    return row;
}

cfgs::Attr A(EAttrKey key, float value) {
    cfgs::Attr attr;
    attr.Key = key;
    attr.Value = value;
    return attr;
}

class PowerUpMgrTest : public testing::Test {
protected:
    // Loads tables but does not call Init, so a case can write its save first. Load copies the
    // encoded rows into its reader, so the temporary builder may go away at the end of the
    // statement.
    void SetUp() override {
        FixtureTables()
            .Set("tbpowerup", std::vector<cfgs::PowerUp>{Row(1, 100, {A(EAttrKey::Hp, 10), A(EAttrKey::Def, 1)}),
                                                          Row(2, 400, {A(EAttrKey::Heal, 0.2f)}, 3)})
            .Load();
    }
    static const cfgs::PowerUp& Cfg(int32_t id) { return cfgs::LmCfgUtils::Tables().TbPowerUp.Get(id); }
    static PowerUpMgr& Mgr() { return PowerUpMgr::Instance(); }
};

TEST_F(PowerUpMgrTest, InitDerivesTheSumsAndTheTotalFromTheSavedLevels) {
    LmSaveMgr::Instance().SaveObj("PowerUp", std::map<int32_t, int32_t>{{1, 2}});
    // Read back as stored, not recomputed: buying two levels of row 1 would really cost 100 + 222
    // = 322.
    LmSaveMgr::Instance().SaveInt("PowerUpCost", 300);
    Mgr().Init();
    EXPECT_EQ(Mgr().PowerUpAttrDict(), (std::map<EAttrKey, float>{{EAttrKey::Hp, 20}, {EAttrKey::Def, 2}}));
    EXPECT_EQ(Mgr().TotalPowerUpLv(), 2);
    EXPECT_EQ(Mgr().GetCurLv(1), 2);
    EXPECT_EQ(Mgr().GetCurLv(2), 0);
    EXPECT_EQ(Mgr().PowerUpCost(), 300);
}

TEST_F(PowerUpMgrTest, ASavedLevelOfAnUnknownRowCountsButAddsNoAttribute) {
    LmSaveMgr::Instance().SaveObj("PowerUp", std::map<int32_t, int32_t>{{1, 1}, {99, 3}});
    Mgr().Init();
    // 1 + 3: the unknown row still raises the total, and with it the price extra.
    EXPECT_EQ(Mgr().TotalPowerUpLv(), 4);
    EXPECT_EQ(Mgr().PowerUpAttrDict().at(EAttrKey::Hp), 10);
    EXPECT_EQ(engine::Log::CountContaining("unknown power-up 99"), 1);
}

// A save damaged into negative levels (no purchase makes one) must not subtract attributes
// or prices: each counts as 0, with one warning.
TEST_F(PowerUpMgrTest, NegativeSavedLevelsCountAsZero) {
    // The first level is the lowest 32-bit value, written as a subtraction because 2147483648 by
    // itself does not fit an int.
    LmSaveMgr::Instance().SaveObj("PowerUp", std::map<int32_t, int32_t>{{1, -2147483647 - 1}, {2, -1}, {99, -5}});
    engine::Log::ClearCaptured();
    Mgr().Init();
    EXPECT_EQ(Mgr().GetCurLv(1), 0);
    EXPECT_EQ(Mgr().GetCurLv(2), 0);
    EXPECT_EQ(Mgr().TotalPowerUpLv(), 0);
    // Accepts both an empty dictionary and entries that hold 0.
    for (const auto& [key, value] : Mgr().PowerUpAttrDict()) EXPECT_EQ(value, 0) << static_cast<int>(key);
    EXPECT_EQ(Mgr().CalcPrice(Cfg(1), 0), 100);
    // Three bad entries, one of them for an unknown row, share a single warning.
    EXPECT_EQ(engine::Log::CountContaining("below 0"), 1);
}

TEST_F(PowerUpMgrTest, ThePriceExtraGrowsWithEveryLevelBoughtInAll) {
    Mgr().Init();
    // This row is in no table: CalcPrice works from the row and level it is given, plus the
    // manager's total.
    cfgs::PowerUp price100 = Row(7, 100, {});
    EXPECT_EQ(Mgr().CalcPrice(price100, 0), 100);  // nothing bought: no extra
    struct Case {
        int32_t Total, CurLv, Expected;
    };
    // Expected is the extra plus price * (CurLv + 1). The extras fit 20 * 1.1^Total rounded down:
    // for Total 10 that is 51.87, so 51, and at CurLv 4 the price is 51 + 500 = 551. A Total of 0
    // is the exception, with no extra instead of 20.
    const std::vector<Case> cases = {
        {1, 1, 22 + 200}, {10, 0, 51 + 100}, {20, 0, 134 + 100}, {50, 0, 2347 + 100}, {10, 4, 51 + 500},
    };
    for (const Case& c : cases) {
        // Buy c.Total levels of row 2 (its own price does not matter here).
        Mgr().Init();
        // Totals of 10 and more lie above row 2's MaxLv of 3. Init takes a saved level without
        // capping it, which lets one row stand for any total needed here.
        LmSaveMgr::Instance().SaveObj("PowerUp", std::map<int32_t, int32_t>{{2, c.Total}});
        Mgr().Init();
        EXPECT_EQ(Mgr().CalcPrice(price100, c.CurLv), c.Expected) << c.Total << " levels in all";
    }
}

TEST_F(PowerUpMgrTest, AHugeTotalSaturatesInsteadOfOverflowing) {
    // By the same growth, 400 levels give an extra of about 7 * 10^17, far beyond 32 bits, so the
    // price stops at the largest int32_t.
    LmSaveMgr::Instance().SaveObj("PowerUp", std::map<int32_t, int32_t>{{2, 400}});
    Mgr().Init();
    EXPECT_EQ(Mgr().CalcPrice(Cfg(1), 0), 2'147'483'647);
}

TEST_F(PowerUpMgrTest, BuyingRecordsTheLevelTheCostAndTheAttributes) {
    Mgr().Init();
    int32_t first = Mgr().CalcPrice(Cfg(1), Mgr().GetCurLv(1));
    Mgr().PowerUp(Cfg(1), first);
    int32_t second = Mgr().CalcPrice(Cfg(1), Mgr().GetCurLv(1));
    Mgr().PowerUp(Cfg(1), second);
    // CalcPrice would ask 424 here, 400 plus an extra of 24 for the two levels already bought.
    // PowerUp records the cost it is given without comparing it to the price.
    Mgr().PowerUp(Cfg(2), 400);
    EXPECT_EQ(first, 100);
    EXPECT_EQ(second, 22 + 200);
    EXPECT_EQ(Mgr().GetCurLv(1), 2);
    EXPECT_EQ(Mgr().TotalPowerUpLv(), 3);
    EXPECT_EQ(Mgr().PowerUpCost(), 100 + 222 + 400);
    EXPECT_FLOAT_EQ(Mgr().PowerUpAttrDict().at(EAttrKey::Heal), 0.2f);
    EXPECT_EQ(LmSaveMgr::Instance().LoadString("PowerUp", ""), R"({"1":2,"2":1})");
    EXPECT_EQ(LmSaveMgr::Instance().LoadInt("PowerUpCost", -1), 722);
}

TEST_F(PowerUpMgrTest, ResetRefundsEverythingSpentAndClearsEveryLevel) {
    BagMgr::Instance().Init();
    // Must cover the purchases below, 100 + 222 + 424 = 746. The bag clamps at 0, so with too
    // little gold less would be taken than Reset later refunds.
    BagMgr::Instance().UpdateItemNum(BagMgr::GoldId, 1000);
    Mgr().Init();
    for (int32_t id : {1, 1, 2}) {
        // Priced before PowerUp, which raises both the row's level and the total that the price
        // depends on.
        int32_t cost = Mgr().CalcPrice(Cfg(id), Mgr().GetCurLv(id));
        BagMgr::Instance().UpdateItemNum(BagMgr::GoldId, -cost);
        Mgr().PowerUp(Cfg(id), cost);
    }
    BagMgr::Instance().UpdateItemNum(BagMgr::GoldId, 55);  // earned in between
    Mgr().Reset();
    // 1000 - 746 + 55 = 309 before the reset, and the refund of 746 brings it to 1055.
    EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::GoldId), 1055);
    EXPECT_TRUE(Mgr().PowerUpDict().empty());
    EXPECT_TRUE(Mgr().PowerUpAttrDict().empty());
    EXPECT_EQ(Mgr().TotalPowerUpLv(), 0);
    EXPECT_EQ(Mgr().CalcPrice(Cfg(1), 0), 100);
    EXPECT_EQ(LmSaveMgr::Instance().LoadString("PowerUp", ""), "{}");
    EXPECT_EQ(LmSaveMgr::Instance().LoadInt("PowerUpCost", -1), 0);
}

// Buying a level and resetting are folded into the save file itself at once, refund included:
// losing the log beside it afterwards loses neither.
TEST_F(PowerUpMgrTest, BuyingAndResettingReachTheSaveFileItself) {
    SettingsTestDir dir;
    engine::SettingsStore::Open(dir.Path());
    Mgr().Init();
    BagMgr::Instance().Init();
    // The file alone, taken while the store is open, is what a lost log leaves.
    auto fileAlone = [&dir](const std::string& key) {
        SettingsTestDir copy;
        // Copies the database without its log. Opening the original in place would let SQLite read
        // the log too and hide a change that had not reached the file.
        std::filesystem::copy_file(dir.File("settings.db"), copy.File("settings.db"));
        sqlite3* db = nullptr;
        std::string text;
        sqlite3_stmt* query = nullptr;
        // A failure at any step leaves the text empty, so the comparison fails. The cleanup below
        // runs either way, as SQLite accepts a null statement or handle there.
        if (sqlite3_open_v2(copy.File("settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &query, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // Copied into the string now, because SQLite's pointer is no longer valid once the
            // statement is finalized.
            if (sqlite3_step(query) == SQLITE_ROW) text = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        }
        sqlite3_finalize(query);
        sqlite3_close(db);
        return text;
    };
    Mgr().PowerUp(Cfg(1), 100);
    EXPECT_EQ(fileAlone("PowerUp"), R"({"1":1})");
    EXPECT_EQ(fileAlone("PowerUpCost"), "100");
    Mgr().Reset();
    EXPECT_EQ(fileAlone("PowerUp"), "{}");
    // The purchase took nothing from the bag, so the refund of 100 lands on 0 gold; the 30 is the
    // energy of a first start.
    EXPECT_EQ(fileAlone("Bag"), R"({"1":100,"2":30})");
    engine::SettingsStore::Close();
}

TEST_F(PowerUpMgrTest, AResetWithNothingSpentChangesNothing) {
    BagMgr::Instance().Init();
    int goldEvents = 0;
    LmEventMgr::Instance().On("UpdateItemNum1", LmEventHandler::Keyed(this, [&](LmEventArgs&) { ++goldEvents; }), this);
    // A level recorded at no cost (a forced grant) is not cleared by a free reset.
    Mgr().Init();
    Mgr().PowerUp(Cfg(1), 0);
    Mgr().Reset();
    // With a recorded cost of 0, Reset neither touches the gold nor clears the level.
    EXPECT_EQ(goldEvents, 0);
    EXPECT_EQ(Mgr().GetCurLv(1), 1);
}

}  // namespace
