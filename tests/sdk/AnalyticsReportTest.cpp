// Analytics: one JSON line per reported event in the user's data directory, with the event
// id, its parameters and the UTC time; nothing recorded without usable settings.
#include "sdk/report/AnalyticsReport.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "sdk/SdkTestSupport.h"
#include "sdk/report/LmReportMgr.h"
#include "sdk/report/LocalAnalyticsSdk.h"

namespace {

// Sends game events through the report manager and reads back what the local analytics SDK kept,
// parsing the log one line at a time, so a half-written line makes the parse throw and fails the
// test. The fixture fixes the clock and opens the settings store in a test directory first,
// because the log file lies in that same directory. The tests then check the file and the
// in-memory list across a restart, with broken settings and with a store that has no directory.
std::vector<nlohmann::json> ReadLines(const std::string& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class AnalyticsReportTest : public testing::Test {
protected:
    void SetUp() override {
        // 1'700'000'000 is 2023-11-14 22:13:20 UTC, the time the first line must carry; the 61
        // seconds added later give 22:14:21.
        engine::Clock::SetFake(1'700'000'000);
        engine::SettingsStore::Open(_data.Path());
    }
    void TearDown() override { engine::SettingsStore::Close(); }
    SettingsTestDir _data;
};

TEST_F(AnalyticsReportTest, EveryEventIsOneJsonLineWithItsParametersAndUtcTime) {
    IReport& report = LmReportMgr::Instance();
    EXPECT_EQ(&report, &LmReportMgr::Instance());
    EXPECT_NE(dynamic_cast<AnalyticsReport*>(&report), nullptr);
    report.OnEvent("进入战斗", {{"战车id", 3}, {"关卡", 2}});
    engine::Clock::AdvanceFake(61);
    report.OnEvent("ad_click", {{"ad_id", 1}});
    report.OnEvent("结算", {{"战车id", 3}, {"关卡", 2}, {"战斗时长", 912}});

    std::string file = _data.File(LocalAnalyticsSdk::FileName);
    EXPECT_EQ(LocalAnalyticsSdk::LogPath(), file);
    std::vector<nlohmann::json> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"event":"进入战斗","params":{"战车id":3,"关卡":2},
                                                 "time":"2023-11-14T22:13:20Z"})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"event":"ad_click","params":{"ad_id":1},
                                                 "time":"2023-11-14T22:14:21Z"})"));
    EXPECT_EQ(lines[2]["params"]["战斗时长"], 912);
    EXPECT_EQ(LocalAnalyticsSdk::Recorded().size(), 3u);
}

TEST_F(AnalyticsReportTest, EventsAppendToWhatEarlierRunsWrote) {
    LmReportMgr::Instance().OnEvent("强化", {{"强化id", 4}});
    engine::Engine::ResetForTests();  // a new run of the game on the same data directory
    // Opening the store on the same directory lets the second run find the first run's file; two
    // lines in it prove that the log is appended to, not truncated.
    engine::SettingsStore::Open(_data.Path());
    LmReportMgr::Instance().OnEvent("强化", {{"强化id", 5}});
    std::vector<nlohmann::json> lines = ReadLines(_data.File(LocalAnalyticsSdk::FileName));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["params"]["强化id"], 5);
}

TEST_F(AnalyticsReportTest, UnusableSettingsLogOneErrorAndRecordNothing) {
    // The bad settings get a directory of their own, so the check on _data below concerns the
    // event log alone.
    SettingsTestDir dir;
    UseSettings(dir, SettingsText(R"({})", R"({"appKey":"not hex","channel":"x"})"));
    LmReportMgr::Instance().OnEvent("ad_click", {{"ad_id", 2}});
    LmReportMgr::Instance().OnEvent("ad_click", {{"ad_id", 3}});
    // Two events were sent, yet the message may appear once: a bad file must not flood the log
    // with an error per event.
    EXPECT_EQ(engine::Log::CountContaining("analytics.appKey must be a string of 32 hexadecimal digits"), 1);
    EXPECT_FALSE(std::filesystem::exists(_data.File(LocalAnalyticsSdk::FileName)));
    EXPECT_TRUE(LocalAnalyticsSdk::Recorded().empty());
}

TEST_F(AnalyticsReportTest, AStoreInMemoryKeepsEventsInMemoryOnly) {
    engine::SettingsStore::OpenInMemory();
    LmReportMgr::Instance().OnEvent("添加武器", {{"武器id", 1003}});
    // With no directory behind the store the log path is empty, and the recorded list is the one
    // place where the event can be seen.
    EXPECT_EQ(LocalAnalyticsSdk::LogPath(), "");
    ASSERT_EQ(LocalAnalyticsSdk::Recorded().size(), 1u);
    EXPECT_EQ(LocalAnalyticsSdk::Recorded()[0]["event"], "添加武器");
    EXPECT_FALSE(std::filesystem::exists(_data.File(LocalAnalyticsSdk::FileName)));
}

}  // namespace
