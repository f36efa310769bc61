// Rewarded videos through the manager, the bridge and the stand-in SDK: each outcome's
// tips, events, counters and block-layer holds; the daily cap; day changes; the main
// thread rule; broken settings; and the overlay that sits above every layer.
#include "sdk/ad/LmAdMgr.h"

#include <gtest/gtest.h>

#include <any>
#include <thread>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiSetup.h"
#include "framework/save/LmSaveMgr.h"
#include "sdk/RecordingAdUi.h"
#include "sdk/SdkTestSupport.h"
#include "sdk/ad/AdSdk.h"
#include "sdk/ad/AdVideoOverlay.h"
#include "sdk/ad/LocalAdSdk.h"
#include "sdk/ad/LocalRewardVideo.h"
#include "sdk/report/LocalAnalyticsSdk.h"

namespace {

// Requests rewarded videos from the ad manager and steps the engine by hand at 60 frames a second
// while the local ad SDK loads, shows and ends them. A request reports ad_click, shows the loading
// tip and takes a hold on the block layer; the hold is given back once loading has succeeded or
// failed, and the request ends in a reward event or a message. The tests follow this through
// emitted events, recorded tips, the block count and the analytics list. Settings must be in place
// before the manager's Init, and the recording UI before the first request.
constexpr int64_t Noon = 1'700'049'600;  // 2023-11-15 12:00:00 UTC
constexpr float Frame = 1.0f / 60;

// Shortens each recorded event to "name:ad_id", for example "ad_click:2", so that a test can
// compare the whole sequence at once. It relies on every recorded event having an integer ad_id.
std::vector<std::string> Analytics() {
    std::vector<std::string> out;
    for (const auto& line : LocalAnalyticsSdk::Recorded())
        out.push_back(line["event"].get<std::string>() + ":" + std::to_string(line["params"]["ad_id"].get<int>()));
    return out;
}

class LmAdMgrTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Clock::SetFake(Noon);
        UseSettings(_dir, SettingsText(R"({"appId":"5302718","appName":"tankgame","slotId":"951640273",
            "mediationConfig":{"cypher":2,"message":"x"},"videoSeconds":1})"));
        Ads().Init();
        _ui = &RecordingAdUi::Install();
    }
    static LmAdMgr& Ads() { return LmAdMgr::Instance(); }
    RecordingAdUi& Ui() { return *_ui; }
    std::vector<std::string> TipTexts() { return _ui->Texts(); }
    // Adding 0.5 before the cast rounds to the nearest frame, so a product just below a whole
    // number doesn't lose one: 0.6 seconds gives 36.5, cut to 36 frames.
    static void RunSeconds(float seconds) { engine::Engine::Run(static_cast<int>(seconds * 60 + 0.5f), Frame); }

    SettingsTestDir _dir;
    // Not owned: Install moves the recorder into the ad manager, so this pointer has to be taken
    // again after a new one is installed.
    RecordingAdUi* _ui = nullptr;
    EventCounter _events{"AD_1", "AD_2", "AD_3", "TotalAd"};
};

TEST_F(LmAdMgrTest, AWatchedVideoPaysOutWithTheRequestsArguments) {
    LmEventArgs seen;
    LmEventMgr::Instance().On("AD_2", LmEventHandler::Keyed(&seen, [&](LmEventArgs& a) { seen = a; }), &seen);
    // The std::string is spelled out because the any_cast below needs exactly that type; a bare
    // literal would be held as a const char* and the cast would throw.
    Ads().RewardVideo(2, {std::string("refund")});
    EXPECT_EQ(TipTexts(), (std::vector<std::string>{"视频加载中，请稍候..."}));
    EXPECT_EQ(Ui().BlockCount(), 1);
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"ad_click:2"}));

    // The extra 0.05 seconds are three frames of margin, enough for the load to finish but far
    // from the end of the one-second video.
    RunSeconds(LocalAdSdk::LoadSeconds + 0.05f);
    EXPECT_EQ(Ui().BlockCount(), 0);  // released just before the video shows
    ASSERT_NE(LocalAdSdk::ShowingVideo(), nullptr);
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"ad_click:2", "ad_show:2"}));
    EXPECT_EQ(_events["AD_2"], 0);

    RunSeconds(1.0f);
    EXPECT_EQ(_events["AD_2"], 1);
    EXPECT_EQ(_events["TotalAd"], 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(seen[0]), "refund");
    EXPECT_EQ(LocalAdSdk::ShowingVideo(), nullptr);
    EXPECT_EQ(Ads().TodayAdTimes(), 1);
    EXPECT_EQ(Ads().TotalAdTimes(), 1);
    // The counters must reach the save as well as memory; the default of -1 can't be mistaken for
    // a real count.
    EXPECT_EQ(LmSaveMgr::Instance().LoadInt("TodayAd", -1), 1);
    EXPECT_EQ(LmSaveMgr::Instance().LoadInt("TotalAd", -1), 1);
    EXPECT_EQ(LmSaveMgr::Instance().LoadString("LastAdDate", ""), "20231115");
    EXPECT_EQ(Analytics().back(), "ad_success:2");
    // The handler writes to a local variable by reference, so it is removed before that variable
    // goes away.
    LmEventMgr::Instance().TargetOff(&seen);
}

