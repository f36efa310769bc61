#pragma once
// A loaded rewarded video of the stand-in SDK. Show() puts the video overlay above every
// layer and plays it to its end as its outcome says; every callback reaches the
// interaction listener on the main thread, from the overlay's update or a timer.
//
// Order of callbacks: OnAdShow; then either OnVideoComplete, OnRewardArrived(valid) and
// OnAdClose (watched to the end), OnSkippedVideo and OnAdClose (skipped), or OnVideoError
// and OnAdClose (playback failed). Nothing after OnAdClose or Dispose.
#include <memory>

#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "sdk/ad/AdOutcome.h"
#include "sdk/ad/IRewardAdInteractionListener.h"

namespace engine {
class Node;
}

// A Lifetime: its timers name it, not its address.
class LocalRewardVideo : public std::enable_shared_from_this<LocalRewardVideo>, public engine::Lifetime {
public:
    LocalRewardVideo(AdOutcome outcome, float seconds) : _outcome(outcome), _seconds(seconds) {}
    ~LocalRewardVideo();

    void SetRewardAdInteractionListener(std::shared_ptr<IRewardAdInteractionListener> listener);
    void Show();
    // Takes the overlay down, if it is up; no further callbacks.
    void Dispose();

    bool IsShowing() const;
    AdOutcome Outcome() const { return _outcome; }

    // From the overlay: the countdown reached its end, or the player tapped skip.
    void Finish();
    void Skip();

private:
    void PlaybackFailed();
    void Close();

    AdOutcome _outcome;
    float _seconds;
    std::shared_ptr<IRewardAdInteractionListener> _listener;
    engine::Ref<engine::Node> _overlay;
    bool _shown = false;
    bool _closed = false;
};
