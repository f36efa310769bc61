/*
 * Carries one rewarded video from request to outcome. Init records the calling thread and
 * configures the SDK; LoadRewardVideoAd then drops the previous video and asks for a new one. When
 * that arrives, the load listener stores it, frees the request's block-layer hold and shows it
 * with a second listener, which turns playback events into AdCbType values for LmAdMgr. The
 * current video, the slot id and the main thread's id are shared through State().
 */
#include "sdk/ad/AdSdk.h"

#include "engine/core/Log.h"
#include "engine/core/TestReset.h"
#include "sdk/ad/LmAdMgr.h"
#include "sdk/ad/LocalAdConfig.h"
#include "sdk/ad/LocalAdSdk.h"
#include "sdk/ad/LocalAdSlot.h"
#include "sdk/ad/LocalRewardVideo.h"
#include "sdk/report/SdkSettings.h"

namespace {

struct BridgeState {
    std::thread::id MainThread;
    std::shared_ptr<LocalRewardVideo> Video;
    std::string SlotId;
};

// Allocated once and never freed, so it stays usable through static destruction. A test reset
// overwrites it in place, which keeps references valid but drops the video handle and the thread
// id.
BridgeState& State() {
    static BridgeState* state = [] {
        auto* s = new BridgeState;
        engine::TestReset::Register([s] { *s = BridgeState{}; });
        return s;
    }();
    return *state;
}

nlohmann::json MediationSegment() {
    return {{"age", 18},           {"gender", "male"}, {"channel", "channel"}, {"subChannel", "sub-channel"},
            {"userId", "user-id"}, {"userValueGroup", "user-value-group"},   {"customInfos", {{"customKey", "customValue"}}}};
}

nlohmann::json PrivacySettings() {
    return {{"canUsePhoneState", false},
            {"canUseLocation", false},
            {"location", {{"latitude", 39.4}, {"longitude", 115.7}}},
            {"canUseMessages", true},
            {"userPrivacy", {{"motion_info", "1"}, {"bum_limit_personal_cpus", "0"}, {"installUninstallListen", "1"}}},
            {"programmaticRecommend", false},
            {"canUseOaid", false},
            {"limitPersonalAds", false}};
}

}  // namespace

std::thread::id& AdSdk::MainThreadId() { return State().MainThread; }

std::shared_ptr<LocalRewardVideo>& AdSdk::RewardVideoAd() { return State().Video; }

bool AdSdk::OnMainThread() { return std::this_thread::get_id() == MainThreadId(); }

void AdSdk::Init() {
    // Recorded before anything can fail: even the load errors of an unconfigured SDK reach LmAdMgr
    // only when OnMainThread holds, and a default thread id matches no running thread.
    MainThreadId() = std::this_thread::get_id();
    std::string error;
    auto account = SdkSettings::ReadAd(&error);
    if (!account) {
        engine::Log::Error("ad: " + error + "; rewarded videos will fail to load");
        // The empty config is refused, since its AppId is not seven digits, but the call still
        // clears any earlier account, so later loads answer with ErrorNotConfigured.
        LocalAdSdk::Init(LocalAdConfig{});
        return;
    }
    LocalAdConfig config;
    config.AppId = account->AppId;
    config.AppName = account->AppName;
    config.UseMediation = true;
    config.Debug = false;
    config.LocalMediationConfig = account->MediationConfig;
    config.MediationSegment = MediationSegment();
    config.Privacy = PrivacySettings();
    config.AgeGroup = 0;
    config.Paid = false;
    config.TitleBarTheme = 0;
    config.Keywords = "";
    config.VideoSeconds = account->VideoSeconds;
    State().SlotId = account->SlotId;
    if (!LocalAdSdk::Init(config)) {
        engine::Log::Error("ad: the SDK refused the account of " + SdkSettings::Path());
        return;
    }
    LocalAdSdk::Start();  // its start callback does nothing
}

void AdSdk::LoadRewardVideoAd() {
    // Dispose closes the old video silently: if it was still playing, no outcome of it is reported
    // any more.
    if (RewardVideoAd()) {
        RewardVideoAd()->Dispose();
        RewardVideoAd().reset();
    }
    LocalAdSlot slot;
    slot.SlotId = State().SlotId;
    slot.UserId = "user123";
    slot.Horizontal = true;
    slot.RewardName = "银币";
    slot.RewardAmount = 777;
    slot.MediaExtra = "media_extra";
    slot.MediationExtra = {{"platformKey1", "platformValue1"}, {"platformKey2", "platformValue2"},
                           {"scenarioId", "reward-m-scenarioId"},  {"bidNotify", true},
                           {"useSurfaceView", false}};
    LocalAdSdk::LoadRewardVideoAd(slot, std::make_shared<RewardVideoAdListener>());
}

void AdSdk::ShowRewardVideoAd() {
    // The local handle keeps the video alive through Show even if a callback replaces or resets
    // the stored one.
    std::shared_ptr<LocalRewardVideo> video = RewardVideoAd();
    if (!video) return;
    // Must come before Show, which calls OnAdShow on the listener at once.
    video->SetRewardAdInteractionListener(std::make_shared<RewardAdInteractionListener>());
    LocalAdSdk::NoteShowing(video);
    video->Show();
}

void AdSdk::RewardVideoAdListener::OnError(int, const std::string&) {
    if (!OnMainThread()) return;
    LmAdMgr::Instance().RewardVideoCb(AdCbType::LoadFail);
}

void AdSdk::RewardVideoAdListener::OnRewardVideoAdLoad(std::shared_ptr<LocalRewardVideo> video) {
    if (!OnMainThread()) return;
    // Stored first because ShowRewardVideoAd takes the video from here.
    RewardVideoAd() = std::move(video);
    LmAdMgr::Instance().ReleaseRequestHold();
    ShowRewardVideoAd();
}

void AdSdk::RewardAdInteractionListener::OnAdShow() {
    if (!OnMainThread()) return;
    LmAdMgr::Instance().RewardVideoCb(AdCbType::LoadSuccess);
}

void AdSdk::RewardAdInteractionListener::OnVideoError() {
    if (!OnMainThread()) return;
    LmAdMgr::Instance().RewardVideoCb(AdCbType::PlayFail);
}

void AdSdk::RewardAdInteractionListener::OnSkippedVideo() {
    if (!OnMainThread()) return;
    LmAdMgr::Instance().RewardVideoCb(AdCbType::Skip);
}

void AdSdk::RewardAdInteractionListener::OnRewardArrived(bool isRewardValid, int, const nlohmann::json&) {
    if (!OnMainThread()) return;
    // A video watched to its end arrives here as valid unless its outcome was Invalid; Fail then
    // shows a tip and pays nothing.
    LmAdMgr::Instance().RewardVideoCb(isRewardValid ? AdCbType::Success : AdCbType::Fail);
}
