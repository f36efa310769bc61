#pragma once
// A horizontal value control between MinValue and MaxValue: the node's own rectangle is
// the track, Fill (a Filled image) shows the value's share of it and Handle (a child
// anchored on the track) sits at the value.
//
// Pointer: pressing sets the value at once from where the pointer is along the track, and
// dragging follows it (no drag threshold, so a slider inside nothing that scrolls feels
// direct). Keyboard and gamepad: while focused, left and right step the value by Step
// (a tenth of the range when 0) instead of moving focus; up and down move focus as usual.
//
// A change calls the template bindings (OnValueChanged) and the code listeners with the
// new value; SetValue(value, false) changes it silently. WholeNumbers rounds every value.
#include <functional>
#include <vector>

#include "engine/ui/MethodBinding.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Image;

class Slider : public Selectable {
public:
    float MinValue = 0;
    float MaxValue = 1;
    bool WholeNumbers = false;
    float Step = 0;
    Ref<Image> Fill;
    Ref<Node> Handle;
    std::vector<MethodBinding> OnValueChanged;

    static void Reflect(ClassBuilder<Slider>& c);

    float Value() const { return _value; }
    // Clamped to the range (rounded with WholeNumbers); NaN is ignored.
    void SetValue(float value, bool notify = true);
    // 0 at MinValue, 1 at MaxValue.
    float NormalizedValue() const;
    // The value at a screen point's place along the track.
    float ValueAt(Vec2 screen);
    float StepSize() const;
    int AddListener(std::function<void(float)> listener);

    unsigned HandledPointerEvents() const override {
        return Down | Up | Click | Enter | Exit | PotentialDrag | BeginDrag | Drag | EndDrag;
    }
    bool UseDragThreshold() const override { return false; }
    bool TakeNavigation(Vec2 direction) override;
    std::string BoundMethod() const override { return OnValueChanged.empty() ? "" : OnValueChanged.front().Method; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

    void Awake() override;

private:
    float Normalise(float value) const;
    void UpdateVisuals();

    float _value = 0;
    std::vector<std::pair<int, std::function<void(float)>>> _listeners;
    int _nextListener = 1;
};

}  // namespace engine::ui
