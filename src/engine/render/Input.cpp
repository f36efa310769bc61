/*
 * Buffers pointer, key and app events as they arrive and publishes them once per frame, so that
 * queries see one steady picture until the next BeginFrame. The Queue calls write only the queued
 * half of a single shared State; BeginFrame moves that half into the fields the queries read. The
 * gamepad stick skips this step and takes effect at once. Consuming a press or claiming the move
 * axis lasts until the next BeginFrame, so claims must come after it and before the readers they
 * are meant to silence.
 */
#include "engine/render/Input.h"

#include <algorithm>
#include <map>

#include "engine/core/AppLifecycle.h"
#include "engine/render/InputMap.h"
#include "engine/render/RenderReset.h"

namespace engine {

struct Input::State {
    std::vector<PointerEvent> queued, current;
    std::map<int, Vec2> positions;
    std::map<int, bool> held;
    std::array<bool, static_cast<size_t>(Key::Count)> keyHeld{}, keyPressed{}, keyReleased{};
    // queuedHeld is the live key level and carries over between frames, while queuedPress and
    // queuedRelease are edges that BeginFrame clears.
    std::array<bool, static_cast<size_t>(Key::Count)> queuedPress{}, queuedRelease{}, queuedHeld{};
    std::array<bool, static_cast<size_t>(Key::Count)> pressTaken{};
    Vec2 stick;
    bool queuedAttentionLost = false, attentionLost = false;
    bool moveClaimed = false;
};

Input::State& Input::S() {
    static State state;
    RenderReset::EnsureRegistered();
    return state;
}

void Input::QueuePointer(const PointerEvent& e) { S().queued.push_back(e); }

void Input::QueueKey(Key key, bool down) {
    auto k = static_cast<size_t>(key);
    if (k >= static_cast<size_t>(Key::Count)) return;
    State& s = S();
    // A press and release between two frames still counts as a press of that frame.
    if (down && !s.queuedHeld[k]) s.queuedPress[k] = true;
    // Edges come from comparing with the live level, so a repeated down adds no second press. Down
    // then up within one frame publishes pressed and released both true, with held false.
    if (!down && s.queuedHeld[k]) s.queuedRelease[k] = true;
    s.queuedHeld[k] = down;
}

void Input::SetGamepadStick(Vec2 stick) {
    S().stick = {std::clamp(stick.x, -1.0f, 1.0f), std::clamp(stick.y, -1.0f, 1.0f)};
}

void Input::BeginFrame() {
    State& s = S();
    s.current.swap(s.queued);
    // After the swap this holds the previous frame's events, which would be replayed if they
    // stayed.
    s.queued.clear();
    for (const PointerEvent& e : s.current) {
        // Positions outlive the release, so PointerPosition still answers with the last known
        // point after Up or Cancel.
        s.positions[e.Pointer] = e.Position;
        if (e.Phase == PointerPhase::Down) s.held[e.Pointer] = true;
        if (e.Phase == PointerPhase::Up || e.Phase == PointerPhase::Cancel) s.held.erase(e.Pointer);
    }
    s.keyPressed = s.queuedPress;
    s.keyReleased = s.queuedRelease;
    s.keyHeld = s.queuedHeld;
    s.queuedPress.fill(false);
    s.queuedRelease.fill(false);
    s.pressTaken.fill(false);
    s.moveClaimed = false;
    s.attentionLost = s.queuedAttentionLost;
    s.queuedAttentionLost = false;
}

void Input::QueueAttentionLost() { S().queuedAttentionLost = true; }

void Input::QueueAppEvent(AppEvent event) {
    // The flag waits for the next BeginFrame, whereas Notify runs immediately.
    if (AppLifecycle::LeavesPlayer(event)) QueueAttentionLost();
    AppLifecycle::Notify(event);
}

bool Input::AttentionLost() { return S().attentionLost; }

bool Input::ConsumeKeyPress(Key key) {
    auto k = static_cast<size_t>(key);
    if (k >= static_cast<size_t>(Key::Count)) return false;
    State& s = S();
    if (!s.keyPressed[k] || s.pressTaken[k]) return false;
    // Only later consumers are refused; KeyPressed still reports the press for the whole frame.
    s.pressTaken[k] = true;
    return true;
}

bool Input::ConsumePausePress() {
    // Every one is taken, so pressing two at once pauses once.
    bool pause = InputMap::ConsumePress(Action::Pause);
    bool back = InputMap::ConsumePress(Action::Back);
    return pause || back;
}

const std::vector<PointerEvent>& Input::PointerEvents() { return S().current; }

bool Input::PointerHeld(int pointer) { return S().held.count(pointer) > 0; }

Vec2 Input::PointerPosition(int pointer) {
    auto& p = S().positions;
    auto it = p.find(pointer);
    return it == p.end() ? Vec2{} : it->second;
}

bool Input::KeyHeld(Key key) {
    auto k = static_cast<size_t>(key);
    return k < static_cast<size_t>(Key::Count) && S().keyHeld[k];
}

bool Input::KeyPressed(Key key) {
    auto k = static_cast<size_t>(key);
    return k < static_cast<size_t>(Key::Count) && S().keyPressed[k];
}

bool Input::KeyReleased(Key key) {
    auto k = static_cast<size_t>(key);
    return k < static_cast<size_t>(Key::Count) && S().keyReleased[k];
}

Vec2 Input::GamepadStick() { return S().stick; }

Vec2 Input::MoveAxis() {
    if (S().moveClaimed) return {};
    auto held = [](Action a) { return InputMap::Held(a) ? 1.0f : 0.0f; };
    float x = held(Action::Right) - held(Action::Left);
    float y = held(Action::Up) - held(Action::Down);
    Vec2 stick = GamepadStick();
    // Opposite keys cancel, and keys add to the stick: Right held with stick.x at 0.5 gives 1.5,
    // clamped to 1. Each axis is clamped alone, so a diagonal can reach (1, 1), longer than unit
    // length.
    Vec2 v{std::clamp(x + stick.x, -1.0f, 1.0f), std::clamp(y + stick.y, -1.0f, 1.0f)};
    return v;
}

void Input::ClaimMoveAxis() { S().moveClaimed = true; }

bool Input::MoveAxisClaimed() { return S().moveClaimed; }

void Input::Reset() { S() = State{}; }

}  // namespace engine
