#pragma once
// Keeps the player's progress when the app may be left or stopped: on losing focus, being
// minimised or sent to the background, running short of memory or being ended, everything
// saved so far is folded into the save file itself (ISave::Checkpoint), as when the game
// quits. A phone may end a backgrounded app without another word. The fight's own pause
// on the same events is FightPauseMgr's.
class LmSaveOnLeave {
public:
    // Idempotent: the program's setup calls it once, tests may call it again.
    static void Install();
};
