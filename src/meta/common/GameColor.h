#pragma once
// The game's named colours: Orange marks evolved weapons and critical hits, Red a price or
// cost the player cannot pay, White one the player can.
#include "engine/core/Math.h"

class GameColor {
public:
    GameColor() = delete;
    static constexpr engine::Color Orange{1, 0.5f, 0, 1};
    // RGB 181, 49, 32.
    static constexpr engine::Color Red{0.70980394f, 0.19215687f, 0.1254902f, 1};
    static constexpr engine::Color White{1, 1, 1, 1};
    // Colours compare as the engine's colours do: equal within a small distance.
    static bool Same(engine::Color a, engine::Color b) {
        const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
        return dr * dr + dg * dg + db * db + da * da < 1e-9f;
    }
};
