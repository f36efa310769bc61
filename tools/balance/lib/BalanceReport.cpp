/*
 * Turns the raw output of finished fights into results, groups them by level, power-up set and
 * tank, and renders the groups as JSON, Markdown and survival curves. Reading a run either fills
 * its log or sets its error, and the statistics check for that error before they use the log. The
 * report owns the runs, while its groups only point at them, so the run list must stay unchanged
 * once the groups are built. The curve data and the plot script share one curve order, which ties
 * each plotted line to its block of data.
 */
#include "balance/lib/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace balance {

// ---- one run

bool RunResult::Won() const { return Ok() && Log.value("result", "") == "win"; }

// The check comes first because a run without a log holds a null Log, and value() throws on
// anything but an object.
double RunResult::Seconds() const { return Ok() ? Log.value("seconds", 0.0) : 0.0; }

// Picks the dump lines out of whatever else the game printed. If a dump appears twice, the later
// one wins. Output without a usable fight log, even an empty text, still gives a result, with
// Error set.
RunResult ReadRun(const PlannedRun& planned, const std::string& output) {
    RunResult run{planned, nullptr, 0, ""};
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        // With exceptions turned off, a line that is not JSON parses to a discarded value, which
        // is no object and is skipped below.
        nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
        if (!value.is_object() || !value.contains("dump")) continue;
        if (value["dump"] == "fightLog") {
            value.erase("dump");
            run.Log = value;
        } else if (value["dump"] == "PowerUpMgr" && value.contains("cost") && value["cost"].is_number()) {
            run.PowerUpCost = value["cost"].get<int>();
        }
    }
    if (!run.Log.is_object() || !run.Log.value("exists", false)) run.Error = "no fight log";
    return run;
}

// ---- statistics

Quartiles ComputeQuartiles(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    // The position p falls between two sorted values and is weighted by its fraction. For 10, 20,
    // 30, 40 and p = 0.75 the position is 2.25, so the result is 30 + 10 × 0.25 = 32.5.
    auto at = [&values](double p) {
        const double pos = p * static_cast<double>(values.size() - 1);
        const size_t lo = static_cast<size_t>(std::floor(pos));
        // Clamped so that the last value, or a single one, is paired with itself instead of an
        // index past the end.
        const size_t hi = std::min(lo + 1, values.size() - 1);
        return values[lo] + (values[hi] - values[lo]) * (pos - static_cast<double>(lo));
    };
    return {values.front(), at(0.25), at(0.5), at(0.75), values.back()};
}

int Group::Wins() const {
    return static_cast<int>(std::count_if(Runs.begin(), Runs.end(), [](const RunResult* r) { return r->Won(); }));
}

// Runs that failed to report stay in the divisor and count as not won, while Survival leaves them
// out. Five runs with two wins and one failure give 0.4 here, but quartiles over four values.
double Group::WinRate() const { return Runs.empty() ? 0 : static_cast<double>(Wins()) / static_cast<double>(Runs.size()); }

Quartiles Group::Survival() const {
    std::vector<double> seconds;
    for (const RunResult* r : Runs)
        if (r->Ok()) seconds.push_back(r->Seconds());
    return ComputeQuartiles(seconds);
}

namespace {

// Still runs hold the "none" set, so this label keeps them out of the group of steered runs
// without power-ups.
std::string SetName(const PlannedRun& planned) { return planned.Still ? "still" : planned.PowerUps.Name; }

std::string Clock(double seconds) {
    // Rounds before splitting into minutes and seconds, so 59.6 becomes 1:00 and not 0:60.
    const int s = static_cast<int>(std::lround(seconds));
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    return text;
}

std::string Percent(double share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + " %"; }

nlohmann::json QuartilesJson(const Quartiles& q) {
    return {{"min", q.Min}, {"q1", q.Q1}, {"median", q.Median}, {"q3", q.Q3}, {"max", q.Max}};
}

// The monster that ended most of these runs, as "name ×count".
std::string TopKiller(const Group& group) {
    std::map<std::string, int> counts;
    for (const RunResult* r : group.Runs)
        if (r->Ok() && r->Log.contains("killer") && r->Log["killer"].is_object())
            ++counts[r->Log["killer"].value("name", "?")];
    // max_element returns the first of equal counts and the map is sorted by name, so a tie goes
    // to the name that sorts first.
    auto top = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; });
    return top == counts.end() ? "-" : top->first + " ×" + std::to_string(top->second);
}

