#pragma once
// When the fight may be paused from outside the HUD's button, and the desktop ways to do
// it: the pause keys (Escape, P, the gamepad's start) open the pause popup and close it
// again; losing the window's attention (focus, minimising, the background) opens it when
// AutoPause is on (saved under "AutoPause", on unless the player turned it off).
//
// The pause opens only over a running fight with nothing else on top: not during the
// level-up, bounty or results popup (or any other popup, open or loading), the revive or
// the end close-up, and only once the fight's HUD is up. Otherwise the press is taken and
// changes nothing.
#include "framework/events/LmSingleton.h"

class FightPauseMgr : public LmSingleton<FightPauseMgr> {
public:
    static constexpr const char* AutoPauseKey = "AutoPause";

    // Kept by OptionsMgr with the other options.
    bool AutoPause();
    void SetAutoPause(bool on);

    // Not over, and no revive or end close-up plays.
    static bool FightRunning();
    // FightRunning, its HUD is up, and no popup is open or loading.
    static bool CanOpen();
    // Opens the pause popup when CanOpen; whether it asked for it.
    static bool Open();
    // The pause keys: resume when the pause popup is open, else Open.
    static void Toggle();
    // Once per frame while the HUD is up: the engine's pause press and attention loss.
    void PollInput();

private:
    friend class LmSingleton<FightPauseMgr>;
    FightPauseMgr() = default;
};