// Follows the message in unscaled time. The one-second video ends about LoadSeconds + 1.0 after
// the request, so the first check, at + 1.1, falls some 0.1 seconds after the reward, when the
// loading tip must still be the last. The second, 0.6 seconds later, is past the half second, and
// the message must be there. With the time scale at 0, a delay counted in scaled time would never
// run out.
TEST_F(LmAdMgrTest, TheSuccessMessageShowsHalfASecondAfterTheRewardAlsoWhilePaused) {
    // Stays at -1 until the reward event arrives, which the ASSERT_GE below uses to tell a missing
    // event from an early one.
    double rewardAt = -1;
    LmEventMgr::Instance().On("AD_3", LmEventHandler::Keyed(&rewardAt, [&](LmEventArgs&) {
                                  rewardAt = engine::Time::UnscaledTimeSinceStart();
                              }),
                              &rewardAt);
    engine::Time::SetTimeScale(0);  // the level-up popup pauses the fight
    Ads().RewardVideo(3);
    RunSeconds(LocalAdSdk::LoadSeconds + 1.1f);
    ASSERT_GE(rewardAt, 0);
    EXPECT_EQ(TipTexts().back(), "视频加载中，请稍候...");
    RunSeconds(0.6f);
    ASSERT_EQ(TipTexts().back(), "领取奖励成功！");
    // A delay can end only on a frame boundary, so one frame of lateness is allowed, plus a little
    // for rounding.
    EXPECT_NEAR(Ui().Tips().back().ShownAt - rewardAt, 0.5, Frame + 1e-6);
    EXPECT_FLOAT_EQ(Ui().Tips().back().Time, 2.0f);
    LmEventMgr::Instance().TargetOff(&rewardAt);
}

TEST_F(LmAdMgrTest, EveryOutcomeWithoutARewardShowsItsMessageAndPaysNothing) {
    struct Case {
        AdOutcome Outcome;
        std::string Tip;
        bool Shown;  // the video reached the screen ("ad_show")
    };
    const std::vector<Case> cases = {
        {AdOutcome::Skipped, "跳过奖励", true},
        {AdOutcome::LoadFail, "奖励视频加载失败！", false},
        {AdOutcome::PlayFail, "奖励视频播放失败！", true},
        {AdOutcome::Invalid, "领取奖励失败！", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(AdOutcomeName(c.Outcome)));
        // Each case starts from a reset engine and repeats the fixture's setup. The new recorder
        // has an empty tip list and the new counter starts at zero, so the exact comparisons below
        // see this case alone.
        engine::Engine::ResetForTests();
        engine::Clock::SetFake(Noon);
        UseSettings(_dir, SettingsText(R"({"appId":"5302718","appName":"tankgame","slotId":"951640273",
            "mediationConfig":{},"videoSeconds":1})"));
        Ads().Init();
        _ui = &RecordingAdUi::Install();
        EventCounter events{"AD_1", "TotalAd"};
        LocalAdSdk::SetNextOutcome(c.Outcome);
        Ads().RewardVideo(1);
        RunSeconds(3);
        EXPECT_EQ(TipTexts(), (std::vector<std::string>{"视频加载中，请稍候...", c.Tip}));
        EXPECT_EQ(events["AD_1"], 0);
        EXPECT_EQ(events["TotalAd"], 0);
        EXPECT_EQ(Ads().TodayAdTimes(), 0);
        EXPECT_EQ(Ads().TotalAdTimes(), 0);
        EXPECT_EQ(Ui().BlockCount(), 0);  // the one hold was released, once
        EXPECT_EQ(LocalAdSdk::ShowingVideo(), nullptr);
        std::vector<std::string> expected = {"ad_click:1"};
        if (c.Shown) expected.push_back("ad_show:1");
        EXPECT_EQ(Analytics(), expected);
    }
}

