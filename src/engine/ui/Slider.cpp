/*
 * Maps a pointer position or a left or right step to a value, and shows it through the fill amount
 * and the handle's anchors. Input goes through SetValue, which normalises the value, drops it if
 * unchanged, updates the visuals and then notifies. The Selectable base decides whether input is
 * taken.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Slider::Reflect(ClassBuilder<Slider>& c) {
    c.Base("Selectable")
        .Field("MinValue", &Slider::MinValue)
        .Field("MaxValue", &Slider::MaxValue)
        .Field("WholeNumbers", &Slider::WholeNumbers)
        .Field("Step", &Slider::Step)
        .Field("Value", &Slider::_value)
        .Field("Fill", &Slider::Fill)
        .Field("Handle", &Slider::Handle)
        .Field("OnValueChanged", &Slider::OnValueChanged);
}

float Slider::Normalise(float value) const {
    float lo = std::fmin(MinValue, MaxValue), hi = std::fmax(MinValue, MaxValue);
    value = value < lo ? lo : (value > hi ? hi : value);
    return WholeNumbers ? std::round(value) : value;
}

float Slider::NormalizedValue() const {
    float range = MaxValue - MinValue;
    // Also holds for a reversed range: from 10 to 0, value 7.5 gives -2.5 / -10 = 0.25.
    return range == 0 ? 0 : Clamp01((_value - MinValue) / range);
}

float Slider::StepSize() const {
    if (Step > 0) return Step;
    float tenth = std::fabs(MaxValue - MinValue) / 10;
    // A whole-number range of 0..3 has a tenth of 0.3, which rounds to 0; the floor of 1 keeps the
    // step from doing nothing.
    return WholeNumbers ? std::fmax(1.0f, std::round(tenth)) : tenth;
}

void Slider::SetValue(float value, bool notify) {
    if (std::isnan(value)) return;
    value = Normalise(value);
    // Compared after normalising, so a drag that stays within one whole number, or pushes past an
    // end, does not notify again.
    if (value == _value) return;
    _value = value;
    UpdateVisuals();
    if (!notify) return;
    // Copies: a handler may rebind or destroy the slider.
    std::vector<MethodBinding> bindings = OnValueChanged;
    auto listeners = _listeners;
    for (const MethodBinding& b : bindings) b.Invoke();
    for (auto& [id, listener] : listeners)
        if (listener) listener(value);
}

float Slider::ValueAt(Vec2 screen) {
    Rect track = RectTransform::Of(*GetNode()).ScreenRect();
    // A track from x 100, 200 wide, with the pointer at 150 gives 0.25. A track without width
    // gives MinValue.
    float t = track.width > 0 ? Clamp01((screen.x - track.x) / track.width) : 0;
    return Lerp(MinValue, MaxValue, t);
}

int Slider::AddListener(std::function<void(float)> listener) {
    _listeners.emplace_back(_nextListener, std::move(listener));
    return _nextListener++;
}

bool Slider::TakeNavigation(Vec2 direction) {
    if (direction.x == 0 || direction.y != 0) return false;
    if (IsInteractable()) SetValue(_value + (direction.x > 0 ? StepSize() : -StepSize()));
    return true;  // even at an end: left and right never leave a slider
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetValue(ValueAt(e.Position));
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetValue(ValueAt(e.Position));
}

void Slider::Awake() {
    Selectable::Awake();
    // The template writes the Value field directly, bypassing SetValue, so it is brought into
    // range here, without notifying.
    _value = Normalise(_value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    if (Image* fill = Fill.Get()) fill->SetFillAmount(t);
    if (Node* handle = Handle.Get()) {
        RectTransform& rt = RectTransform::Of(*handle);
        Vec2 lo = rt.AnchorMin(), hi = rt.AnchorMax();
        if (lo.x != t || hi.x != t) rt.SetAnchors({t, lo.y}, {t, hi.y});
    }
}

}  // namespace engine::ui
