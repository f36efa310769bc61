/*
 * Answers with the scripted direction while one is held and otherwise with the live movement axis;
 * a vector of almost no length counts as no direction in both.
 */
#include "engine/ui/StickInput.h"

#include "engine/core/TestReset.h"
#include "engine/render/Input.h"

namespace engine::ui {
namespace {

// Allocated once and never freed, so the pointer captured by the reset callback stays valid.
std::optional<Vec2>& ScriptedState() {
    static std::optional<Vec2>* state = [] {
        auto* s = new std::optional<Vec2>;
        TestReset::Register([s] { s->reset(); });
        return s;
    }();
    return *state;
}

}  // namespace

std::optional<Vec2> StickInput::Scripted() { return ScriptedState(); }

void StickInput::HoldScripted(Vec2 direction) {
    if (direction.SqrMagnitude() <= 1e-10f)
        ScriptedState().reset();
    else
        ScriptedState() = direction;
}

void StickInput::ReleaseScripted() { ScriptedState().reset(); }

std::optional<Vec2> StickInput::Direction() {
    if (ScriptedState()) return ScriptedState();
    Vec2 axis = Input::MoveAxis();
    if (axis.SqrMagnitude() <= 1e-10f) return std::nullopt;
    return axis;
}

}  // namespace engine::ui
