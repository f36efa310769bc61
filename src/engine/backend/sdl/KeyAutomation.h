#pragma once
// The key commands of the automation vocabulary:
//   {"cmd":"key","key":NAME}                  a key pressed and released before the next
//                                             frame (SDL's key names in any case: "Return"
//                                             or "enter", "space", "escape", "up", "left",
//                                             "w", "p", ...; a gamepad button's name, such
//                                             as "start", presses that button);
//   {"cmd":"key","key":NAME,"state":"down"}   held until {"cmd":"key","key":NAME,"state":"up"};
//   {"cmd":"key","button":NAME, ...}          the same for a gamepad button, by SDL's names
//                                             ("a" confirms, "b" goes back, "start",
//                                             "dpup", "dpleft", ...).
// With a window open a key goes through SDL's event queue, so it meets exactly what a
// typed key meets (the window's own keys, the input mapping); without one it takes the
// same mapping straight into engine::Input. Gamepad buttons take the mapping in both.
// An unknown name is an error naming it.
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/RenderAutomation.h"

namespace engine {

class KeyAutomation {
public:
    static std::vector<RenderCommand> Commands();
    // down: press (true) or release (false); both when a tap is wanted.
    static std::optional<std::string> Key(const std::string& name, bool down, bool up);
    static std::optional<std::string> Button(const std::string& name, bool down, bool up);
};

}  // namespace engine
