/*
 * Keeps each tip with its duration and unscaled show time, then logs its text.
 */
#include "sdk/ad/AdUiRecorder.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

void AdUiRecorder::ShowTipsBar(const std::string& tips, float time) {
    _tips.push_back({tips, time, engine::Time::UnscaledTimeSinceStart()});
    engine::Log::Info("tips: " + tips);
}
