/*
 * Checks which of two folders holds the saves, the preference folder or the earlier one, and when
 * saves are copied from the earlier to the preference folder. Choose is given both paths directly,
 * while EarlierDirectory, PreferenceDirectory and Default are driven through XDG_DATA_HOME and
 * HOME, which ScopedEnv sets for the length of a block. WriteSave and GoldIn write and read one
 * number through SettingsStore and close it afterwards, so the number found in a folder tells
 * which save lies there.
 */
#include "engine/platform/SaveFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SettingsTestDir.h"

using engine::Log;
using engine::SaveFolder;
using engine::SettingsStore;
namespace fs = std::filesystem;

namespace {

// Sets one environment variable, or removes it when value is null, and puts the earlier state back
// at the end of the scope, including not being set at all.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    // Kept as a pointer, not copied: the name must outlive the object, as the string literals used
    // here do.
    const char* _name;
    std::optional<std::string> _old;
};

// A settings store with one entry, closed, in dir (created).
void WriteSave(const std::string& dir, int gold) {
    SettingsStore::Open(dir).SetInt("Gold", gold);
    SettingsStore::Close();
}

// Returns -1 when the store in dir has no "Gold" entry, so tests should not save that number
// themselves.
int GoldIn(const std::string& dir) {
    int gold = SettingsStore::Open(dir).GetInt("Gold", -1);
    SettingsStore::Close();
    return gold;
}

class SaveFolderTest : public testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the settings store is reset while the
    // folder behind _root still exists.
    void TearDown() override { engine::Engine::ResetForTests(); }
    SettingsTestDir _root;
    std::string Dir(const std::string& name) const { return _root.File(name); }
};

// The desktop player's save where the game always kept it is what the game opens now.
TEST_F(SaveFolderTest, ADesktopSaveInTheEarlierFolderIsFoundThroughThePreferenceFolder) {
    ScopedEnv dataHome("XDG_DATA_HOME", _root.Path().c_str());
    const std::string earlier = Dir("tankgame");
    WriteSave(earlier, 321);
    EXPECT_EQ(SaveFolder::EarlierDirectory(), earlier);
    std::string why;
    const std::string preference = SaveFolder::PreferenceDirectory(&why);
    ASSERT_FALSE(preference.empty()) << why;
    // Compares the folders on disk and not the strings, which may differ in spelling, for instance
    // by a closing slash.
    EXPECT_TRUE(fs::equivalent(preference, earlier));
    EXPECT_EQ(GoldIn(SaveFolder::Default()), 321);
}

TEST_F(SaveFolderTest, SavesOnlyInTheEarlierFolderAreCopiedAndKeptThere) {
    const std::string earlier = Dir("old"), preference = Dir("new");
    WriteSave(earlier, 77);
    // A second file beside the store shows that the copy takes more than the settings database.
    SettingsTestDir::WriteBytes(earlier + "/analytics.jsonl", "{\"event\":\"start\"}\n");
    // The preference folder already exists but is empty: what counts is whether it holds a save,
    // not whether it is there.
    fs::create_directories(preference);
    EXPECT_EQ(SaveFolder::Choose(preference, earlier), preference);
    EXPECT_EQ(GoldIn(preference), 77);
    EXPECT_EQ(SettingsTestDir::ReadBytes(preference + "/analytics.jsonl"), "{\"event\":\"start\"}\n");
    EXPECT_EQ(GoldIn(earlier), 77) << "the originals stay";
    EXPECT_EQ(Log::CountContaining("copied the saves"), 1);
    // Files are copied under a name with ".copying" in it first, and none of those names may
    // remain after a successful copy.
    for (const auto& entry : fs::directory_iterator(preference))
        EXPECT_EQ(entry.path().string().find(".copying"), std::string::npos) << entry.path();
}

// An unfolded write-ahead log travels with its store: the last writes before a crash stay.
TEST_F(SaveFolderTest, TheStoreAndItsLogAreCopiedTogether) {
    const std::string earlier = Dir("old"), preference = Dir("new");
    SettingsStore::Open(earlier).SetInt("Gold", 5);
    SettingsStore::Instance().SetInt("Gold", 6);  // still in the log while the store is open
    // Makes sure the test has its premise: without a log beside the open store, the copy of the
    // database file alone could pass.
    ASSERT_TRUE(fs::exists(earlier + "/settings.db-wal"));
    EXPECT_EQ(SaveFolder::Choose(preference, earlier), preference);
    SettingsStore::Close();
    EXPECT_EQ(GoldIn(preference), 6);
}

