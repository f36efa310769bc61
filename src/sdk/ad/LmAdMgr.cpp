/*
 * Takes a feature's request through the daily cap, remembers its id and arguments, blocks taps and
 * hands over to the IAd provider. The answer comes back later through RewardVideoCb, which reports
 * it, shows a tip and, on success, saves the counters and emits the reward event. There is one
 * slot for the current request, so a newer request replaces the id and arguments that later
 * outcomes use. Init should run before the first request, because the day check compares against
 * the saved date it loads.
 */
#include "sdk/ad/LmAdMgr.h"

#include <stdexcept>

#include "engine/platform/Clock.h"
#include "framework/events/LmEventMgr.h"
#include "framework/events/LmTimerExt.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/save/LmSaveMgr.h"
#include "sdk/ad/AdNetwork.h"
#include "sdk/ad/AdUiLmUiMgr.h"
#include "sdk/report/LmReportMgr.h"

namespace {

constexpr const char* TotalAdKey = "TotalAd";
constexpr const char* TodayAdKey = "TodayAd";
constexpr const char* LastAdDateKey = "LastAdDate";
constexpr float TipsSeconds = 2.0f;

}  // namespace

LmAdMgr::LmAdMgr() : _ui(std::make_unique<AdUiLmUiMgr>()) {}

// The delayed reward tip is scheduled under this object and would otherwise call into a destroyed
// manager.
LmAdMgr::~LmAdMgr() { LmTimerExt::UnscheduleAllCallbacks(this); }

void LmAdMgr::Init() {
    ISave& save = LmSaveMgr::Instance();
    _totalAdTimes = save.LoadInt(TotalAdKey, 0);
    _todayAdTimes = save.LoadInt(TodayAdKey, 0);
    _lastAdDate = save.LoadString(LastAdDateKey, "");
    _ad = std::make_unique<AdNetwork>();
}

void LmAdMgr::RewardVideo(int32_t adId, LmEventArgs args) {
    // Reported before the cap check, so refused requests count as clicks too.
    LmReportMgr::Instance().OnEvent("ad_click", {{"ad_id", adId}});
    std::string today = engine::Clock::LocalDate();
    ISave& save = LmSaveMgr::Instance();
    // A new day needs no cap check, as its count has just become 0. On the same day a count of 100
    // still passes and 101 is refused.
    if (today != _lastAdDate) {
        _todayAdTimes = 0;
        save.SaveInt(TodayAdKey, _todayAdTimes);
        _lastAdDate = today;
        save.SaveString(LastAdDateKey, _lastAdDate);
    } else if (_todayAdTimes > DailyCap) {
        Tips("今日广告次数已达上限");
        return;
    }
    _currArgs = std::move(args);
    _currAdId = adId;
    Tips("视频加载中，请稍候...");
    // The hold is taken and counted before the provider is called, so that an answer always finds
    // a hold to release.
    _ui->ShowBlockLayer();
    ++_heldHolds;
    // A request before Init still reaches an SDK (started now) instead of hanging.
    if (!_ad) _ad = std::make_unique<AdNetwork>();
    _ad->RewardVideo();
}

void LmAdMgr::RewardVideoCb(AdCbType type) {
    switch (type) {
        case AdCbType::LoadSuccess:
            LmReportMgr::Instance().OnEvent("ad_show", {{"ad_id", _currAdId}});
            return;
        case AdCbType::LoadFail:
            Tips("奖励视频加载失败！");
            ReleaseRequestHold();
            return;
        case AdCbType::Success: {
            LmReportMgr::Instance().OnEvent("ad_success", {{"ad_id", _currAdId}});
            ISave& save = LmSaveMgr::Instance();
            // Counters are raised and saved before either event goes out, so handlers already see
            // the new totals. Only a paid video counts towards the cap, not a skipped or failed
            // one.
            ++_todayAdTimes;
            save.SaveInt(TodayAdKey, _todayAdTimes);
            ++_totalAdTimes;
            save.SaveInt(TotalAdKey, _totalAdTimes);
            LmEventMgr::Instance().Emit("TotalAd");
            // Unscaled, so it shows while the fight is paused.
            LmTimerExt::ScheduleOnce(this, LmBind(this, &LmAdMgr::ShowRewardTips), 0.5f, true);
            // A copy: a handler may already ask for the next video, which replaces _currArgs.
            LmEventArgs args = _currArgs;
            LmEventMgr::Instance().Emit("AD_" + std::to_string(_currAdId), args);
            return;
        }
        case AdCbType::Fail: Tips("领取奖励失败！"); return;
        case AdCbType::PlayFail: Tips("奖励视频播放失败！"); return;
        case AdCbType::Skip: Tips("跳过奖励"); return;
    }
    // Every named outcome returns inside the switch, so only a value cast from outside the enum
    // gets here.
    throw std::out_of_range("LmAdMgr::RewardVideoCb: no such outcome " + std::to_string(static_cast<int32_t>(type)));
}

void LmAdMgr::ReleaseRequestHold() {
    // Makes a surplus release harmless: without a counted hold, HideBlockLayer would take away one
    // that belongs to someone else.
    if (_heldHolds <= 0) return;
    --_heldHolds;
    _ui->HideBlockLayer();
}

void LmAdMgr::Tips(const std::string& key) { _ui->ShowTipsBar(LmI18NMgr::Str(key), TipsSeconds); }

void LmAdMgr::ShowRewardTips() { Tips("领取奖励成功！"); }
