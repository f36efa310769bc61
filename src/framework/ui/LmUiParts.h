#pragma once
// Pages and cards fill parts their prefab may lack: a missing part is skipped, not a crash.
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace lmui {

inline void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

template <class T>
void Show(const engine::Ref<T>& part, bool shown) {
    if (T* p = part.Get()) p->GetNode()->SetActive(shown);
}

inline bool Shown(const engine::Ref<engine::Node>& node) { return node && node->ActiveSelf(); }

}  // namespace lmui
