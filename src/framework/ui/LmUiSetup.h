#pragma once
// Registers the UI framework with the program: the component classes LmCanvas, LmPage,
// LmPopup, LmSafeArea, LmTipsBar and the widgets (LmVirtualList, LmVirtualListItem,
// LmButtonHold, LmFruitMachine, LmFruitItem) by name (for templates), and the automation
// dump "ui" (open pages, loading keys, popup stack, block count, block layer, tips shown).
// Needs the UI toolkit registered first (engine::ui::UiSetup::RegisterAll). Idempotent.
class LmUiSetup {
public:
    static void Register();
};
