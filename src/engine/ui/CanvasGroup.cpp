/*
 * Registers the group's fields and tells, by climbing from a node to the root, whether its
 * controls may take input.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Node.h"

namespace engine::ui {

void CanvasGroup::Reflect(ClassBuilder<CanvasGroup>& c) {
    c.Field("Alpha", &CanvasGroup::Alpha)
        .Field("Interactable", &CanvasGroup::Interactable)
        .Field("BlocksRaycasts", &CanvasGroup::BlocksRaycasts)
        .Field("IgnoreParentGroups", &CanvasGroup::IgnoreParentGroups);
}

bool CanvasGroup::AllowsInteraction(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent()) {
        for (CanvasGroup* g : n->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!g->Interactable) return false;
            // Ends the climb here, after this group's own Interactable has been tested, so groups
            // further up cannot refuse.
            if (g->IgnoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace engine::ui
