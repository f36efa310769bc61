#pragma once
// Registers the boot and hub screens (PageLoad, PopupPrivacy, PageHome, PageLevel,
// PopupSetting, PopupTeam, PageAch with AchItem, PageBook with BookItem and BookBtnAnim),
// through TankUiSetup and PowerUpUiSetup the tank and power-up screens, for templates,
// and their automation dumps ("ach" and "book": see PageAch, PageBook):
//   "boot": the boot page's state ("consent", "login", "tables", "home"; "none" without
//           the page), whether its login button shows, the saved consent;
//   "home": whether the home page is open, its intro ended, the block layer shows, the
//           background's opacity, the animator's state, the saved one-time reset flag.
class HubSetup {
public:
    HubSetup() = delete;
    static void Register();
};
