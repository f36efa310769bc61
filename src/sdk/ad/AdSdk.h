#pragma once
// The static bridge to the advertising SDK: configures it at start, loads and shows one
// rewarded video at a time, and turns the SDK's callbacks into AdCbType outcomes for
// LmAdMgr. Every callback acts only on the thread that called Init (the main thread);
// the SDK is asked to deliver them there, and one that arrives elsewhere is ignored.
//
// "ad_show" (LoadSuccess) is reported when the video is shown, not when it is loaded.
#include <memory>
#include <string>
#include <thread>

#include "sdk/ad/IRewardAdInteractionListener.h"
#include "sdk/ad/IRewardVideoAdListener.h"

class LocalRewardVideo;

class AdSdk {
public:
    AdSdk() = delete;

    // Reads the account from the settings file and starts the SDK. With unusable settings
    // it logs why and stays unconfigured: every load then fails.
    static void Init();
    static void LoadRewardVideoAd();

    class RewardVideoAdListener : public IRewardVideoAdListener {
    public:
        void OnError(int code, const std::string& message) override;
        void OnRewardVideoAdLoad(std::shared_ptr<LocalRewardVideo> video) override;
        void OnRewardVideoCached() override {}
        void OnRewardVideoCached(std::shared_ptr<LocalRewardVideo>) override {}
    };
    class RewardAdInteractionListener : public IRewardAdInteractionListener {
    public:
        void OnAdShow() override;
        void OnAdVideoBarClick() override {}
        void OnAdClose() override {}
        void OnVideoComplete() override {}
        void OnVideoError() override;
        void OnSkippedVideo() override;
        void OnRewardArrived(bool isRewardValid, int rewardType, const nlohmann::json& extraInfo) override;
    };

    static bool OnMainThread();

private:
    static void ShowRewardVideoAd();
    static std::thread::id& MainThreadId();
    static std::shared_ptr<LocalRewardVideo>& RewardVideoAd();
};
