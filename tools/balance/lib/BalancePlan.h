#pragma once
// Which fights a balance report plays, and the automation script of each: every level
// and tank of the request, each with several seeds, with no power-ups and with a fair
// set bought, the bot driving (or, for a "still" run, only picking cards while the tank
// stands where it started).
#include <map>
#include <string>
#include <vector>

namespace balance {

struct PowerUpSet {
    std::string Name;            // "none", "fair"
    std::map<int, int> Levels;   // power-up row -> level bought
};

struct PlannedRun {
    int Level = 1;
    int Tank = 1;
    int Seed = 1;
    PowerUpSet PowerUps;
    bool Still = false;  // the bot picks cards but never steers
};

struct PlanRequest {
    std::vector<int> Levels{1, 2, 3};
    std::vector<int> Tanks{1, 2, 3, 4, 5, 6, 7};
    int Seeds = 5;
    std::vector<PowerUpSet> PowerUps;
    // Also a still tank 1 without power-ups on every level, for each seed.
    bool StillRuns = true;
};

// The power-up set a player has bought after a few fights: some of every cheap row.
PowerUpSet FairPowerUps();
PowerUpSet NoPowerUps();

// Every run of the request, still runs last; seeds count from 1.
std::vector<PlannedRun> Plan(const PlanRequest& request);

// The script of one run: enter the fight, the bot on, frames until the fight is over (or
// MaxSeconds of frames), then the fight log and the power-ups' cost.
std::string ScriptText(const PlannedRun& run);
// A short stable name, as "l1-t3-s2-fair" or "l1-t1-s2-still".
std::string RunName(const PlannedRun& run);

// Frames of a 15-minute fight plus its pauses for cards and bounties fit well within this.
constexpr double MaxSeconds = 1500;

// "1,2,3" or "1-7" or "1-3,5": ascending, without repeats; empty when malformed.
std::vector<int> ParseList(const std::string& text);

}  // namespace balance