// A provider that answers at once, so that a hundred videos take no frames.
class InstantAd : public IAd {
public:
    // Runs a whole successful video inside the call, in the order the real path has: the hold is
    // released first, then the load is reported, then the reward. Releasing the hold here balances
    // the one the manager took for the request; the block count of zero checked by the test
    // depends on it.
    void RewardVideo() override {
        LmAdMgr::Instance().ReleaseRequestHold();
        LmAdMgr::Instance().RewardVideoCb(AdCbType::LoadSuccess);
        LmAdMgr::Instance().RewardVideoCb(AdCbType::Success);
    }
};

// The count goes up on success and is tested on the next request. Request 101 sees a count of 100,
// which is not more than 100, and passes; request 102 sees 101 and is refused. The refusal adds
// exactly one tip, so the loading tip isn't shown for it.
TEST_F(LmAdMgrTest, AfterOneHundredAndOneVideosADayTheNextIsRefused) {
    Ads().SetAd(std::make_unique<InstantAd>());
    for (int i = 0; i < 101; ++i) Ads().RewardVideo(1);
    EXPECT_EQ(_events["AD_1"], 101);  // the 101st was still allowed: the cap test is "more than 100"
    EXPECT_EQ(Ads().TodayAdTimes(), 101);
    size_t tips = Ui().Tips().size();
    Ads().RewardVideo(1);
    EXPECT_EQ(_events["AD_1"], 101);
    EXPECT_EQ(Ui().Tips().size(), tips + 1);
    EXPECT_EQ(TipTexts().back(), "今日广告次数已达上限");
    EXPECT_EQ(Ui().BlockCount(), 0);  // no hold taken
    EXPECT_EQ(Analytics().back(), "ad_click:1");  // the click is reported before the cap test
    EXPECT_EQ(Ads().TotalAdTimes(), 101);
}

TEST_F(LmAdMgrTest, TheFirstRequestOfANewDayResetsTheCount) {
    LmSaveMgr::Instance().SaveInt("TodayAd", 150);
    LmSaveMgr::Instance().SaveInt("TotalAd", 150);
    LmSaveMgr::Instance().SaveString("LastAdDate", "20231114");
    // The fixture has already run Init, so it is run again to take in the values just saved. The
    // day change must be handled before the cap test, or the old count of 150 would refuse this
    // request; only the daily count restarts, while the total goes from 150 to 151.
    Ads().Init();
    Ads().RewardVideo(1);
    EXPECT_EQ(Ads().TodayAdTimes(), 0);
    // Reading 0 and not the default -1 shows that the reset was written to the save at the
    // request, before any video was paid.
    EXPECT_EQ(LmSaveMgr::Instance().LoadInt("TodayAd", -1), 0);
    EXPECT_EQ(LmSaveMgr::Instance().LoadString("LastAdDate", ""), "20231115");
    RunSeconds(2);
    EXPECT_EQ(_events["AD_1"], 1);
    EXPECT_EQ(Ads().TodayAdTimes(), 1);
    EXPECT_EQ(Ads().TotalAdTimes(), 151);
}

// The day is compared when a video is requested, not when it pays. Noon plus four hours less one
// second is 15:59:59 UTC, or 23:59:59 at the eight-hour offset, and two seconds more reach
// 00:00:01 on the 16th. The reward still counts for the 15th, and the second request then sets the
// count to 0 and the date to the 16th.
TEST_F(LmAdMgrTest, AVideoEndingAfterMidnightCountsForTheDayItWasRequestedOn) {
    // 23:59:59.5 local time, eight hours east of UTC.
    engine::Clock::SetFake(Noon + 4 * 3600 - 1, 8 * 3600);
    ASSERT_EQ(engine::Clock::LocalDate(), "20231115");
    Ads().RewardVideo(1);
    engine::Clock::AdvanceFake(2);  // midnight passes while the video plays
    RunSeconds(2);
    EXPECT_EQ(_events["AD_1"], 1);
    EXPECT_EQ(Ads().TodayAdTimes(), 1);
    EXPECT_EQ(Ads().LastAdDate(), "20231115");
    Ads().RewardVideo(1);  // the new day begins with this request
    EXPECT_EQ(Ads().TodayAdTimes(), 0);
    EXPECT_EQ(Ads().LastAdDate(), "20231116");
}

