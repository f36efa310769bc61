#pragma once
// The single entry point for rewarded videos. A feature asks for a video under an ad id
// (1 energy, 2 power-up refund, 3 level-up re-roll); when one has been watched to its
// reward the manager emits "AD_" + id with the arguments the feature passed. It enforces
// the daily cap, counts videos ("TotalAd", "TodayAd", "LastAdDate"), reports "ad_click",
// "ad_show" and "ad_success", holds the block layer while a video loads and shows every
// outcome in the tips bar (2 seconds each).
//
// Invariants:
// - A request that gets past the cap takes exactly one hold on the block layer, released
//   exactly once: when its video has loaded (just before it shows) or by its load failure.
// - The day counter resets on the first request of a new local day, not at midnight: a
//   video that ends after midnight still counts for the day it was requested on.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/events/LmEventArgs.h"
#include "framework/events/LmSingleton.h"
#include "sdk/ad/AdCbType.h"
#include "sdk/ad/IAd.h"
#include "sdk/ad/IAdUi.h"

class LmAdMgr : public LmSingleton<LmAdMgr> {
public:
    static constexpr int32_t DailyCap = 100;  // refused once more than this many paid out today

    LmAdMgr();
    ~LmAdMgr();

    // Loads the counters and starts the ad SDK (through AdNetwork). Called after consent.
    void Init();
    // Requests a video; the outcome arrives later through RewardVideoCb.
    void RewardVideo(int32_t adId, LmEventArgs args = {});
    // The outcome of the request in progress; a value outside AdCbType throws std::out_of_range.
    void RewardVideoCb(AdCbType type);
    // Lets go of the request's block-layer hold if it still has one (the bridge calls it
    // when the video has loaded).
    void ReleaseRequestHold();

    int32_t TotalAdTimes() const { return _totalAdTimes; }
    int32_t TodayAdTimes() const { return _todayAdTimes; }
    const std::string& LastAdDate() const { return _lastAdDate; }
    int32_t CurrAdId() const { return _currAdId; }
    int HeldHolds() const { return _heldHolds; }

    // The UI used for tips and the block layer: the UI manager unless a test put in another.
    void SetUi(std::unique_ptr<IAdUi> ui) { _ui = std::move(ui); }
    IAdUi& Ui() { return *_ui; }
    // The provider (tests put in their own); Init puts in an AdNetwork.
    void SetAd(std::unique_ptr<IAd> ad) { _ad = std::move(ad); }

private:
    // Shows the localised text of a key in the tips bar.
    void Tips(const std::string& key);
    void ShowRewardTips();

    int32_t _totalAdTimes = 0;
    int32_t _todayAdTimes = 0;
    std::string _lastAdDate;
    std::unique_ptr<IAd> _ad;
    int32_t _currAdId = 0;
    LmEventArgs _currArgs;
    std::unique_ptr<IAdUi> _ui;
    int _heldHolds = 0;  // block-layer holds of requests whose load has not answered yet
};
