/*
 * Plays one loaded video once. Show creates the overlay, and exactly one ending follows: Finish or
 * Skip from the overlay, PlaybackFailed from a timer, or Dispose from the owner. The first three
 * tell the listener and then Close; _closed makes any later ending a no-op. The object must be
 * owned by a shared_ptr, since Show and the endings take handles to themselves.
 */
#include "sdk/ad/LocalRewardVideo.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "framework/events/LmTimerExt.h"
#include "sdk/ad/AdVideoOverlay.h"

LocalRewardVideo::~LocalRewardVideo() {
    // The play-failure timer captures a bare this, so it must not outlive the video.
    LmTimerExt::UnscheduleAllCallbacks(this);
    if (_overlay.IsAlive()) _overlay->Destroy();
}

void LocalRewardVideo::SetRewardAdInteractionListener(std::shared_ptr<IRewardAdInteractionListener> listener) {
    _listener = std::move(listener);
}

void LocalRewardVideo::Show() {
    if (_shown || _closed) return;
    _shown = true;
    // A scripted skip comes a moment into the video; the player may skip at any time.
    float autoSkip = _outcome == AdOutcome::Skipped ? std::min(1.0f, _seconds / 2) : -1.0f;
    // A scripted skip comes after min(1, 2.5) = 1 second of a 5 second video, and after 0.5 of a 1
    // second one.
    _overlay = AdVideoOverlay::Create(weak_from_this(), _seconds, autoSkip);
    if (_listener) _listener->OnAdShow();
    // Tested again because the listener may have disposed of the video during OnAdShow.
    if (_outcome == AdOutcome::PlayFail && !_closed) {
        // The player fails on its first frame.
        LmTimerExt::ScheduleOnce(this, LmTimerCallback::Keyed(this, [this] { PlaybackFailed(); }), 0.0f, true);
    }
}

// Unlike Close, this does not call OnAdClose.
void LocalRewardVideo::Dispose() {
    _closed = true;
    LmTimerExt::UnscheduleAllCallbacks(this);
    if (_overlay.IsAlive()) _overlay->Destroy();
}

bool LocalRewardVideo::IsShowing() const { return _shown && !_closed; }

void LocalRewardVideo::Finish() {
    if (_closed) return;
    // Keep this video alive through the callbacks: a listener may drop its handle.
    auto self = shared_from_this();
    if (_listener) _listener->OnVideoComplete();
    // OnVideoComplete may dispose of the video, in which case no reward is reported.
    if (_listener && !_closed) _listener->OnRewardArrived(_outcome != AdOutcome::Invalid, 0, nlohmann::json::object());
    Close();
}

void LocalRewardVideo::Skip() {
    if (_closed) return;
    auto self = shared_from_this();
    if (_listener) _listener->OnSkippedVideo();
    Close();
}

void LocalRewardVideo::PlaybackFailed() {
    if (_closed) return;
    auto self = shared_from_this();
    if (_listener) _listener->OnVideoError();
    Close();
}

void LocalRewardVideo::Close() {
    if (_closed) return;
    // Set before the callback so that a nested ending returns at once. If a reward handler already
    // asked for the next video, Dispose has set it, and Close leaves early without OnAdClose.
    _closed = true;
    LmTimerExt::UnscheduleAllCallbacks(this);
    if (_overlay.IsAlive()) _overlay->Destroy();
    if (_listener) _listener->OnAdClose();
}
