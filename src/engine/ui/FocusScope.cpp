/*
 * Tracks the enabled scopes and finds the one drawn last. Scopes join and leave a shared list as
 * they are enabled and disabled, and Topmost ranks the list by keys built from the node tree. The
 * keys are rebuilt on each call, so a reordered sibling or canvas counts from the next call on.
 */
#include "engine/ui/FocusScope.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/TestReset.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

// The list is never freed, and a test reset empties it in place, so references to it stay valid.
std::vector<Ref<FocusScope>>& EnabledScopes() {
    static auto* scopes = [] {
        auto* s = new std::vector<Ref<FocusScope>>;
        TestReset::Register([s] { s->clear(); });
        return s;
    }();
    return *scopes;
}

// Drawing order as a key: the canvas's place, then the sibling index at every level.
std::vector<int> OrderKey(const Node& node) {
    std::vector<int> key;
    const Node* root = &node;
    for (const Node* n = &node; n; n = n->Parent()) {
        key.push_back(n->SiblingIndex());
        root = n;
    }
    auto canvases = Canvas::ActiveCanvases();
    // Stays -1 when the root carries no active canvas; Topmost drops such scopes.
    int canvas = -1;
    for (int i = 0; i < static_cast<int>(canvases.size()); ++i)
        if (canvases[i]->GetNode() == root) canvas = i;
    key.push_back(canvas);
    // Collected leaf to root, then turned round: child 2 of a root with sibling index 0 on canvas
    // 1 gives {1, 0, 2}.
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

void FocusScope::Reflect(ClassBuilder<FocusScope>& c) {
    c.Field("DefaultFocus", &FocusScope::DefaultFocus)
        .Field("BackButton", &FocusScope::BackButton)
        .Field("Navigable", &FocusScope::Navigable);
}

bool FocusScope::HasBack() const {
    Node* button = BackButton.Get();
    // An inactive or dying button does not end the search: BackAction may still answer.
    if (button && button->ActiveInHierarchy() && !button->IsDestroying()) return true;
    return static_cast<bool>(BackAction);
}

void FocusScope::OnEnable() { EnabledScopes().push_back(Ref<FocusScope>(this)); }

void FocusScope::OnDisable() {
    // Entries whose scope has died go in the same sweep.
    std::erase_if(EnabledScopes(), [this](const Ref<FocusScope>& s) { return !s.IsAlive() || s.Get() == this; });
}

FocusScope* FocusScope::Topmost() {
    FocusScope* best = nullptr;
    std::vector<int> bestKey;
    for (const Ref<FocusScope>& ref : EnabledScopes()) {
        FocusScope* scope = ref.Get();
        if (!scope || scope->IsDestroying() || !scope->IsActiveAndEnabled()) continue;
        Node* node = scope->GetNode();
        if (node->IsDestroying()) continue;
        std::vector<int> key = OrderKey(*node);
        if (key.front() < 0) continue;  // not under an enabled root canvas
        // Vectors compare element by element and a prefix sorts first, so {1, 0} loses to {1, 0,
        // 2}: a nested scope beats the one around it.
        if (!best || bestKey < key) best = scope, bestKey = std::move(key);
    }
    return best;
}

FocusScope* FocusScope::Of(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* scope = n->GetComponent<FocusScope>()) return scope;
    return nullptr;
}

}  // namespace engine::ui
