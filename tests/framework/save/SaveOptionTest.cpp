// The player's options read strictly: a value of the wrong type or outside its range is
// the default with exactly one warning; a missing one is the default silently.
#include "framework/save/SaveOption.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "framework/save/LmSaveMgr.h"

using engine::Log;

namespace {

// One stored entry and the outcome it must give. Expected is an int even in the bool test, which
// compares 0 or 1, and Warns stands for exactly one warning rather than at least one.
struct Case {
    const char* What;
    std::function<void(ISave&)> Store;  // what an earlier session (or damage) left
    int Expected;
    bool Warns;
};

// The save store and the captured log outlive a single row, so the table tests empty both before
// each case; otherwise an entry or a warning of the previous row would decide the result.
class SaveOptionTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetCapture(true);
        Log::ClearCaptured();
    }
    static ISave& Save() { return LmSaveMgr::Instance(); }
    // Matches the quoted key inside the warning text, so the count only works for entries stored
    // under "Opt". A test that used another key would count zero.
    static int Warnings() { return Log::CountContaining("option 'Opt'"); }
};

TEST_F(SaveOptionTest, IntsInRangeAreKeptAndAnythingElseIsTheDefault) {
    const Case cases[] = {
        {"missing", [](ISave&) {}, 100, false},
        {"in range", [](ISave& s) { s.SaveInt("Opt", 75); }, 75, false},
        {"the sentinel value itself", [](ISave& s) { s.SaveInt("Opt", INT_MIN); }, 100, true},
        {"above", [](ISave& s) { s.SaveInt("Opt", 151); }, 100, true},
        {"a float", [](ISave& s) { s.SaveFloat("Opt", 120); }, 100, true},
        {"text", [](ISave& s) { s.SaveString("Opt", "big"); }, 100, true},
    };
    for (const Case& c : cases) {
        Save().ClearAll();
        Log::ClearCaptured();
        c.Store(Save());
        // The range is 75 to 150 and the default 100. The stored 75 shows that the lower bound is
        // inclusive, and 151 is the first value past the upper one. INT_MIN must warn although a
        // missing entry must not, so the loader has to tell the two apart.
        EXPECT_EQ(SaveOption::LoadInt(Save(), "Opt", 75, 150, 100), c.Expected) << c.What;
        EXPECT_EQ(Warnings(), c.Warns ? 1 : 0) << c.What;
    }
}

TEST_F(SaveOptionTest, BoolsAreOnlyZeroOrOne) {
    const Case cases[] = {
        {"missing", [](ISave&) {}, 1, false},
        {"off", [](ISave& s) { s.SaveBool("Opt", false); }, 0, false},
        {"on", [](ISave& s) { s.SaveInt("Opt", 1); }, 1, false},
        {"two", [](ISave& s) { s.SaveInt("Opt", 2); }, 1, true},
        {"text", [](ISave& s) { s.SaveString("Opt", "no"); }, 1, true},
    };
    for (const Case& c : cases) {
        Save().ClearAll();
        Log::ClearCaptured();
        c.Store(Save());
        // With a default of true, only the "off" row proves that the stored value was used. For
        // "on" the result equals the default, and the missing warning is what shows the entry was
        // accepted.
        EXPECT_EQ(SaveOption::LoadBool(Save(), "Opt", true) ? 1 : 0, c.Expected) << c.What;
        EXPECT_EQ(Warnings(), c.Warns ? 1 : 0) << c.What;
    }
}

TEST_F(SaveOptionTest, FloatsAndChoices) {
    Save().SaveFloat("Opt", 0.25f);
    EXPECT_FLOAT_EQ(SaveOption::LoadFloat(Save(), "Opt", 0, 1, 1), 0.25f);
    Save().SaveFloat("Opt", -0.5f);
    EXPECT_FLOAT_EQ(SaveOption::LoadFloat(Save(), "Opt", 0, 1, 1), 1);
    Save().SaveInt("Opt", 0);  // an int where a float belongs
    EXPECT_FLOAT_EQ(SaveOption::LoadFloat(Save(), "Opt", 0, 1, 1), 1);
    // One warning for -0.5, below the range, and one for the int; 0.25 was accepted silently.
    EXPECT_EQ(Warnings(), 2);

    Log::ClearCaptured();
    Save().SaveString("Opt", "en");
    EXPECT_EQ(SaveOption::LoadChoice(Save(), "Opt", {"zh", "en"}, ""), "en");
    Save().SaveString("Opt", "");
    EXPECT_EQ(SaveOption::LoadChoice(Save(), "Opt", {"zh", "en"}, "zh"), "zh");
    EXPECT_EQ(Warnings(), 0);
    Save().SaveString("Opt", "fr");
    EXPECT_EQ(SaveOption::LoadChoice(Save(), "Opt", {"zh", "en"}, ""), "");
    Save().SaveInt("Opt", 3);
    EXPECT_EQ(SaveOption::LoadChoice(Save(), "Opt", {"zh", "en"}, "zh"), "zh");
    // One for "fr", which is not among the choices, and one for the int 3.
    EXPECT_EQ(Warnings(), 2);
    // The damaged entry stays for its owner to overwrite.
    EXPECT_EQ(Save().LoadInt("Opt", -1), 3);
}

}  // namespace