// Saves hold 1 in the preference folder and 2 in the earlier one, so Gold shows which was opened.
// When both hold a save, the result 1 also proves that the earlier save did not overwrite the
// newer folder's.
TEST_F(SaveFolderTest, TheChoiceBetweenTheTwoFolders) {
    struct Case {
        const char* Name;
        bool PreferenceKnown, SaveInPreference, SaveInEarlier, EarlierKnown;
        const char* Expected;  // "new", "old" or ""
        int Gold;              // what the chosen folder holds (-1: nothing)
    };
    const Case cases[] = {
        {"both hold a save: the preference wins", true, true, true, true, "new", 1},
        {"no save anywhere: a first start in the preference folder", true, false, false, true, "new", -1},
        {"no earlier folder", true, true, false, false, "new", 1},
        {"no preference folder: the earlier one", false, false, true, true, "old", 2},
        {"neither is known", false, false, false, false, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own root, otherwise a save written for one case would be found by the
        // next.
        SettingsTestDir root;
        const std::string preference = root.File("new"), earlier = root.File("old");
        if (c.SaveInPreference) WriteSave(preference, 1);
        if (c.SaveInEarlier) WriteSave(earlier, 2);
        // An empty path stands for a folder that is not known, and Choose answers with an empty
        // path when both are.
        std::string chosen = SaveFolder::Choose(c.PreferenceKnown ? preference : "", c.EarlierKnown ? earlier : "");
        std::string expected = std::string(c.Expected) == "new" ? preference : std::string(c.Expected) == "old" ? earlier : "";
        EXPECT_EQ(chosen, expected);
        if (!chosen.empty()) { EXPECT_EQ(GoldIn(chosen), c.Gold); }
    }
}

TEST_F(SaveFolderTest, WhenTheCopyFailsTheEarlierFolderIsUsedAndNothingHalfCopiedStays) {
    const std::string earlier = Dir("old"), preference = Dir("new");
    WriteSave(earlier, 9);
    SettingsTestDir::WriteBytes(earlier + "/analytics.jsonl", "x\n");
    // The store cannot land: a folder already has its name.
    fs::create_directories(preference + "/settings.db.copying/blocker");
    // The non-empty folder occupies the name the store is copied to first, so the copy fails and
    // Choose falls back to the earlier folder.
    EXPECT_EQ(SaveFolder::Choose(preference, earlier), earlier);
    EXPECT_FALSE(fs::exists(preference + "/settings.db"));
    // The copy is all or nothing: a lone analytics file must not stay behind without the store it
    // belongs to.
    EXPECT_FALSE(fs::exists(preference + "/analytics.jsonl")) << "taken back with the failed copy";
    EXPECT_EQ(Log::CountContaining("could not copy the saves"), 1);
    EXPECT_EQ(GoldIn(earlier), 9);
}

// An absolute XDG_DATA_HOME gets "/tankgame" added. If it is unset, empty or relative, HOME plus
// ".local/share/tankgame" is used, and without a usable HOME the result is empty.
TEST(SaveFolderEarlierTest, TheEarlierDesktopFolderFollowsTheBaseDirectoryRules) {
    struct Case {
        const char* DataHome;
        const char* Home;
        std::string Expected;
    };
    const Case cases[] = {
        {"/data/home", "/home/p", "/data/home/tankgame"},
        {nullptr, "/home/p", "/home/p/.local/share/tankgame"},
        {"", "/home/p", "/home/p/.local/share/tankgame"},
        {"relative/dir", "/home/p", "/home/p/.local/share/tankgame"},  // relative values are ignored
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        ScopedEnv dataHome("XDG_DATA_HOME", c.DataHome);
        ScopedEnv home("HOME", c.Home);
        EXPECT_EQ(SaveFolder::EarlierDirectory(), c.Expected);
    }
}

// SDL would take an empty or relative XDG_DATA_HOME as it stands; the game falls back to
// the home folder instead, where the earlier builds put the saves.
TEST(SaveFolderEarlierTest, AnInvalidDataHomeNamesNoPreferenceFolder) {
    SettingsTestDir home;
    for (const char* value : {"", "relative/dir"}) {
        SCOPED_TRACE(value);
        ScopedEnv dataHome("XDG_DATA_HOME", value);
        // HOME points into the test's own folder, so Default cannot reach the saves of the person
        // running the test.
        ScopedEnv homeEnv("HOME", home.Path().c_str());
        std::string why;
        EXPECT_EQ(SaveFolder::PreferenceDirectory(&why), "");
        EXPECT_NE(why, "");
        // With no preference folder to choose, Default ends at the earlier folder below HOME.
        EXPECT_EQ(SaveFolder::Default(), home.File(".local/share/tankgame"));
    }
}

}  // namespace
