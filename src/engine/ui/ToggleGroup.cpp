/*
 * Keeps references to the registered toggles in order of registration and switches the others off
 * when one goes on. Queries build a fresh list of those still alive, so a toggle destroyed without
 * unregistering is passed over.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

void ToggleGroup::Reflect(ClassBuilder<ToggleGroup>& c) { c.Field("AllowSwitchOff", &ToggleGroup::AllowSwitchOff); }

void ToggleGroup::Register(Toggle* toggle) {
    std::erase_if(_toggles, [](const Ref<Toggle>& t) { return !t.IsAlive(); });
    // SetGroup and OnEnable can both register the same toggle; it is listed once.
    if (std::none_of(_toggles.begin(), _toggles.end(), [toggle](const Ref<Toggle>& t) { return t.Get() == toggle; }))
        _toggles.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase_if(_toggles, [toggle](const Ref<Toggle>& t) { return !t.IsAlive() || t.Get() == toggle; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& t : _toggles)
        if (t.IsAlive()) out.push_back(t.Get());
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->IsOn()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // Apply bypasses the group rule that SetIsOn would consult. Toggles() returns a copy, so
    // callbacks may register or unregister during the loop.
    for (Toggle* t : Toggles())
        if (t != toggle) t->Apply(false, notify);
}

void ToggleGroup::Start() {
    auto toggles = Toggles();
    if (!AllowSwitchOff && !toggles.empty() && !AnyTogglesOn()) toggles.front()->SetIsOn(true);
}

}  // namespace engine::ui
