#pragma once
// Registers the screens over a fight for templates: PageFight and BagItem, PopupLvUp and LvUpItem. The program
// calls it once at start, after the UI toolkit's and the framework's registrations.
class FightUiSetup {
public:
    FightUiSetup() = delete;
    static void Register();
};
