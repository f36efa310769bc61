#pragma once
// Local stand-in of the advertising SDK: rewarded videos only, one slot, no network. It
// keeps the configuration it is started with and answers loads in a later frame, always
// on the main thread:
//   - not configured with a valid account (see SdkSettings): a load error;
//   - otherwise the video loads after LoadSeconds of unscaled time and plays as the next
//     outcome says (see AdOutcome), which a script may choose for one video at a time.
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "sdk/ad/AdOutcome.h"
#include "sdk/ad/IRewardVideoAdListener.h"
#include "sdk/ad/LocalAdConfig.h"
#include "sdk/ad/LocalAdSlot.h"

class LocalRewardVideo;

class LocalAdSdk {
public:
    static constexpr float LoadSeconds = 0.3f;
    static constexpr int ErrorNotConfigured = 40001;
    static constexpr int ErrorNoFill = 40002;
    static constexpr int ErrorBadSlot = 40003;

    LocalAdSdk() = delete;

    // Keeps the configuration; false (and nothing kept) when the account is not valid.
    static bool Init(const LocalAdConfig& config);
    static void Start();
    static bool IsStarted();
    static const LocalAdConfig& Config();

    // Loads one rewarded video for the slot; the listener hears of it in a later frame.
    static void LoadRewardVideoAd(const LocalAdSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener);

    // The outcome of the next video to load (used once), as chosen by a script.
    static void SetNextOutcome(AdOutcome outcome);
    static std::optional<AdOutcome> NextOutcome();
    // The video on screen now, if any (dumps, tests).
    static std::shared_ptr<LocalRewardVideo> ShowingVideo();
    static void NoteShowing(const std::shared_ptr<LocalRewardVideo>& video);
};
