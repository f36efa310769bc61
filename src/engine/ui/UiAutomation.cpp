#include "engine/ui/UiAutomation.h"

#include <cfloat>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"
#include "engine/core/Node.h"
#include "engine/render/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StickInput.h"

namespace engine::ui {
namespace {

std::optional<std::string> RunTap(const nlohmann::json& line) {
    if (!line.contains("path") || !line["path"].is_string()) return "needs a \"path\" string";
    return UiAutomation::Tap(line["path"].get<std::string>());
}

std::optional<std::string> RunJoystick(const nlohmann::json& line) {
    const char* const form = "needs \"dir\": [X, Y] (numbers)";
    if (!line.contains("dir")) return form;
    const auto& dir = line["dir"];
    if (!dir.is_array() || dir.size() != 2) return form;
    std::optional<float> x = JsonRead::Float(dir[0], -FLT_MAX, FLT_MAX), y = JsonRead::Float(dir[1], -FLT_MAX, FLT_MAX);
    if (!x || !y) return form;
    StickInput::HoldScripted({*x, *y});
    return std::nullopt;
}

std::optional<std::string> RunJoystickRelease(const nlohmann::json&) {
    StickInput::ReleaseScripted();
    return std::nullopt;
}

const std::map<std::string, Key>& KeyNames() {
    static const std::map<std::string, Key> names = {
        {"left", Key::Left},   {"right", Key::Right}, {"up", Key::Up},         {"down", Key::Down},
        {"w", Key::W},         {"a", Key::A},         {"s", Key::S},           {"d", Key::D},
        {"space", Key::Space}, {"enter", Key::Enter}, {"escape", Key::Escape}, {"backspace", Key::Backspace},
        {"tab", Key::Tab},     {"p", Key::P},         {"start", Key::GamepadStart}};
    return names;
}

std::optional<std::string> RunKey(const nlohmann::json& line) {
    if (!line.contains("key") || !line["key"].is_string()) return "needs a \"key\" string";
    auto it = KeyNames().find(line["key"].get<std::string>());
    if (it == KeyNames().end()) return "unknown key '" + line["key"].get<std::string>() + "'";
    // Down and up before the next frame: that frame sees one press.
    Input::QueueKey(it->second, true);
    Input::QueueKey(it->second, false);
    return std::nullopt;
}

std::optional<std::string> RunWindow(const nlohmann::json& line) {
    if (!line.contains("event") || !line["event"].is_string()) return "needs an \"event\" string";
    const std::string event = line["event"].get<std::string>();
    if (event != "focus_lost" && event != "minimised") return "unknown window event '" + event + "'";
    Input::QueueAttentionLost();
    return std::nullopt;
}

}  // namespace

std::vector<UiCommand> UiAutomation::Commands() {
    return {{"tap", RunTap},
            {"joystick", RunJoystick},
            {"joystick_release", RunJoystickRelease},
            {"key", RunKey},
            {"window", RunWindow}};
}

std::optional<std::string> UiAutomation::Tap(const std::string& path) {
    Canvas::RefreshAll();
    Node* target = nullptr;
    for (Canvas* canvas : Canvas::ActiveCanvases())
        if ((target = canvas->GetNode()->Find(path))) break;
    if (!target || target->IsDestroying()) return "no node '" + path + "' under the canvas";
    if (!target->ActiveInHierarchy()) return "node '" + path + "' is not active";
    TapNode(*target);
    return std::nullopt;
}

void UiAutomation::TapNode(Node& target) {
    Canvas::RefreshAll();
    RectTransform& rt = RectTransform::Of(target);
    engine::Rect r = rt.LocalRect();
    Vec2 centre = rt.LocalToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    EventSystem& events = EventSystem::Instance();
    events.PointerDown(TapPointer, centre);
    events.PointerUp(TapPointer, centre);
}

}  // namespace engine::ui
