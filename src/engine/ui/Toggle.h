#pragma once
// An on/off control. A click flips it (within its group's rule); a change shows or hides
// the Checkmark node and calls the template bindings (OnValueChanged) and the code
// listeners with the new value. SetIsOn(value, false) changes it silently.
#include <functional>
#include <vector>

#include "engine/ui/MethodBinding.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable {
public:
    Ref<Node> Checkmark;
    std::vector<MethodBinding> OnValueChanged;

    static void Reflect(ClassBuilder<Toggle>& c);

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on, bool notify = true);
    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    int AddListener(std::function<void(bool)> listener);
    void RemoveAllListeners() { _listeners.clear(); }

    void OnPointerClick(const PointerEventData&) override;
    std::string BoundMethod() const override { return OnValueChanged.empty() ? "" : OnValueChanged.front().Method; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    // The value change itself, without consulting the group.
    void Apply(bool on, bool notify);
    bool InGroup() const;

    bool _isOn = false;
    Ref<ToggleGroup> _group;
    std::vector<std::pair<int, std::function<void(bool)>>> _listeners;
    int _nextListener = 1;
};

}  // namespace engine::ui
