#pragma once
// The game's two named colours: Orange marks evolved weapons and critical hits, Red a
// price or cost the player cannot pay.
#include "engine/core/Math.h"

class GameColor {
public:
    GameColor() = delete;
    static constexpr engine::Color Orange{1, 0.5f, 0, 1};
    // RGB 181, 49, 32.
    static constexpr engine::Color Red{0.70980394f, 0.19215687f, 0.1254902f, 1};
};