// Skips failed runs and logs where the key is absent or not a number; with no values left the
// median is 0.
double MedianOf(const Group& group, const char* key) {
    std::vector<double> values;
    for (const RunResult* r : group.Runs)
        if (r->Ok() && r->Log.contains(key) && r->Log[key].is_number()) values.push_back(r->Log[key].get<double>());
    return ComputeQuartiles(values).Median;
}

}  // namespace

// ---- the report

BalanceReport::BalanceReport(std::vector<RunResult> runs) : _runs(std::move(runs)) {
    // Sets rank by first appearance and not by name: a plan with none, fair and still runs ranks
    // them 0, 1, 2, where sorting by name would put fair first.
    std::vector<std::string> setOrder;
    for (const RunResult& r : _runs)
        if (std::find(setOrder.begin(), setOrder.end(), SetName(r.Planned)) == setOrder.end())
            setOrder.push_back(SetName(r.Planned));
    auto setRank = [&setOrder](const std::string& name) {
        return std::find(setOrder.begin(), setOrder.end(), name) - setOrder.begin();
    };
    // The map's key order, level then set rank then tank, becomes the order of the groups and so
    // of the table rows.
    std::map<std::tuple<int, long, int>, Group> byKey;
    for (const RunResult& r : _runs) {
        Group& g = byKey[{r.Planned.Level, setRank(SetName(r.Planned)), r.Planned.Tank}];
        g.Level = r.Planned.Level;
        g.Tank = r.Planned.Tank;
        g.PowerUps = SetName(r.Planned);
        // Points into _runs, not into the constructor's argument, which has already been moved
        // from.
        g.Runs.push_back(&r);
    }
    for (auto& [key, group] : byKey) _groups.push_back(std::move(group));
}

nlohmann::json BalanceReport::Json() const {
    nlohmann::json runs = nlohmann::json::array();
    for (const RunResult& r : _runs) {
        nlohmann::json entry = {{"name", RunName(r.Planned)}, {"level", r.Planned.Level}, {"tank", r.Planned.Tank},
                                {"seed", r.Planned.Seed},     {"powerUps", SetName(r.Planned)}, {"powerUpCost", r.PowerUpCost}};
        // A failed run shows its error in place of log fields. For the others, the log's own level
        // and tank are skipped so that they can't overwrite the planned ones.
        if (!r.Ok()) entry["error"] = r.Error;
        else
            for (const auto& [key, value] : r.Log.items())
                if (key != "exists" && key != "level" && key != "tank") entry[key] = value;
        runs.push_back(entry);
    }
    nlohmann::json groups = nlohmann::json::array();
    for (const Group& g : _groups)
        groups.push_back({{"level", g.Level},
                          {"tank", g.Tank},
                          {"powerUps", g.PowerUps},
                          {"runs", g.Runs.size()},
                          {"wins", g.Wins()},
                          {"winRate", g.WinRate()},
                          {"survivalSeconds", QuartilesJson(g.Survival())}});
    return {{"fightSeconds", FightSeconds}, {"runs", runs}, {"groups", groups}};
}

std::string BalanceReport::Markdown() const {
    std::ostringstream out;
    out << "| level | tank | power-ups | runs | wins | survival min · q1 · median · q3 · max | median lv | median kills | "
           "most often killed by |\n"
        << "|---|---|---|---|---|---|---|---|---|\n";
    for (const Group& g : _groups) {
        const Quartiles q = g.Survival();
        out << "| " << g.Level << " | " << g.Tank << " | " << g.PowerUps << " | " << g.Runs.size() << " | "
            << Percent(g.WinRate()) << " | " << Clock(q.Min) << " · " << Clock(q.Q1) << " · " << Clock(q.Median)
            << " · " << Clock(q.Q3) << " · " << Clock(q.Max) << " | " << MedianOf(g, "lv") << " | "
            << MedianOf(g, "kills") << " | " << TopKiller(g) << " |\n";
    }
    // The pacing marks every level is held to.
    out << "\n| level | first level-up, latest | monster ceiling first met, earliest | runs failed to report |\n"
        << "|---|---|---|---|\n";
    std::map<int, std::vector<const RunResult*>> byLevel;
    for (const RunResult& r : _runs) byLevel[r.Planned.Level].push_back(&r);
    for (const auto& [level, runs] : byLevel) {
        // -1 stands for "not seen in any run", as 0 is a valid time. max() copes with that start
        // value, but min() would keep -1, so the first ceiling time is taken as it is: 300 then
        // 240 goes -1, 300, 240 and prints 4:00.
        double latestLvUp = -1, earliestCeiling = -1;
        int failed = 0;
        for (const RunResult* r : runs) {
            if (!r->Ok()) {
                ++failed;
                continue;
            }
            if (r->Log.contains("firstLvUpSeconds") && r->Log["firstLvUpSeconds"].is_number())
                latestLvUp = std::max(latestLvUp, r->Log["firstLvUpSeconds"].get<double>());
            if (r->Log.contains("ceilingSeconds") && r->Log["ceilingSeconds"].is_number()) {
                const double s = r->Log["ceilingSeconds"].get<double>();
                earliestCeiling = earliestCeiling < 0 ? s : std::min(earliestCeiling, s);
            }
        }
        out << "| " << level << " | " << (latestLvUp < 0 ? "never" : Clock(latestLvUp)) << " | "
            << (earliestCeiling < 0 ? "never" : Clock(earliestCeiling)) << " | " << failed << " |\n";
    }
    return out.str();
}

