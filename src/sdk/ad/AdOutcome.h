#pragma once
// How the stand-in's next rewarded video ends. Interactive (the default) lets the player
// decide: watch the countdown to the end, or tap skip. The others are chosen by the
// automation command {"cmd":"ad","outcome":O} for exactly one video.
#include <cstdint>
#include <optional>
#include <string_view>

enum class AdOutcome : int32_t { Interactive, Watched, Skipped, LoadFail, PlayFail, Invalid };

// "watched", "skipped", "load_fail", "play_fail", "invalid"; nothing for any other text.
std::optional<AdOutcome> AdOutcomeFromName(std::string_view name);
std::string_view AdOutcomeName(AdOutcome outcome);
