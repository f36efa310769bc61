#pragma once
// A screen for keyboard and gamepad focus (see FocusNavigator): focus stays among the
// controls below the topmost enabled scope, the last one in drawing order, so a popup
// traps it until it closes.
//
// Template fields: DefaultFocus (the control focused when the screen comes on top; without
// one, the first in reading order other than the back button),
// BackButton (what the back key presses, as a tap would: usually the close button) and
// Navigable (off: the screen takes no focus and leaves the move and confirm keys to the
// game, as a fight's HUD does; its back still works). Code may set BackAction instead of
// a button. A screen with neither has no back, and the back key stays unclaimed.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace engine::ui {

class FocusScope : public Component {
public:
    Ref<Node> DefaultFocus;
    Ref<Node> BackButton;
    bool Navigable = true;
    std::function<void()> BackAction;

    static void Reflect(ClassBuilder<FocusScope>& c);

    // Whether the back key means something here now: an active back button, or an action.
    bool HasBack() const;
    // The topmost enabled scope on an active, living node; nullptr when none.
    static FocusScope* Topmost();
    // The nearest scope at or above the node.
    static FocusScope* Of(const Node& node);

    // Where focus was when the screen last had it, so it comes back there.
    Ref<Node> LastFocus;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
