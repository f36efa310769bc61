#pragma once
// The held direction of the non-pointer ways to steer: arrows and WASD, a gamepad's left
// stick (both through engine::Input), and automation's scripted hold, which wins while
// it is set. The on-screen joystick turns this into its own gestures.
#include <optional>

#include "engine/core/Math.h"

namespace engine::ui {

class StickInput {
public:
    // The held direction (screen axes, +y up), unnormalised; nothing when none is held.
    static std::optional<Vec2> Direction();
    // Automation: hold a direction until released. A zero vector counts as a release.
    static void HoldScripted(Vec2 direction);
    static void ReleaseScripted();
    static std::optional<Vec2> Scripted();
};

}  // namespace engine::ui
