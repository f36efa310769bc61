#pragma once
// The popups that hold a running fight at time scale 0 while they are open: the level-up
// cards, the bounty, and the three found-object popups. Two of them can be open at once
// (a gem and a map object reached in the same frame); the one that closes first leaves
// the pause to the other, so the fight resumes only when the last one closes.
#include <string>
#include <vector>

class FightPopups {
public:
    FightPopups() = delete;

    // Their template addresses.
    static const std::vector<std::string>& Prefabs();
    // Whether one of them other than `except` (an address, may be empty) is open or loading.
    static bool AnyOpenBesides(const std::string& except);
    // Closes every one of them at once (the fight has ended).
    static void CloseAll();
};
