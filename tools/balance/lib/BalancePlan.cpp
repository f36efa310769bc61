/*
 * Expands a request into a flat list of fights and turns an entry of it into a script of JSON
 * commands, one per line. The same entry also gives the name that tells its files from those of
 * other runs. Number lists typed by the user become the plain vectors that the expansion loops
 * over.
 */
#include "balance/lib/BalancePlan.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace balance {

PowerUpSet FairPowerUps() {
    // Hp, armour, repair, fire power, engine, cooldown, magnet: about 4,000 gold in all.
    return {"fair", {{1, 3}, {2, 1}, {3, 2}, {4, 3}, {5, 2}, {6, 2}, {7, 2}}};
}

PowerUpSet NoPowerUps() { return {"none", {}}; }

// With 3 levels, 7 tanks, 2 power-up sets and 5 seeds this gives 210 runs, then 3 × 5 = 15 still
// runs, 225 in all.
std::vector<PlannedRun> Plan(const PlanRequest& request) {
    std::vector<PlannedRun> runs;
    for (int level : request.Levels)
        for (int tank : request.Tanks)
            for (const PowerUpSet& powerUps : request.PowerUps)
                for (int seed = 1; seed <= request.Seeds; ++seed) runs.push_back({level, tank, seed, powerUps, false});
    if (request.StillRuns)
        for (int level : request.Levels)
            for (int seed = 1; seed <= request.Seeds; ++seed) runs.push_back({level, 1, seed, NoPowerUps(), true});
    return runs;
}

std::string ScriptText(const PlannedRun& run) {
    nlohmann::json fight = {{"cmd", "fight"}, {"tank", run.Tank}, {"level", run.Level}};
    if (!run.PowerUps.Levels.empty()) {
        nlohmann::json levels = nlohmann::json::object();
        for (const auto& [id, lv] : run.PowerUps.Levels) levels[std::to_string(id)] = lv;
        fight["powerUps"] = levels;
    }
    nlohmann::json bot = {{"cmd", "bot"}, {"on", true}};
    if (run.Still) bot["steer"] = false;
    std::ostringstream out;
    out << fight.dump() << "\n"
        << R"({"cmd":"wait","frames":2})" << "\n"
        << bot.dump() << "\n"
        << nlohmann::json{{"cmd", "wait_fight_end"}, {"seconds", MaxSeconds}}.dump() << "\n"
        << R"({"cmd":"dump","what":"fightLog"})" << "\n"
        << R"({"cmd":"dump","what":"PowerUpMgr"})" << "\n";
    return out.str();
}

// A still run carries the set named "none", so without its own suffix it would share the name
// l1-t1-s2-none with the steered run of tank 1.
std::string RunName(const PlannedRun& run) {
    return "l" + std::to_string(run.Level) + "-t" + std::to_string(run.Tank) + "-s" + std::to_string(run.Seed) + "-" +
           (run.Still ? std::string("still") : run.PowerUps.Name);
}

namespace {

bool ReadInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text must be a number of at least 1: "3x", "0", an empty text and a number too
    // large for int are all refused.
    return error == std::errc{} && at == end && value >= 1;
}

}  // namespace

std::vector<int> ParseList(const std::string& text) {
    // The set sorts and drops repeats, so "3,1-2,2" gives 1, 2, 3.
    std::set<int> values;
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, ',')) {
        const size_t dash = part.find('-');
        int from = 0, to = 0;
        if (dash == std::string::npos) {
            if (!ReadInt(part, from)) return {};
            to = from;
        } else if (!ReadInt(part.substr(0, dash), from) || !ReadInt(part.substr(dash + 1), to) || to < from ||
                   to - from > 1000) {
            return {};
        }
        for (int v = from; v <= to; ++v) values.insert(v);
    }
    // getline yields no empty last part after a trailing comma, so "1,2," has to be caught here.
    if (text.empty() || text.back() == ',') return {};
    return {values.begin(), values.end()};
}

}  // namespace balance
