#pragma once
// The start-up work that the boot page runs step by step and the automation entry into a
// fight (--fight, the script command "fight") runs all at once, so that both start the
// game the same way:
//   StartSdks      the ad manager (its counters and the ad SDK), then the platform login,
//                  whose successful start begins a login;
//   StartServices  audio, then localisation (the language is chosen on the first start);
//   (the tables)   loaded by the caller: asynchronously by the boot page, at once by the
//                  fight entry;
//   InitManagers   BagMgr, TankMgr, PowerUpMgr, AchMgr, in this order, from the store.
// Each step runs once per run: a second login (after a user switch) must not reload the
// player's progress over the managers' live state, nor create a second music player.
// A test reset forgets them.
class BootSteps {
public:
    BootSteps() = delete;

    static void StartSdks();
    static void StartServices();
    // Needs the tables.
    static void InitManagers();

    static bool SdksStarted();
    static bool ServicesStarted();
    static bool ManagersReady();
};