// Groups that differ only by tank fall into one curve. SurvivalData writes its blocks in this
// order and GnuplotScript addresses them by position, so both must take the list from here.
std::vector<std::pair<int, std::string>> BalanceReport::_curves() const {
    std::vector<std::pair<int, std::string>> curves;
    for (const Group& g : _groups)
        if (std::find(curves.begin(), curves.end(), std::pair{g.Level, g.PowerUps}) == curves.end())
            curves.emplace_back(g.Level, g.PowerUps);
    return curves;
}

std::string BalanceReport::SurvivalData() const {
    std::ostringstream out;
    bool first = true;
    for (const auto& [level, set] : _curves()) {
        // A won run is entered as exactly FightSeconds, whatever its log says, which lets the
        // count below compare for equality.
        std::vector<double> ends;
        for (const RunResult& r : _runs)
            if (r.Ok() && r.Planned.Level == level && SetName(r.Planned) == set) ends.push_back(r.Won() ? FightSeconds : r.Seconds());
        std::sort(ends.begin(), ends.end());
        // The previous block already ended its line, so these two newlines make the two blank
        // lines by which gnuplot separates indexes.
        if (!first) out << "\n\n";
        first = false;
        out << "# level " << level << " " << set << "\n0 1\n";
        const double n = static_cast<double>(ends.size());
        // After the i-th end in sorted order, n - (i + 1) runs are left. Ends at 120, 300, 900 and
        // 900 seconds give the rows "2 0.75" and "5 0.5", and the closing row is "15 0.5".
        for (size_t i = 0; i < ends.size(); ++i)
            if (ends[i] < FightSeconds) out << ends[i] / 60 << " " << (n - static_cast<double>(i + 1)) / n << "\n";
        const double alive = static_cast<double>(std::count(ends.begin(), ends.end(), FightSeconds));
        // Carries the curve to the end of the fight; a block whose runs all failed has n = 0 and
        // must not divide by it.
        out << FightSeconds / 60 << " " << (n > 0 ? alive / n : 0) << "\n";
    }
    return out.str();
}

std::string BalanceReport::GnuplotScript(const std::string& dataFile, const std::string& pngFile) const {
    std::ostringstream out;
    out << "set terminal pngcairo size 1200,700 font 'Sans,12'\n"
        << "set output '" << pngFile << "'\n"
        << "set title 'Share of bot runs still alive over fight time'\n"
        << "set xlabel 'fight time (minutes)'\nset ylabel 'runs alive'\n"
        << "set xrange [0:" << FightSeconds / 60 << "]\nset yrange [0:1.05]\nset xtics 1\nset grid\n"
        << "set key outside right top\n";
    const auto curves = _curves();
    out << "plot ";
    for (size_t i = 0; i < curves.size(); ++i) {
        const auto& [level, set] = curves[i];
        // One colour per level, one dash per power-up set.
        const int dash = set == "none" ? 1 : set == "fair" ? 2 : 3;
        // Every curve after the first is preceded by a comma and a backslash at the line end,
        // which continues the plot command. Steps hold the share level until the next run ends.
        out << (i ? ", \\\n     " : "") << "'" << dataFile << "' index " << i << " using 1:2 with steps lw 2 lc "
            << level << " dt " << dash << " title 'level " << level << ", " << set << "'";
    }
    out << "\n";
    return out.str();
}

}  // namespace balance
