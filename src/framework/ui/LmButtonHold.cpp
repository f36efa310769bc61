/*
 * Turns pointer events and frame time into runs of one action list. OnPointerDown arms the press,
 * Update promotes it to a hold and repeats it, and OnPointerUp decides whether it was a tap. Taps
 * and repeats both end in RunHold.
 */
#include "framework/ui/LmButtonHold.h"

#include "engine/core/Time.h"

void LmButtonHold::Reflect(engine::ClassBuilder<LmButtonHold>& c) {
    c.Field("interactable", &LmButtonHold::interactable)
        .Field("holdThreshold", &LmButtonHold::holdThreshold)
        .Field("holdInterval", &LmButtonHold::holdInterval)
        .Field("onHold", &LmButtonHold::onHold);
}

void LmButtonHold::OnPointerDown(const engine::ui::PointerEventData&) {
    _isClick = true;
    _isHold = false;
    _holdTime = 0;
}

void LmButtonHold::Update() {
    if (!interactable || !_isClick) return;
    _holdTime += engine::Time::DeltaTime();
    // Once _isHold is set the threshold no longer applies, so after _holdTime restarts at 0 only
    // holdInterval has to pass.
    if (!_isHold && _holdTime < holdThreshold) return;
    _isHold = true;
    // The threshold's own time counts toward the first repeat, which therefore comes at once.
    if (_holdTime >= holdInterval) {
        _holdTime = 0;
        RunHold();
    }
}

void LmButtonHold::OnPointerUp(const engine::ui::PointerEventData&) {
    // Read before ResetPress clears both flags; after a pointer exit _isClick is already false, so
    // lifting runs nothing.
    bool tap = _isClick && !_isHold;
    ResetPress();
    if (tap) RunHold();
}

void LmButtonHold::ResetPress() {
    _isClick = false;
    _isHold = false;
    _holdTime = 0;
}

void LmButtonHold::RunHold() {
    for (const auto& binding : onHold) binding.Invoke();
    // Without the copy, a push_back during the loop could invalidate its iterators; listeners
    // added now first run next time.
    auto listeners = _listeners;  // an action may add listeners
    for (auto& listener : listeners)
        if (listener) listener();
}
