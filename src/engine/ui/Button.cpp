/*
 * Keeps a button's code listeners under numeric ids and, on a press, invokes the template bindings
 * and then those listeners.
 */
#include "engine/ui/Button.h"


namespace engine::ui {

void Button::Reflect(ClassBuilder<Button>& c) { c.Base("Selectable").Field("OnClick", &Button::OnClick); }

// Ids count up from 1 and are not handed out again after a removal, so a stale id removes nothing.
int Button::AddListener(std::function<void()> listener) {
    _listeners.emplace_back(_nextListener, std::move(listener));
    return _nextListener++;
}

void Button::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const auto& l) { return l.first == id; });
}

void Button::Press() {
    if (!IsInteractable()) return;
    // A handler may destroy this button or change its listeners: walk copies.
    std::vector<MethodBinding> bindings = OnClick;
    auto listeners = _listeners;
    for (const MethodBinding& b : bindings) b.Invoke();
    for (auto& [id, listener] : listeners)
        if (listener) listener();
}

}  // namespace engine::ui
