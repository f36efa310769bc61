#pragma once
// The balance report: each run's fight log beside what was asked of it, and per level,
// tank and power-up set the win rate and the survival quartiles. Written as JSON, as a
// Markdown table, and as a gnuplot data file and script for the survival curves (the
// share of runs still alive over fight time, one curve per level and power-up set).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "balance/lib/BalancePlan.h"

namespace balance {

// A won fight ends at the level's end: 15 minutes.
constexpr double FightSeconds = 900;

struct RunResult {
    PlannedRun Planned;
    nlohmann::json Log;  // the "fightLog" dump, without its "dump" key
    int PowerUpCost = 0;
    std::string Error;   // set when the run did not report (the game failed, no log)
    bool Ok() const { return Error.empty(); }
    bool Won() const;
    double Seconds() const;
};

struct Quartiles {
    double Min = 0, Q1 = 0, Median = 0, Q3 = 0, Max = 0;
};

// Linear interpolation between order statistics (so 1, 2, 3, 4 gives 1.75 for Q1);
// all zero for no values.
Quartiles ComputeQuartiles(std::vector<double> values);

// Reads one run's standard output: its "fightLog" and "PowerUpMgr" dump lines.
RunResult ReadRun(const PlannedRun& planned, const std::string& output);

struct Group {
    int Level = 0, Tank = 0;
    std::string PowerUps;  // "none", "fair", "still"
    std::vector<const RunResult*> Runs;
    int Wins() const;
    double WinRate() const;
    Quartiles Survival() const;
};

class BalanceReport {
public:
    explicit BalanceReport(std::vector<RunResult> runs);

    const std::vector<RunResult>& Runs() const { return _runs; }
    // In order of level, power-up set as first met, tank.
    const std::vector<Group>& Groups() const { return _groups; }

    nlohmann::json Json() const;
    std::string Markdown() const;
    // One block per level and power-up set: "seconds aliveShare" rows, blocks two blank
    // lines apart, each headed by a comment naming it (gnuplot's index).
    std::string SurvivalData() const;
    // Draws SurvivalData from dataFile into pngFile.
    std::string GnuplotScript(const std::string& dataFile, const std::string& pngFile) const;

private:
    std::vector<std::pair<int, std::string>> _curves() const;

    std::vector<RunResult> _runs;
    std::vector<Group> _groups;
};

}  // namespace balance
