#pragma once
// The on-screen joystick of the fight HUD. It sits on a touch-area node (with a raycast
// target image), moves the knob `joy` inside the base `joyBase`, and announces the
// gestures on the event bus as "JoystickDown", "JoystickDrag" and "JoystickUp", each
// with the single argument &Data (an LmJoystickData*). It knows nothing of the tank.
//
// Positions are UI world positions, which are screen pixels; `radius` is given in UI
// units and turned into pixels when the joystick wakes; `deadRadius` is in pixels. The
// direction is always of unit length: how far the knob is pushed does not scale it.
//
// Besides touches: the arrows, WASD, a gamepad's left stick and automation's held
// direction (engine::ui::StickInput) press the joystick too, as a drag to the rim in
// that direction: "JoystickDown" when a direction is first held, "JoystickDrag" when it
// changes, "JoystickUp" on release. One source at a time: a touch takes over from held
// keys, keys are ignored while a touch holds the joystick, and keys still held when the
// touch lifts press it again on the next frame.
//
// The touch area yields to controls beneath it (a press on a HUD button presses the
// button); a press anywhere else steers.
//
// Template fields keep the design names: isFixed, radius, deadRadius, joyBase, joy.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/PointerHandler.h"
#include "framework/ui/LmJoystickData.h"

class LmJoystick : public engine::Component, public engine::ui::PointerHandler {
public:
    bool IsFixed = false;
    float Radius = 50;
    float DeadRadius = 0;
    engine::Ref<engine::Node> JoyBase;
    engine::Ref<engine::Node> Joy;
    LmJoystickData Data;

    static void Reflect(engine::ClassBuilder<LmJoystick>& c);
    // Registers the class by name for templates.
    static void Register();

    bool IsDragging() const { return _isDragging; }

    unsigned HandledPointerEvents() const override { return Down | Drag | Up; }
    bool UseDragThreshold() const override { return false; }
    // The pad covers the whole screen: the HUD's buttons under it keep their taps.
    bool YieldsToControlsBelow() const override { return true; }
    void OnPointerDown(const engine::ui::PointerEventData& e) override;
    void OnDrag(const engine::ui::PointerEventData& e) override;
    void OnPointerUp(const engine::ui::PointerEventData& e) override;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    enum class Source { None, Pointer, Stick };
    void _updateJoyPos(engine::Vec3 newPos);
    void Press(engine::Vec3 position);
    void DragTo(engine::Vec3 position);
    void Release();
    void ShowBase(bool show);
    engine::Vec3 BasePosition() const;
    void Emit(const char* event);

    bool _isDragging = false;
    Source _source = Source::None;
    engine::Vec2 _stickDir;      // last direction the stick path applied
    engine::Vec2 _restAnchored;  // the base's laid-out place, for stick presses
};
