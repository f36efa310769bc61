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

private:
    std::vector<std::pair<int, std::function<void()>>> _listeners;
    int _nextListener = 1;
};

}  // namespace engine::ui
