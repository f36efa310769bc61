#pragma once
// The popups that hold a running fight at time scale 0 while they are open: the level-up
// cards, the bounty, the three found-object popups, and the pause popup. Two of them can
// be open at once (a gem and a map object reached in the same frame, a level-up that
// opens while the pause popup is on its way); the one that closes first leaves the pause
// to the other, so the fight resumes only when the last one closes. The pause popup
// closes itself when the fight ends (leaving the fight is one of its buttons).
#include <string>
#include <vector>

class FightPopups {
public:
    FightPopups() = delete;

    static constexpr const char* PausePrefab = "Assets/Prefabs/FightUi/PopupPause.prefab";
    // The tank's invulnerability, in seconds, as the last of them closes.
    static constexpr float ClosingInvulnerability = 0.5f;
    // Their template addresses, the pause popup's aside.
    static const std::vector<std::string>& Prefabs();
    // Whether one of them (the pause popup too) other than `except` (an address, may be
    // empty) is open or loading.
    static bool AnyOpenBesides(const std::string& except);
    // Closes every one of them but the pause popup at once (the fight has ended).
    static void CloseAll();

    // As one of them (not the pause popup) starts on screen: the fight held at time scale
    // 0, its music paused.
    static void HoldFight();
    // As that one, opened from `closing`, closes: unless the fight has ended (the end keeps
    // its own pause) or another of them is open or loading (it resumes the fight itself),
    // the tank is briefly invulnerable, time runs again and the music comes back. Whether
    // it resumed the fight.
    static bool ResumeFight(const std::string& closing);
};
