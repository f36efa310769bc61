#pragma once
// A press that acts once on release (a tap) or repeatedly while held: with the defaults a
// tap runs the action once when the finger lifts; holding runs it at 0.5 s and then every
// 0.2 s, and lifting after a hold runs nothing more. Leaving the node cancels the press.
// The hold counts scaled time. `interactable` stops the repeats only: a tap fires either way.
//
// Template fields: interactable, holdThreshold, holdInterval, onHold (method bindings,
// run in order, then the listeners code added).
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/MethodBinding.h"
#include "engine/ui/PointerHandler.h"

class LmButtonHold : public engine::Component, public engine::ui::PointerHandler {
public:
    bool interactable = true;
    float holdThreshold = 0.5f;
    float holdInterval = 0.2f;
    std::vector<engine::ui::MethodBinding> onHold;

    static void Reflect(engine::ClassBuilder<LmButtonHold>& c);

    void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
    bool IsHolding() const { return _isHold; }

    unsigned HandledPointerEvents() const override { return Down | Up | Exit; }
    // A tap fires whether or not it is interactable, so focus always reaches it.
    bool TakesFocus() const override { return IsActiveAndEnabled(); }
    std::string BoundMethod() const override { return onHold.empty() ? "" : onHold.front().Method; }
    void OnPointerDown(const engine::ui::PointerEventData&) override;
    void OnPointerUp(const engine::ui::PointerEventData&) override;
    void OnPointerExit(const engine::ui::PointerEventData&) override { ResetPress(); }

    void Update() override;
    void OnDisable() override { ResetPress(); }

private:
    void RunHold();
    void ResetPress();

    bool _isClick = false;
    bool _isHold = false;
    float _holdTime = 0;
    std::vector<std::function<void()>> _listeners;
};
