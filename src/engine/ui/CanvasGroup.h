#pragma once
// An opacity group: Alpha multiplies the opacity of everything drawn at and below its
// node; Interactable false makes the controls below it refuse input; BlocksRaycasts
// false lets pointer events pass through everything below it. Nested groups combine
// (product of alphas, all must allow) unless a group ignores its parents.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

    static void Reflect(ClassBuilder<CanvasGroup>& c);

    // Whether every enabled group at or above the node lets its controls take input.
    static bool AllowsInteraction(const Node& node);
};

}  // namespace engine::ui
