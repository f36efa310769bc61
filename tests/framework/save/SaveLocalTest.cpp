/*
 * Checks how saved values become settings entries and how they are read back: bools as ints, longs
 * as decimal text, collections as compact JSON text. Tests either save through the facade and
 * inspect the raw entry in the store, or plant raw text and load it through the facade. Every load
 * passes a default, which comes back when the entry is missing or cannot be read; a corrupt entry
 * also logs one warning. The facade follows whichever store is open, so closing and reopening
 * shows what reached the file.
 */
#include "framework/save/SaveLocal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SettingsTestDir.h"
#include "framework/save/LmSaveMgr.h"

using engine::Log;
using engine::SettingKind;
using engine::SettingsStore;

namespace {

struct Loadout {
    int Tank = 0;
    std::vector<int> Weapons;
};
// Generates the JSON conversions, using the member names as keys; renaming a member changes the
// stored text. It has to stand in the same namespace as the struct for the library to find them.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Loadout, Tank, Weapons)

// Each test gets a fresh in-memory store from the test reset; tests that need the file open
// one in their own directory.
class SaveLocalTest : public testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the store is closed before _dir goes
    // away.
    void TearDown() override { SettingsStore::Close(); }
    ISave& Save() { return LmSaveMgr::Instance(); }
    // Asks for the instance on each call, because tests switch the store while they run.
    SettingsStore& Store() { return SettingsStore::Instance(); }
    SettingsTestDir _dir;
};

TEST_F(SaveLocalTest, TheFacadeIsOneLazySaveLocalOverTheStoreInUse) {
    ISave& save = LmSaveMgr::Instance();
    EXPECT_EQ(&save, &LmSaveMgr::Instance());
    EXPECT_NE(dynamic_cast<SaveLocal*>(&save), nullptr);
    EXPECT_FALSE(Store().IsPersistent());  // a test never writes the player's real data
    // Switching the store (as --save does) takes effect without recreating the facade.
    SettingsStore::Open(_dir.Path());
    save.SaveInt("Gold", 9);
    // Read straight from the store, to show that the facade obtained before Open now writes to the
    // new one.
    EXPECT_EQ(SettingsStore::Instance().GetInt("Gold", 0), 9);
    EXPECT_TRUE(SettingsStore::Instance().IsPersistent());
}

TEST_F(SaveLocalTest, BoolsAreStoredAsOneAndZeroAndAnyNonZeroIntReadsTrue) {
    Save().SaveBool("AgreePrivacy", true);
    Save().SaveBool("IsOldPlayer", false);
    EXPECT_EQ(Store().KindOf("AgreePrivacy"), SettingKind::Int);
    // The default of -1 is neither stored form, so a missing entry could not pass for a saved
    // bool.
    EXPECT_EQ(Store().GetInt("AgreePrivacy", -1), 1);
    EXPECT_EQ(Store().GetInt("IsOldPlayer", -1), 0);
    EXPECT_TRUE(Save().LoadBool("AgreePrivacy", false));
    EXPECT_FALSE(Save().LoadBool("IsOldPlayer", true));
    struct Case {
        int Stored;
        bool Expected;
    };
    for (Case c : {Case{5, true}, Case{-1, true}, Case{std::numeric_limits<int>::min(), true}, Case{0, false}}) {
        SCOPED_TRACE(c.Stored);
        Save().SaveInt("ShowArrow", c.Stored);
        // The default is the opposite of the expected answer, so getting it back would fail. For a
        // stored 5 the default is false and the result must be true.
        EXPECT_EQ(Save().LoadBool("ShowArrow", !c.Expected), c.Expected);
    }
    EXPECT_TRUE(Save().LoadBool("CanShake", true));
    EXPECT_FALSE(Save().LoadBool("SkipAnim", false));
}

