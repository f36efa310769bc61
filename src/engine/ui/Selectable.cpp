/*
 * Tracks whether a pointer is down on the control and over it, and turns that into a tint on the
 * target graphic. The pointer handlers, SetInteractable and the enable and disable hooks change
 * the flags and then call UpdateVisual, which works the tint out afresh from the current state.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Selectable::Reflect(ClassBuilder<Selectable>& c) {
    c.Field("Interactable", &Selectable::_interactable)
        .Field("Transition", &Selectable::Transition)
        .Field("PressedColor", &Selectable::PressedColor)
        .Field("DisabledColor", &Selectable::DisabledColor)
        .Field("TargetGraphic", &Selectable::TargetGraphic)
        .Field("Focusable", &Selectable::Focusable)
        .Field("NavUp", &Selectable::NavUp)
        .Field("NavDown", &Selectable::NavDown)
        .Field("NavLeft", &Selectable::NavLeft)
        .Field("NavRight", &Selectable::NavRight);
}

void Selectable::SetInteractable(bool on) {
    _interactable = on;
    // Drops a press in progress, so switching back on before the pointer comes up does not show it
    // as pressed.
    if (!on) _pressed = false;
    UpdateVisual();
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(*GetNode());
}

void Selectable::Awake() {
    if (!TargetGraphic) TargetGraphic = GetNode()->GetComponent<Graphic>();
}

void Selectable::OnEnable() { UpdateVisual(); }

void Selectable::OnDisable() {
    _pressed = _hovered = false;
    UpdateVisual();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    _pressed = IsInteractable();
    // IsPressed needs both flags, so a press that arrives without an enter event still tints.
    _hovered = true;
    UpdateVisual();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    _pressed = false;
    UpdateVisual();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    _hovered = true;
    UpdateVisual();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    _hovered = false;
    UpdateVisual();
}

void Selectable::UpdateVisual() {
    Graphic* g = TargetGraphic.Get();
    if (!g) return;
    if (Transition != SelectableTransition::ColorTint) {
        g->SetStateTint(Color::White());
        return;
    }
    // Leaves out the active state that IsInteractable also checks, so disabling the component does
    // not by itself apply DisabledColor.
    bool disabled = !_interactable || !CanvasGroup::AllowsInteraction(*GetNode());
    g->SetStateTint(disabled ? DisabledColor : IsPressed() ? PressedColor : Color::White());
}

}  // namespace engine::ui