TEST_F(LmAdMgrTest, CallbacksOffTheMainThreadAreIgnored) {
    Ads().RewardVideo(1);
    size_t tips = Ui().Tips().size();
    std::thread sdkThread([] {
        AdSdk::RewardVideoAdListener().OnError(1, "late");
        AdSdk::RewardAdInteractionListener().OnRewardArrived(true, 0, nlohmann::json::object());
        AdSdk::RewardAdInteractionListener().OnSkippedVideo();
    });
    // Joining first means that the callbacks have all returned before the checks, so unchanged
    // values show they were ignored and not merely late. The hold still being 1 shows the request
    // is still pending.
    sdkThread.join();
    EXPECT_EQ(Ui().Tips().size(), tips);
    EXPECT_EQ(_events["AD_1"], 0);
    EXPECT_EQ(Ui().BlockCount(), 1);
    // The same callbacks on the main thread are honoured.
    AdSdk::RewardVideoAdListener().OnError(1, "now");
    EXPECT_EQ(TipTexts().back(), "奖励视频加载失败！");
    EXPECT_EQ(Ui().BlockCount(), 0);
}

TEST_F(LmAdMgrTest, AnOutcomeOutsideTheEnumIsAnError) {
    // The cast makes a value that no enumerator has; the manager must answer it with an exception,
    // not pass over it.
    EXPECT_THROW(Ads().RewardVideoCb(static_cast<AdCbType>(6)), std::out_of_range);
}

TEST_F(LmAdMgrTest, UnusableSettingsMakeEveryLoadFailWithoutACrash) {
    engine::Engine::ResetForTests();
    engine::Clock::SetFake(Noon);
    UseSettings(_dir, "not json at all");
    Ads().Init();
    _ui = &RecordingAdUi::Install();
    // The bad file is reported during startup, before any request. The request itself then takes
    // the normal failure path, so the player gets a message and the hold is released.
    EXPECT_EQ(engine::Log::CountContaining("is not valid JSON"), 1);
    EventCounter events{"AD_1"};
    Ads().RewardVideo(1);
    RunSeconds(1);
    EXPECT_EQ(TipTexts(), (std::vector<std::string>{"视频加载中，请稍候...", "奖励视频加载失败！"}));
    EXPECT_EQ(Ui().BlockCount(), 0);
    EXPECT_EQ(events["AD_1"], 0);
    EXPECT_GE(engine::Log::CountContaining("not started with a valid account"), 1);
}

TEST_F(LmAdMgrTest, TheVideoCoversEveryLayerAndThePlayerCanSkipIt) {
    engine::ui::UiSetup::RegisterAll();
    engine::ui::Canvas::SetScreenSize({1920, 1080});
    // A page's button right where the overlay will be.
    engine::Node* page = engine::Node::Create("Page");
    page->AddComponent<engine::ui::Canvas>()->SortingOrder = 1000;
    engine::Node* under = engine::Node::Create("Under", page);
    engine::ui::RectTransform::Of(*under).SetSizeDelta({400, 400});
    under->AddComponent<engine::ui::Image>();
    int pressed = 0;
    under->AddComponent<engine::ui::Button>()->AddListener([&] { ++pressed; });
    // Proves that the button can be reached before the video is up; without this, a count that
    // doesn't change later would mean nothing.
    ASSERT_EQ(engine::ui::UiAutomation::Tap("Under"), std::nullopt);
    ASSERT_EQ(pressed, 1);

    Ads().RewardVideo(1);
    RunSeconds(LocalAdSdk::LoadSeconds + 0.05f);
    ASSERT_NE(LocalAdSdk::ShowingVideo(), nullptr);
    EXPECT_EQ(engine::ui::Canvas::ActiveCanvases().back()->GetNode()->Name(), AdVideoOverlay::NodeName);
    // No error from Tap means just that the tap was carried out, not that "Under" received it; the
    // unchanged press count shows who got it.
    EXPECT_EQ(engine::ui::UiAutomation::Tap("Under"), std::nullopt);
    EXPECT_EQ(pressed, 1);  // the video took the tap

    EXPECT_EQ(engine::ui::UiAutomation::Tap(AdVideoOverlay::SkipName), std::nullopt);
    // The skip is followed over two frames: its tip must be there after the first, and the video
    // must be gone after the second, when taps reach the page again.
    engine::Engine::Step(Frame);
    EXPECT_EQ(TipTexts().back(), "跳过奖励");
    EXPECT_EQ(_events["AD_1"], 0);
    engine::Engine::Step(Frame);
    EXPECT_EQ(LocalAdSdk::ShowingVideo(), nullptr);
    EXPECT_EQ(engine::ui::UiAutomation::Tap("Under"), std::nullopt);
    EXPECT_EQ(pressed, 2);
}

}  // namespace
