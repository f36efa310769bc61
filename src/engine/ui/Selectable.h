#pragma once
// Base of the controls a player presses (buttons, toggles): interactability and the
// pressed tint. A control takes input when it is active and enabled, Interactable, and
// no opacity group above it refuses interaction.
//
// Tint: with Transition ColorTint the target graphic (by default the first graphic on
// the control's node) is multiplied by PressedColor while a pointer is down on the
// control and over it, and by DisabledColor while it does not take input.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

class Graphic;

enum class SelectableTransition { None = 0, ColorTint = 1 };

class Selectable : public Component, public PointerHandler {
public:
    SelectableTransition Transition = SelectableTransition::ColorTint;
    Color PressedColor{0.78f, 0.78f, 0.78f, 1};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<Graphic> TargetGraphic;
    bool Focusable = true;
    Ref<Node> NavUp, NavDown, NavLeft, NavRight;

    static void Reflect(ClassBuilder<Selectable>& c);

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on);
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed && _hovered; }
    // A pointer went down on it and has not come up yet, wherever it is now.
    bool IsHeld() const { return _pressed; }
    bool TakesFocus() const override { return Focusable && IsInteractable(); }

    unsigned HandledPointerEvents() const override { return Down | Up | Click | Enter | Exit; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Brings the target graphic's tint in line with the state.
    void UpdateVisual();

private:
    bool _interactable = true;
    bool _pressed = false;
    bool _hovered = false;
};

}  // namespace engine::ui
