// The run history: the last fifty runs and every level's best time, their stored form, and a
// damaged stored history kept aside while a new one starts.
#include "meta/RunHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/save/LmSaveMgr.h"

namespace {

// Feeds runs to the history and checks what it keeps, stores and refuses. Append updates both the
// run list and the best times and saves them, so a following Load reads the same state back. Load
// accepts a stored text as a whole or not at all: one bad field sets the entire text aside under a
// second key and leaves an empty history.
RunRecord ARun(int32_t level, int32_t seconds, RunResult result = RunResult::Fail) {
    RunRecord run;
    run.Date = "20261226";
    run.Level = level;
    run.Tank = 2;
    run.Result = result;
    run.Seconds = seconds;
    run.Lv = 12;
    run.Kills = 345;
    run.Gold = 67;
    // The large number does not fit 32 bits, and the weapon ids are out of order, so a narrowed
    // value or a sorted list would show up in the comparison after Load.
    run.Weapons = {{1002, 5, 123456789012}, {1001, 2, 0}};
    run.Items = {{3001, 2, 0}};
    return run;
}

TEST(RunHistoryTest, KeepsTheLastFiftyNewestLastAndEveryLevelsLongestTime) {
    RunHistory& history = RunHistory::Instance();
    history.Append(ARun(1, 900, RunResult::Win));  // level 1's best, soon pushed out of the list
    // Odd i goes to level 2 and even i to level 1. With the first run that makes 55, so the oldest
    // five drop out and seconds 5 to 54 remain.
    for (int i = 1; i <= 54; ++i) history.Append(ARun(1 + i % 2, i));
    ASSERT_EQ(history.Runs().size(), RunHistory::MaxRuns);
    EXPECT_EQ(history.Runs().front().Seconds, 5);
    EXPECT_EQ(history.Runs().back().Seconds, 54);
    // Best times outlive the runs they came from: the 900 is no longer in the list. Failed runs
    // count too, which gives level 2 its 53.
    EXPECT_EQ(history.BestSeconds(), (std::map<int32_t, int32_t>{{1, 900}, {2, 53}}));
}

TEST(RunHistoryTest, TheStoredHistoryReadsBackWhole) {
    RunHistory& history = RunHistory::Instance();
    history.Append(ARun(1, 61, RunResult::Exit));
    history.Append(ARun(3, 240, RunResult::Win));
    RunRecord bare = ARun(2, 0);
    bare.Weapons.clear();
    bare.Items.clear();
    history.Append(bare);
    // A copy, since Load replaces the contents of the history.
    const std::deque<RunRecord> before = history.Runs();
    engine::Log::ClearCaptured();
    history.Load();
    EXPECT_EQ(history.Runs(), before);
    // A run of 0 seconds still gives its level an entry.
    EXPECT_EQ(history.BestSeconds(), (std::map<int32_t, int32_t>{{1, 61}, {2, 0}, {3, 240}}));
    EXPECT_TRUE(engine::Log::Captured().empty());
}

TEST(RunHistoryTest, ADamagedHistoryIsKeptAsideWithOneWarningAndANewOneStarts) {
    const std::string good = R"({"date":"20261226","level":1,"tank":1,"result":"fail","seconds":5,"lv":1,"kills":0,"gold":0,"weapons":[],"items":[]})";
    auto with = [&](const std::string& from, const std::string& to) {
        // The searched text must occur in the good record, or replace throws on the failed find.
        std::string text = good;
        return text.replace(text.find(from), from.size(), to);
    };
    // One run more than MaxRuns, each of them valid: a list that is too long is refused, not
    // trimmed.
    std::string fiftyOne = R"({"best":{},"runs":[)";
    for (int i = 0; i < 51; ++i) fiftyOne += (i ? "," : "") + good;
    fiftyOne += "]}";
    // Covers broken syntax, very deep nesting, missing or mistyped parts, values out of range and
    // sheer size. 4294967297 is 2^32 + 1, which would pass as 1 if it were cut to 32 bits before
    // the check.
    const std::vector<std::string> damaged = {
        "not json",
        "[]",
        std::string(200'000, '[') + std::string(200'000, ']'),
        R"({"best":{},"runs":{}})",
        R"({"runs":[]})",
        R"({"best":{"x":1},"runs":[]})",
        R"({"best":{"1":-5},"runs":[]})",
        R"({"best":{},"runs":[)" + with(R"("result":"fail")", R"("result":"draw")") + "]}",
        R"({"best":{},"runs":[)" + with(R"("seconds":5)", R"("seconds":4294967297)") + "]}",
        R"({"best":{},"runs":[)" + with(R"("kills":0)", R"("kills":-1)") + "]}",
        R"({"best":{},"runs":[)" + with(R"("lv":1)", R"("lv":1.5)") + "]}",
        R"({"best":{},"runs":[)" + with(R"("weapons":[])", R"("weapons":[{"id":1001,"lv":1}])") + "]}",
        R"({"best":{},"runs":[)" + with(R"("date":"20261226")", R"("date":7)") + "]}",
        fiftyOne,
        std::string(2 << 20, ' '),
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 80));
        ISave& save = LmSaveMgr::Instance();
        save.SaveString(RunHistory::Key, text);
        // Emptied so that the text set aside by the previous case cannot satisfy the check below.
        save.SaveString(RunHistory::DamagedKey, "");
        engine::Log::ClearCaptured();
        RunHistory& history = RunHistory::Instance();
        history.Load();
        EXPECT_TRUE(history.Runs().empty());
        EXPECT_TRUE(history.BestSeconds().empty());
        EXPECT_EQ(engine::Log::CountContaining("RunHistory"), 1);
        // The warning must not quote the damaged text in full, which here can be megabytes long.
        for (const engine::LogLine& line : engine::Log::Captured()) EXPECT_LT(line.Text.size(), 400u);
        EXPECT_EQ(save.LoadString(RunHistory::DamagedKey, ""), text);
        // The next start finds a fresh history and says nothing; the next run is kept.
        engine::Log::ClearCaptured();
        // Silence here shows that the first Load also replaced the damaged text under the main
        // key; otherwise it would warn again.
        history.Load();
        EXPECT_TRUE(engine::Log::Captured().empty());
        history.Append(ARun(1, 30));
        history.Load();
        EXPECT_EQ(history.Runs().size(), 1u);
    }
    // The good record itself reads.
    LmSaveMgr::Instance().SaveString(RunHistory::Key, R"({"best":{},"runs":[)" + good + "]}");
    RunHistory::Instance().Load();
    EXPECT_EQ(RunHistory::Instance().Runs().size(), 1u);
}

}  // namespace
