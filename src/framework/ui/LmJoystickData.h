#pragma once
// The joystick's one data record, passed (as LmJoystickData*) with every joystick event.
// Handlers read it during the event and keep no pointer to it.
#include "engine/core/Math.h"

struct LmJoystickData {
    float Angle = 0;   // degrees counter-clockwise from screen right, in (-180, 180]
    engine::Vec2 Dir;  // unit vector in screen axes (x right, y up); (0, 0) on the centre
};
