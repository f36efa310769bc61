#pragma once
// Keeps at most one of its toggles on. Without AllowSwitchOff exactly one stays on once
// the group has started: turning the lit one off is refused, and a group that starts
// with none on lights its first toggle.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff = false;

    static void Reflect(ClassBuilder<ToggleGroup>& c);

    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    bool AnyTogglesOn() const;
    // The toggles that are on (at most one once the group is consistent).
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> Toggles() const;

    void Start() override;

private:
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine::ui
