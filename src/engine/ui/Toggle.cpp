/*
 * Holds an on/off value and keeps it in line with an optional group. Clicks go through SetIsOn,
 * which heeds the group's rule; Apply makes the change and runs the callbacks, and the group calls
 * it directly on the other toggles. Enabling registers the toggle with its group and disabling
 * takes it out.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Node.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::Reflect(ClassBuilder<Toggle>& c) {
    c.Base("Selectable")
        .Field("IsOn", &Toggle::_isOn)
        .Field("Group", &Toggle::_group)
        .Field("Checkmark", &Toggle::Checkmark)
        .Field("OnValueChanged", &Toggle::OnValueChanged);
}

bool Toggle::InGroup() const {
    ToggleGroup* g = _group.Get();
    return g && !g->IsDestroying() && g->IsActiveAndEnabled() && IsActiveAndEnabled();
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (!InGroup()) {
        Apply(on, notify);
        return;
    }
    ToggleGroup* g = _group.Get();
    if (on) {
        Apply(true, notify);
        // Called even if this toggle was already on, which also puts out others that were lit
        // beside it.
        g->NotifyToggleOn(this, notify);
        return;
    }
    // The last lit toggle of a group that may not be empty stays on.
    if (_isOn && !g->AllowSwitchOff && g->ActiveToggles().size() <= 1) return;
    Apply(false, notify);
}

void Toggle::Apply(bool on, bool notify) {
    if (_isOn == on) return;
    _isOn = on;
    if (Node* mark = Checkmark.Get()) mark->SetActive(on);
    if (!notify) return;
    // The loops run over copies because a callback may add or clear listeners, which would
    // invalidate the iterators. _isOn is already set, so a callback that sets the same value again
    // returns at once.
    std::vector<MethodBinding> bindings = OnValueChanged;
    auto listeners = _listeners;
    for (const MethodBinding& b : bindings) b.Invoke();
    for (auto& [id, listener] : listeners)
        if (listener) listener(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->Unregister(this);
    _group = group;
    if (group && IsActiveAndEnabled()) {
        group->Register(this);
        if (_isOn) group->NotifyToggleOn(this);
    }
}

int Toggle::AddListener(std::function<void(bool)> listener) {
    _listeners.emplace_back(_nextListener, std::move(listener));
    return _nextListener++;
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::Awake() {
    Selectable::Awake();
    // Apply skips a value that does not change, so the node's initial visibility has to be set
    // here.
    if (Node* mark = Checkmark.Get()) mark->SetActive(_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = _group.Get()) {
        g->Register(this);
        if (_isOn) g->NotifyToggleOn(this);
    }
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = _group.Get()) g->Unregister(this);
}

}  // namespace engine::ui
