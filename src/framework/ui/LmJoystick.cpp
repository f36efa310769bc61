/*
 * Turns touches and held directions into one gesture of press, drag and release. Both inputs go
 * through Press, DragTo and Release, and _source records which of them owns the gesture. On a drag
 * _updateJoyPos places the knob and fills Data before Emit passes its address to the listeners.
 */
#include "framework/ui/LmJoystick.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StickInput.h"
#include "framework/events/LmEventMgr.h"

using engine::Vec2;
using engine::Vec3;
using engine::Node;

void LmJoystick::Reflect(engine::ClassBuilder<LmJoystick>& c) {
    c.Field("isFixed", &LmJoystick::IsFixed)
        .Field("radius", &LmJoystick::Radius)
        .Field("deadRadius", &LmJoystick::DeadRadius)
        .Field("joyBase", &LmJoystick::JoyBase)
        .Field("joy", &LmJoystick::Joy);
}

void LmJoystick::Register() { engine::ComponentRegistry::Register<LmJoystick>("LmJoystick"); }

void LmJoystick::Awake() {
    // Designed radius (UI units) to screen pixels at this resolution.
    if (engine::ui::Canvas* canvas = engine::ui::Canvas::Of(*GetNode())) {
        canvas->Refresh();
        float canvasScale = canvas->GetNode()->LocalScale().x;
        // Overwrites the designed value, so it must run only once: with a canvas scale of 2 and a
        // UiScale of 1, 50 becomes 100, and a second pass would make it 200.
        Radius = Radius * canvasScale / canvas->UiScale();
    }
    // Taken before any press can move the base, so that a stick press can put it back.
    if (Node* base = JoyBase.Get()) _restAnchored = engine::ui::RectTransform::Of(*base).AnchoredPosition();
    if (!IsFixed) ShowBase(false);
}

Vec3 LmJoystick::BasePosition() const {
    Node* base = JoyBase.Get();
    if (!base) return {};
    if (auto* rt = engine::ui::RectTransform::Find(*base)) rt->SyncChain();
    return base->Position();
}

void LmJoystick::ShowBase(bool show) {
    if (Node* base = JoyBase.Get()) base->SetActive(show);
    if (Node* joy = Joy.Get()) joy->SetActive(show);
}

void LmJoystick::Emit(const char* event) { LmEventMgr::Instance().Emit(event, LmEventArgs{&Data}); }

// With Radius 100 and the base at (200, 200), a touch at (500, 600) is 500 away: Dir becomes (0.6,
// 0.8), the knob stops at (260, 280) and Angle is about 53.13. Within 1e-5 of the centre Dir is
// zero, which also avoids a division by zero.
void LmJoystick::_updateJoyPos(Vec3 newPos) {
    Vec3 basePos = BasePosition();
    Vec3 offset = newPos - basePos;
    offset.z = 0;
    float length = offset.Magnitude();
    Vec3 dir = length > 1e-5f ? offset / length : Vec3{};
    if (length * length > Radius * Radius) offset = dir * Radius;  // the knob stops at the rim
    if (Node* joy = Joy.Get()) joy->SetPosition(basePos + offset);
    Data.Dir = {dir.x, dir.y};
    float angle = std::atan2(offset.y, offset.x) * 57.29578f;
    Data.Angle = angle <= -180.0f ? 180.0f : angle;  // a signed zero must not leave (-180, 180]
}

// A fixed joystick points at the touch at once, whereas a floating one moves its base and knob
// there and leaves Data unchanged until the first drag.
void LmJoystick::Press(Vec3 position) {
    _isDragging = true;
    if (IsFixed) {
        _updateJoyPos(position);
    } else {
        ShowBase(true);
        if (Node* base = JoyBase.Get()) base->SetPosition(position);
        if (Node* joy = Joy.Get()) joy->SetPosition(position);
    }
    Emit("JoystickDown");
}

void LmJoystick::DragTo(Vec3 position) {
    if (!_isDragging) return;
    _updateJoyPos(position);
    Node* joy = Joy.Get();
    Vec3 offset = (joy ? joy->Position() : position) - BasePosition();
    offset.z = 0;
    // Measured from the knob after clamping, so a DeadRadius larger than Radius silences the drag
    // events, while Data is still updated.
    if (offset.SqrMagnitude() > DeadRadius * DeadRadius) Emit("JoystickDrag");
}

// The state is cleared before the event, so a listener sees IsDragging as false; Data keeps the
// last direction.
void LmJoystick::Release() {
    _isDragging = false;
    _source = Source::None;
    if (Node* joy = Joy.Get()) joy->SetPosition(BasePosition());
    if (!IsFixed) ShowBase(false);
    Emit("JoystickUp");
}

void LmJoystick::OnPointerDown(const engine::ui::PointerEventData& e) {
    _source = Source::Pointer;
    Press({e.Position.x, e.Position.y, 0});
}

void LmJoystick::OnDrag(const engine::ui::PointerEventData& e) {
    if (_source != Source::Pointer) return;
    DragTo({e.Position.x, e.Position.y, 0});
}

void LmJoystick::OnPointerUp(const engine::ui::PointerEventData&) {
    if (_source != Source::Pointer) return;
    Release();
}

// The stick path: a held direction is a press at the base and a drag to the rim.
void LmJoystick::Update() {
    if (_source == Source::Pointer) return;
    std::optional<Vec2> held = engine::ui::StickInput::Direction();
    if (!held) {
        if (_source == Source::Stick) Release();
        return;
    }
    Vec2 dir = held->Normalized();
    if (_source != Source::Stick) {
        _source = Source::Stick;
        // An earlier touch may have left a floating base elsewhere; it has to be back before
        // BasePosition is read below.
        if (!IsFixed)
            if (Node* base = JoyBase.Get()) engine::ui::RectTransform::Of(*base).SetAnchoredPosition(_restAnchored);
        Vec3 basePos = BasePosition();
        Press(basePos);
        // Forgets the last direction, so holding the same one again still counts as a change and
        // drags in this frame.
        _stickDir = {};
    }
    if (dir == _stickDir) return;
    _stickDir = dir;
    DragTo(BasePosition() + Vec3{dir.x, dir.y, 0} * std::fmax(Radius, 1e-3f));
}

void LmJoystick::OnDisable() {
    // A joystick switched off mid-gesture lets go, so no listener keeps steering.
    if (_isDragging) Release();
}
