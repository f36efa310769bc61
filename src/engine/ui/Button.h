#pragma once
// A control that fires on a click: its template bindings (OnClick, in order), then the
// listeners code added. A button that does not take input (see Selectable) ignores clicks.
#include <functional>
#include <vector>

#include "engine/ui/MethodBinding.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable {
public:
    std::vector<MethodBinding> OnClick;

    static void Reflect(ClassBuilder<Button>& c);

    // Returns an id for RemoveListener.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners() { _listeners.clear(); }

    // What a click does; automation and code may call it too.
    void Press();

    void OnPointerClick(const PointerEventData&) override { Press(); }
    // A button that does nothing when pressed (a plain tap catcher) takes no focus.
    bool TakesFocus() const override { return Selectable::TakesFocus() && (!OnClick.empty() || !_listeners.empty()); }
    std::string BoundMethod() const override { return OnClick.empty() ? "" : OnClick.front().Method; }

private:
    std::vector<std::pair<int, std::function<void()>>> _listeners;
    int _nextListener = 1;
};

}  // namespace engine::ui
