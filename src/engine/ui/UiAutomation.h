#pragma once
// The UI's automation commands, for the headless runner's script vocabulary:
//   {"cmd":"tap","path":P}          a touch pressed and released at the centre of the
//                                   node at path P below a canvas, through the event
//                                   system (so whatever covers it gets the tap instead);
//   {"cmd":"joystick","dir":[X,Y]}  hold the stick in a direction until released;
//   {"cmd":"joystick_release"}      let go;
//   {"cmd":"window","event":E}      a lifecycle event, as the platform sends it: focus_lost,
//                                   focus_gained, minimised, will_enter_background,
//                                   background, will_enter_foreground, foreground,
//                                   low_memory or terminating (AppLifecycle).
// (Keys are the backend's: engine/backend/sdl/KeyAutomation.)
// A path names a node by its names below the canvas, "A/B/C"; among siblings of one
// name, "C[2]" is the third (the plain name is the first).
//
// The dump "buttons" (DumpButtons) lists every control a tap can reach on the topmost
// focus screen (FocusScope): a control that takes focus whose centre a tap would reach
// (nothing covers it there), with its path, the method a template bound it to
// ("handler", empty when code binds it) and its label (the first text below it).
// Each runs between frames and takes no frame of its own. Errors do not repeat the
// command's name (the runner puts it in front). The runner registers them:
//   for (auto& c : engine::ui::UiAutomation::Commands()) ScriptCommands::Register(c.Name, ...);
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace engine::ui {

struct UiCommand {
    std::string Name;
    // An error text stops the run; nothing on success.
    std::function<std::optional<std::string>(const nlohmann::json& line)> Run;
};

class UiAutomation {
public:
    static std::vector<UiCommand> Commands();
    // A tap on the node at `path` below the first canvas that has it; an error names P
    // when no canvas has such a node or it is not active. `at` is the point across the
    // node's rectangle (0..1 each way from its bottom-left; the centre unless given).
    static std::optional<std::string> Tap(const std::string& path, Vec2 at = {0.5f, 0.5f});
    // A press and release at that point of the node's rectangle, as a finger would: what
    // lies on top there receives it.
    static void TapNode(Node& target, Vec2 at = {0.5f, 0.5f});
    // The node at a path below a root (see the path form above); nullptr when none.
    static Node* FindPath(Node& root, const std::string& path);
    // The path of a node below its root canvas, in that form.
    static std::string PathOf(Node& node);
    // {"screen": the topmost focus screen's node name or "", "focused": path or "",
    //  "buttons": [{"path", "handler", "label"}, ...]} in tree order.
    static nlohmann::json DumpButtons();
    // Registers the dump "buttons".
    static void RegisterDumps();
    // The pointer id taps use (a touch no finger gets).
    static constexpr int TapPointer = 1000;
};

}  // namespace engine::ui
