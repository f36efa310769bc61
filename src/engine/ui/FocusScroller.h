#pragma once
// A view that scrolls for keyboard and gamepad focus (see FocusNavigator): the navigator
// asks the nearest scroller above a newly focused control to show it. Controls inside a
// scroll view count as reachable even where its mask hides them.
namespace engine {
class Node;
}

namespace engine::ui {

class FocusScroller {
public:
    virtual ~FocusScroller() = default;
    // Scrolls the least distance that shows the control (a descendant of this view).
    virtual void ScrollToShow(Node& control) = 0;
    // Of two scrollers on one node the higher one answers (a list over its scroll view).
    virtual int FocusScrollPriority() const { return 0; }
};

}  // namespace engine::ui