TEST_F(SaveLocalTest, LongsAreStoredAsDecimalText) {
    struct Case {
        int64_t Value;
        const char* Text;
    };
    // Covers the sign, zero and both ends of the 64-bit range, where a detour through int or
    // double would lose digits.
    const Case cases[] = {
        {-1, "-1"},
        {0, "0"},
        {1767225600, "1767225600"},
        {std::numeric_limits<int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        Save().SaveLong("LastRecoverEnergyTime", c.Value);
        EXPECT_EQ(Store().KindOf("LastRecoverEnergyTime"), SettingKind::String);
        EXPECT_EQ(Store().GetString("LastRecoverEnergyTime", ""), c.Text);
        EXPECT_EQ(Save().LoadLong("LastRecoverEnergyTime", 42), c.Value);
    }
    EXPECT_EQ(Save().LoadLong("NeverSaved", 42), 42);
    // A key that was never saved is normal and logs nothing, unlike corrupt text.
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(SaveLocalTest, ACorruptLongYieldsTheDefaultWithOneWarning) {
    // The whole text has to be a plain number: "12x" is not read as 12, a leading space or plus
    // sign is refused, and the last value is too large for 64 bits.
    for (const char* text : {"", "abc", "12x", " 5", "+5", "1.5", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        Log::ClearCaptured();
        Save().SaveString("LastRecoverEnergyTime", text);
        EXPECT_EQ(Save().LoadLong("LastRecoverEnergyTime", 42), 42);
        EXPECT_EQ(Log::CountContaining("'LastRecoverEnergyTime'"), 1);
        EXPECT_EQ(Store().GetString("LastRecoverEnergyTime", "?"), text);  // left for the owner to overwrite
    }
    Log::ClearCaptured();
    Save().SaveInt("LastRecoverEnergyTime", 7);  // another type altogether
    // An int entry is not converted, even though 7 would fit; the default comes back with a
    // warning.
    EXPECT_EQ(Save().LoadLong("LastRecoverEnergyTime", 42), 42);
    EXPECT_EQ(Log::CountContaining("'LastRecoverEnergyTime'"), 1);
}

TEST_F(SaveLocalTest, CollectionsAreStoredAsCompactJsonInIterationOrder) {
    // A set iterates in sorted order, so 3 and 1 are stored as [1,3]. The vector below keeps its
    // order and its duplicate 3.
    Save().SaveObj("HasTanks", std::set<int>{3, 1});
    Save().SaveObj("List", std::vector<int>{3, 1, 3, -7});
    Save().SaveObj("Bag", std::map<int, int>{{1, 250}, {2, 30}});
    // Iteration order is numeric: "10" must not move before "2" as it would in sorted text.
    Save().SaveObj("PickUpTotal", std::map<int, int>{{10, 1}, {2, 5}, {-1, 3}});
    Save().SaveObj("Ach", std::set<int>{});
    Save().SaveObj("PowerUp", std::map<int, int>{});
    // Int keys become JSON strings at the outer level, and an empty inner vector is kept as []
    // instead of being dropped.
    Save().SaveObj("Nested", std::map<int, std::vector<int>>{{2, {1, 2}}, {10, {}}});
    Save().SaveObj("Named", std::map<std::string, int>{{"b", 2}, {"a", 1}});
    Save().SaveObj("Loadout", Loadout{3, {1001, 1004}});
    // The text is compared exactly, including the absence of spaces, so a change of format shows
    // up here.
    const std::pair<const char*, const char*> expected[] = {
        {"HasTanks", "[1,3]"},
        {"List", "[3,1,3,-7]"},
        {"Bag", "{\"1\":250,\"2\":30}"},
        {"PickUpTotal", "{\"-1\":3,\"2\":5,\"10\":1}"},
        {"Ach", "[]"},
        {"PowerUp", "{}"},
        {"Nested", "{\"2\":[1,2],\"10\":[]}"},
        {"Named", "{\"a\":1,\"b\":2}"},
        {"Loadout", "{\"Tank\":3,\"Weapons\":[1001,1004]}"},
    };
    for (const auto& [key, text] : expected) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Store().KindOf(key), SettingKind::String);
        EXPECT_EQ(Store().GetString(key, ""), text);
    }
}

TEST_F(SaveLocalTest, CollectionsLoadBackAsSaved) {
    const std::map<int, int> bag{{1, 250}, {2, 30}, {10, -4}};
    const std::set<int> tanks{1, 3, 7};
    const std::vector<int> order{5, 5, -2};
    // Includes a negative key and an empty inner vector, which must both survive the round trip.
    const std::map<int, std::vector<int>> nested{{2, {1, 2}}, {-3, {}}};
    Save().SaveObj("Bag", bag);
    Save().SaveObj("HasTanks", tanks);
    Save().SaveObj("Order", order);
    Save().SaveObj("Nested", nested);
    Save().SaveObj("Loadout", Loadout{3, {1001}});
    EXPECT_EQ(Save().LoadObj("Bag", std::map<int, int>{}), bag);
    EXPECT_EQ(Save().LoadObj("HasTanks", std::set<int>{}), tanks);
    // Saved as an ordered set but loaded as an unordered one: the entry is a plain JSON array and
    // does not remember its container. The list loaded from a vector below relies on the same
    // thing.
    EXPECT_EQ(Save().LoadObj("HasTanks", std::unordered_set<int>{}), (std::unordered_set<int>{1, 3, 7}));
    EXPECT_EQ(Save().LoadObj("Order", std::vector<int>{}), order);
    EXPECT_EQ(Save().LoadObj("Order", std::list<int>{}), (std::list<int>{5, 5, -2}));
    EXPECT_EQ(Save().LoadObj("Nested", std::map<int, std::vector<int>>{}), nested);
    Loadout loadout = Save().LoadObj("Loadout", Loadout{});
    // Compared member by member, since Loadout defines no equality.
    EXPECT_EQ(loadout.Tank, 3);
    EXPECT_EQ(loadout.Weapons, std::vector<int>{1001});
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(SaveLocalTest, AMissingOrEmptyCollectionYieldsTheCallersDefaultSilently) {
    EXPECT_EQ(Save().LoadObj("HasTanks", std::set<int>{1}), std::set<int>{1});
    Save().SaveString("UnlockedPickUps", "");
    EXPECT_EQ(Save().LoadObj("UnlockedPickUps", std::set<int>{4001}), std::set<int>{4001});
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(SaveLocalTest, ACorruptCollectionYieldsTheDefaultWithOneWarning) {
    const std::map<int, int> fallback{{1, 100}};
    // Covers broken JSON, the wrong shape, keys that are not whole numbers, values of the wrong
    // type, and a value beyond the range of int.
    for (const char* text : {"[1,", "not json", "[1,2]", "{\"a\":1}", "{\"1\":\"x\"}", "{\"1\":1.5}",
                             "{\"1.0\":1}", "{\"\":1}", "{\"1\":99999999999}", "null"}) {
        SCOPED_TRACE(text);
        Log::ClearCaptured();
        Save().SaveString("Bag", text);
        // The fallback maps 1 to 100, so a value cut from 1.5 down to 1 would not pass for it. The
        // caller gets its whole default, never a partly read map.
        EXPECT_EQ(Save().LoadObj("Bag", fallback), fallback);
        EXPECT_EQ(Log::CountContaining("'Bag'"), 1);
    }
    for (const char* text : {"{}", "[1,\"x\"]", "[1.5]", "[true]", "[99999999999]", "[[1]]"}) {
        SCOPED_TRACE(text);
        Log::ClearCaptured();
        Save().SaveString("HasTanks", text);
        EXPECT_EQ(Save().LoadObj("HasTanks", std::vector<int>{1}), std::vector<int>{1});
        // The default here is also {1}, so for [1.5] and [true] it is the warning that tells a
        // refusal from a quiet conversion to 1.
        EXPECT_EQ(Log::CountContaining("'HasTanks'"), 1);
    }
}

// Whatever a corrupt entry holds, its warning quotes a short excerpt of it, never the whole.
TEST_F(SaveLocalTest, WarningsAboutCorruptEntriesQuoteABoundedExcerpt) {
    // Well-formed JSON with over 100,000 elements, but an array where the load expects an object.
    std::string longNumbers = "[";
    for (int i = 0; i < 100'000; ++i) longNumbers += std::to_string(i) + ",";
    longNumbers += "1]";
    const std::string longString = "\"" + std::string(1'000'000, 'x') + "\"";
    // Two three-byte characters follow 300 plain ones, so a cut at a fixed number of bytes in that
    // stretch could split one.
    const std::string cutUtf8 = "[\"" + std::string(300, 'y') + "\xE5\x9D\xA6\xE5\x9D\xA6\"]";
    const std::pair<std::string, std::string> cases[] = {
        {"long array for a map", longNumbers},
        {"long string for a map", longString},
        {"long member value", "{\"1\":" + longString + "}"},
        {"long member name", "{\"" + std::string(1'000'000, '7') + "\":1}"},
        {"unterminated long string", "[\"" + std::string(1'000'000, 'z')},
        {"text nested 100 deep", std::string(100, '[') + std::string(100, ']')},
        {"object nested 100 deep", [] {
             // Builds {"1":{"1": and so on, 100 objects deep around a single 1. The brackets
             // balance, so the text is valid JSON.
             std::string deep;
             for (int i = 0; i < 100; ++i) deep += "{\"1\":";
             return deep + "1" + std::string(100, '}');
         }()},
        {"element cut inside a character", cutUtf8},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        Log::ClearCaptured();
        Save().SaveString("Bag", text);
        EXPECT_EQ(Save().LoadObj("Bag", std::map<int, int>{{1, 5}}), (std::map<int, int>{{1, 5}}));
        EXPECT_EQ(Log::CountContaining("'Bag'"), 1);
        // The limit applies to the whole log line, the excerpt and the words around it together.
        // On failure no more than 400 characters are printed.
        for (const engine::LogLine& line : Log::Captured()) EXPECT_LT(line.Text.size(), 400u) << line.Text.substr(0, 400);
    }
    Log::ClearCaptured();
    // Longs have a warning path of their own, so the same limit is checked for them.
    Save().SaveString("LastRecoverEnergyTime", std::string(1'000'000, '9'));
    EXPECT_EQ(Save().LoadLong("LastRecoverEnergyTime", 42), 42);
    EXPECT_EQ(Log::CountContaining("'LastRecoverEnergyTime'"), 1);
    for (const engine::LogLine& line : Log::Captured()) EXPECT_LT(line.Text.size(), 400u);
}

// Brackets inside strings are text, not nesting, and real entries nest a few levels at most.
TEST_F(SaveLocalTest, OnlyRealNestingCountsTowardsTheDepthLimit) {
    // The name holds a backslash and a quote between the brackets. A depth check that mishandled
    // the escapes would take the string as ended there and count the 500 braces after it as
    // nesting.
    const std::map<std::string, int> named{{std::string(500, '[') + "\\\"" + std::string(500, '{'), 1}};
    Save().SaveObj("Named", named);
    EXPECT_EQ(Save().LoadObj("Named", std::map<std::string, int>{}), named);
    // Three real levels: an object of objects of arrays, with an empty object under key 5.
    const std::map<int, std::map<int, std::vector<int>>> nested{{1, {{2, {3, 4}}}}, {5, {}}};
    Save().SaveObj("Nested", nested);
    EXPECT_EQ(Save().LoadObj("Nested", std::map<int, std::map<int, std::vector<int>>>{}), nested);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(SaveLocalTest, AfterClearAllEveryLoadYieldsItsDefault) {
    SettingsStore::Open(_dir.Path());
    Save().SaveInt("KillTotal", 12);
    Save().SaveFloat("BgmVolume", 0.25f);
    Save().SaveString("CurLang", "en");
    Save().SaveBool("AgreePrivacy", true);
    Save().SaveLong("LastRecoverEnergyTime", 1767225600);
    Save().SaveObj("Bag", std::map<int, int>{{1, 5}});
    Save().ClearAll();
    // A lambda because the same checks run twice: right after clearing and again once the file has
    // been reopened. The defaults differ from the saved values, so a survivor would show, such as
    // 0.25 where 1 is expected.
    auto expectDefaults = [this] {
        EXPECT_EQ(Save().LoadInt("KillTotal", 0), 0);
        EXPECT_EQ(Save().LoadFloat("BgmVolume", 1), 1);
        EXPECT_EQ(Save().LoadString("CurLang", ""), "");
        EXPECT_FALSE(Save().LoadBool("AgreePrivacy", false));
        EXPECT_EQ(Save().LoadLong("LastRecoverEnergyTime", 0), 0);
        EXPECT_EQ(Save().LoadObj("Bag", std::map<int, int>{}), (std::map<int, int>{}));
    };
    expectDefaults();
    SettingsStore::Close();
    SettingsStore::Open(_dir.Path());  // the clearing reached the file too
    expectDefaults();
    // Info lines are allowed, but clearing and then loading defaults must log nothing of another
    // level.
    for (const engine::LogLine& line : Log::Captured()) EXPECT_EQ(line.Level, engine::LogLevel::Info) << line.Text;
}

TEST_F(SaveLocalTest, EveryFormSurvivesClosingAndReopeningTheFile) {
    SettingsStore::Open(_dir.Path());
    Save().SaveInt("BuyTankTimes", 3);
    Save().SaveFloat("SoundVolume", 0.6f);
    Save().SaveString("LastAdDate", "20260101");
    Save().SaveBool("ForceResetPowerUp", true);
    Save().SaveLong("LastRecoverEnergyTime", -1);
    Save().SaveObj("Bag", std::map<int, int>{{1, 250}, {2, 30}});
    Save().SaveObj("HasTanks", std::set<int>{1, 2});
    SettingsStore::Close();

    SettingsStore::Open(_dir.Path());
    EXPECT_EQ(Save().LoadInt("BuyTankTimes", 0), 3);
    // Compared for exact equality: 0.6f has no exact binary form, so the store must give back the
    // very same float without rounding it through text.
    EXPECT_EQ(Save().LoadFloat("SoundVolume", 1), 0.6f);
    EXPECT_EQ(Save().LoadString("LastAdDate", ""), "20260101");
    EXPECT_TRUE(Save().LoadBool("ForceResetPowerUp", false));
    EXPECT_EQ(Save().LoadLong("LastRecoverEnergyTime", 0), -1);
    EXPECT_EQ(Save().LoadObj("Bag", std::map<int, int>{}), (std::map<int, int>{{1, 250}, {2, 30}}));
    // The default lacks tank 2, so falling back to it would be noticed.
    EXPECT_EQ(Save().LoadObj("HasTanks", std::set<int>{1}), (std::set<int>{1, 2}));
}

// A damaged save file: the player starts over with defaults, the old file is kept beside
// the new one, and what is saved from then on persists.
TEST_F(SaveLocalTest, ACorruptSaveFileIsKeptAsideAndTheGameGoesOn) {
    // Written before the store is opened, so Open itself meets the unreadable file and has to
    // replace it.
    SettingsTestDir::WriteBytes(_dir.File("settings.db"), std::string(5000, '\x7f'));
    SettingsStore::Open(_dir.Path());
    EXPECT_EQ(Log::CountContaining("moved it to"), 1);
    EXPECT_EQ(_dir.FilesStartingWith("settings.db.corrupt-").size(), 1u);
    // The replacement store starts empty, so the load falls back to its default.
    EXPECT_EQ(Save().LoadObj("HasTanks", std::set<int>{1}), std::set<int>{1});
    Save().SaveObj("HasTanks", std::set<int>{1, 4});
    SettingsStore::Close();
    // Reopening shows that the new file can be read again and kept the set {1, 4}, not just that
    // memory did.
    SettingsStore::Open(_dir.Path());
    EXPECT_EQ(Save().LoadObj("HasTanks", std::set<int>{1}), (std::set<int>{1, 4}));
}

}  // namespace
