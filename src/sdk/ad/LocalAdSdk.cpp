/*
 * Simulates loading a rewarded video. Init checks and keeps the account, and Start enables loads
 * only if one was kept. LoadRewardVideoAd consumes the scripted outcome, picks an error or a
 * success and leaves the answer to a PendingLoad on an unscaled timer. That object later calls the
 * listener with an error or with a new LocalRewardVideo carrying the outcome. The caller reports
 * the video it shows through NoteShowing, so ShowingVideo can find it.
 */
#include "sdk/ad/LocalAdSdk.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/TestReset.h"
#include "framework/events/LmTimerExt.h"
#include "sdk/ad/LocalRewardVideo.h"

namespace {

struct AdSdkState {
    std::optional<LocalAdConfig> Config;
    bool Started = false;
    std::optional<AdOutcome> Next;
    // Weak, so this record never keeps a finished video alive.
    std::weak_ptr<LocalRewardVideo> Showing;
};

AdSdkState& LocalAd() {
    static AdSdkState* state = [] {
        auto* s = new AdSdkState;
        engine::TestReset::Register([s] { *s = AdSdkState{}; });
        return s;
    }();
    return *state;
}

bool IsDigits(const std::string& text, size_t count) {
    if (text.size() != count) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// One load in flight: answers its listener once its time has come.
class PendingLoad {
public:
    // An errorCode of 0 means success. Even a zero delay goes through the timer, so the listener
    // is never called from inside the load request.
    static void Begin(std::shared_ptr<IRewardVideoAdListener> listener, float delay, int errorCode,
                      std::string message, AdOutcome outcome) {
        auto load = std::make_shared<PendingLoad>();
        load->_listener = std::move(listener);
        load->_errorCode = errorCode;
        load->_message = std::move(message);
        load->_outcome = outcome;
        // The load's own address serves as its timer key, distinct from that of every other load
        // still pending.
        const void* key = load.get();
        // The timer holds the only reference to the load until it answers.
        LmTimerExt::ScheduleOnce(key, LmTimerCallback::Keyed(key, [load] { load->Answer(); }), delay, true);
    }

private:
    void Answer() {
        if (_errorCode != 0) {
            engine::Log::Warning("ad stand-in: load failed (" + std::to_string(_errorCode) + "): " + _message);
            _listener->OnError(_errorCode, _message);
            return;
        }
        // The length is read from the configuration when the load answers, not when it was
        // requested. The local handle keeps the video alive across all three calls, whatever the
        // listener does with its own.
        auto video = std::make_shared<LocalRewardVideo>(_outcome, LocalAdSdk::Config().VideoSeconds);
        _listener->OnRewardVideoAdLoad(video);
        _listener->OnRewardVideoCached();
        _listener->OnRewardVideoCached(video);
    }

    std::shared_ptr<IRewardVideoAdListener> _listener;
    int _errorCode = 0;
    std::string _message;
    AdOutcome _outcome = AdOutcome::Interactive;
};

}  // namespace

bool LocalAdSdk::Init(const LocalAdConfig& config) {
    // Cleared before the check, so a refused configuration also ends the previous one and stops
    // loads until Init and Start succeed again.
    LocalAd().Config.reset();
    LocalAd().Started = false;
    // Seven digits such as "1234567" pass, six do not. Writing the length test as a negated
    // comparison also turns away NaN.
    if (!IsDigits(config.AppId, 7) || config.AppName.empty() || !(config.VideoSeconds > 0)) return false;
    LocalAd().Config = config;
    return true;
}

void LocalAdSdk::Start() {
    if (LocalAd().Config) LocalAd().Started = true;
}

bool LocalAdSdk::IsStarted() { return LocalAd().Started; }

// Falls back to a default configuration when none is kept. The reference points into the shared
// state, so it must not be held across another Init.
const LocalAdConfig& LocalAdSdk::Config() {
    static const LocalAdConfig none;
    return LocalAd().Config ? *LocalAd().Config : none;
}

void LocalAdSdk::LoadRewardVideoAd(const LocalAdSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener) {
    if (!listener) return;
    AdSdkState& s = LocalAd();
    AdOutcome outcome = s.Next.value_or(AdOutcome::Interactive);
    // Used up before the account and slot are checked, so a refused load also spends the scripted
    // outcome.
    s.Next.reset();
    if (!s.Started) {
        // Refused at once, answered next frame.
        PendingLoad::Begin(std::move(listener), 0.0f, ErrorNotConfigured,
                           "the SDK was not started with a valid account", outcome);
    } else if (!IsDigits(slot.SlotId, 9)) {
        PendingLoad::Begin(std::move(listener), 0.0f, ErrorBadSlot, "unknown slot '" + slot.SlotId + "'", outcome);
    } else if (outcome == AdOutcome::LoadFail) {
        // A scripted failure takes the time a real attempt would.
        PendingLoad::Begin(std::move(listener), LoadSeconds, ErrorNoFill, "no video to show (scripted)", outcome);
    } else {
        // Watched, Skipped, PlayFail, Invalid and Interactive all load normally; the outcome takes
        // effect only once the video plays.
        PendingLoad::Begin(std::move(listener), LoadSeconds, 0, "", outcome);
    }
}

void LocalAdSdk::SetNextOutcome(AdOutcome outcome) { LocalAd().Next = outcome; }

std::optional<AdOutcome> LocalAdSdk::NextOutcome() { return LocalAd().Next; }

std::shared_ptr<LocalRewardVideo> LocalAdSdk::ShowingVideo() {
    auto video = LocalAd().Showing.lock();
    // A closed video can still be alive because the bridge keeps its handle until the next load,
    // so being alive is not enough.
    return video && video->IsShowing() ? video : nullptr;
}

void LocalAdSdk::NoteShowing(const std::shared_ptr<LocalRewardVideo>& video) { LocalAd().Showing = video; }
