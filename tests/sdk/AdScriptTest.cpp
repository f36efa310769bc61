// A headless script asks for a video under each of the three ad ids with each outcome the
// automation command can choose, and the events, tips, counters and analytics lines are
// those of a player's run. The script's own "request_video" line stands in for the
// feature buttons (energy popup, power-up reset, level-up refresh), which come later;
// everything else (ad, wait, dump) is the program's own vocabulary, registered as the
// program registers it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/runner/GameSetup.h"
#include "app/runner/ScriptCommands.h"
#include "app/runner/ScriptRunner.h"
#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "framework/save/LmSaveMgr.h"
#include "framework/ui/LmCanvas.h"
#include "sdk/RecordingAdUi.h"
#include "sdk/SdkTestSupport.h"
#include "sdk/ad/LmAdMgr.h"
#include "sdk/report/LocalAnalyticsSdk.h"

namespace {

class TestRun : public ScriptContext {
public:
    void RunFrames(int n) override {
        engine::Engine::Run(n, FrameTime());
        _frames += n;
    }
    float FrameTime() const override { return 1.0f / 60; }
    std::ostream& Out() override { return _out; }
    bool LimitReached() const override { return false; }
    long long Frames() const override { return _frames; }
    std::vector<nlohmann::json> Dumps() const {
        std::vector<nlohmann::json> dumps;
        std::istringstream in(_out.str());
        for (std::string line; std::getline(in, line);) dumps.push_back(nlohmann::json::parse(line));
        return dumps;
    }

private:
    std::ostringstream _out;
    long long _frames = 0;
};

struct Expected {
    std::string Outcome;
    std::string Tip;
    bool Shown, Paid;
};

const std::vector<Expected> Outcomes = {
    {"watched", "领取奖励成功！", true, true},   {"skipped", "跳过奖励", true, false},
    {"load_fail", "奖励视频加载失败！", false, false}, {"play_fail", "奖励视频播放失败！", true, false},
    {"invalid", "领取奖励失败！", true, false},
};

// The shipped root canvas, as the program starts it (with no boot page: the test drives).
void MakeCanvas() {
    engine::AssetInstance made = engine::AssetStore::Instance().Instantiate("Assets/Prefabs/LmCanvas.prefab", nullptr);
    ASSERT_TRUE(made.Root);
    made.Root->GetComponent<LmCanvas>()->BootPage = "";
    engine::Engine::Step(1.0f / 60);
}

TEST(AdScriptTest, EveryAdIdWithEveryOutcome) {
    SettingsTestDir data;
    engine::SettingsStore::Open(data.Path());
    engine::Clock::SetFake(1'700'049'600);
    RegisterGame();
    ScriptCommands::Register("request_video", [](const nlohmann::json& line, ScriptContext&) -> std::optional<std::string> {
        LmAdMgr::Instance().RewardVideo(line.at("ad").get<int32_t>());
        return std::nullopt;
    });
    MakeCanvas();
    LmAdMgr::Instance().Init();  // the boot page does this after consent
    RecordingAdUi& ui = RecordingAdUi::Install();
    std::vector<std::string> paid;
    for (const char* event : {"AD_1", "AD_2", "AD_3"})
        LmEventMgr::Instance().On(event, LmEventHandler::Keyed(event, [&paid, event](LmEventArgs&) {
                                      paid.push_back(event);
                                  }),
                                  &paid);
    EventCounter totals{"TotalAd"};

    std::string scriptPath = std::string(TANKGAME_SOURCE_DIR) + "/tests/sdk/ad_outcomes.script";
    std::ifstream script(scriptPath);
    ASSERT_TRUE(script) << scriptPath;
    TestRun run;
    ScriptOutcome outcome = RunScript(script, scriptPath, run);
    ASSERT_TRUE(outcome.Ok) << outcome.Error;

    // Per request: the UI while loading, the UI once the outcome shows, the counters after.
    std::vector<nlohmann::json> dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 1 + 3 * 3 * Outcomes.size());
    EXPECT_EQ(dumps[0]["totalAdTimes"], 0);
    ASSERT_EQ(ui.Tips().size(), 2 * 3 * Outcomes.size());
    std::vector<std::string> expectedPaid, expectedAnalytics;
    int total = 0;
    for (int ad = 1; ad <= 3; ++ad) {
        for (size_t i = 0; i < Outcomes.size(); ++i) {
            const Expected& e = Outcomes[i];
            SCOPED_TRACE("ad " + std::to_string(ad) + " " + e.Outcome);
            size_t n = (ad - 1) * Outcomes.size() + i;
            if (e.Paid) ++total, expectedPaid.push_back("AD_" + std::to_string(ad));
            const nlohmann::json& loading = dumps[1 + 3 * n];
            EXPECT_EQ(loading["dump"], "ui");
            EXPECT_EQ(loading["blockCount"], 1);
            EXPECT_EQ(loading["blockLayer"], true);
            EXPECT_EQ(loading["tips"], "视频加载中，请稍候...");
            const nlohmann::json& ended = dumps[2 + 3 * n];
            EXPECT_EQ(ended["blockCount"], 0);
            EXPECT_EQ(ended["blockLayer"], false);
            EXPECT_EQ(ended["tips"], e.Tip);
            const nlohmann::json& counters = dumps[3 + 3 * n];
            EXPECT_EQ(counters["dump"], "LmAdMgr");
            EXPECT_EQ(counters["totalAdTimes"], total);
            EXPECT_EQ(counters["todayAdTimes"], total);
            EXPECT_EQ(counters["lastAdDate"], "20231115");
            EXPECT_EQ(counters["currAdId"], ad);
            EXPECT_EQ(counters["loadHolds"], 0);
            EXPECT_EQ(counters["videoShowing"], false);
            EXPECT_TRUE(counters["nextOutcome"].is_null());  // each choice was used by its own video
            EXPECT_EQ(ui.Tips()[2 * n].Text, "视频加载中，请稍候...");
            EXPECT_EQ(ui.Tips()[2 * n + 1].Text, e.Tip);
            expectedAnalytics.push_back("ad_click " + std::to_string(ad));
            if (e.Shown) expectedAnalytics.push_back("ad_show " + std::to_string(ad));
            if (e.Paid) expectedAnalytics.push_back("ad_success " + std::to_string(ad));
        }
    }
    EXPECT_EQ(paid, expectedPaid);
    EXPECT_EQ(totals["TotalAd"], 3);
    EXPECT_EQ(LmSaveMgr::Instance().LoadInt("TotalAd", -1), 3);

    // One line per reported event in the data directory's analytics file.
    std::vector<std::string> lines;
    std::ifstream file(data.File(LocalAnalyticsSdk::FileName));
    for (std::string text; std::getline(file, text);) {
        nlohmann::json line = nlohmann::json::parse(text);
        lines.push_back(line["event"].get<std::string>() + " " + std::to_string(line["params"]["ad_id"].get<int>()));
    }
    EXPECT_EQ(lines, expectedAnalytics);
    LmEventMgr::Instance().TargetOff(&paid);
    engine::SettingsStore::Close();
}

TEST(AdScriptTest, AnUnknownOutcomeStopsTheScript) {
    RegisterGame();
    std::istringstream script("{\"cmd\":\"ad\",\"outcome\":\"maybe\"}\n");
    TestRun run;
    ScriptOutcome outcome = RunScript(script, "bad.script", run);
    EXPECT_FALSE(outcome.Ok);
    EXPECT_NE(outcome.Error.find("bad.script:1: ad: ad needs \"outcome\""), std::string::npos) << outcome.Error;
}

}  // namespace
