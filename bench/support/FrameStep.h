#pragma once
// The game's frame: what every benchmark that steps the engine advances it by.
inline constexpr float kFrame = 1.0f / 60;
