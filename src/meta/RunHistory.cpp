/*
 * Keeps finished runs and best times in memory and stores them together as one JSON text. The
 * constructor loads that text; Append changes both containers and rewrites it whole. Reading is
 * all or nothing: the small readers throw Malformed at the first bad field, Decode turns that into
 * a reason, and Load then sets the text aside and starts empty. Encode and Decode must agree on
 * names and limits, or a history just written would be rejected at the next start.
 */
#include "meta/RunHistory.h"

#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "framework/save/LmSaveMgr.h"
#include "framework/save/SaveJsonCodec.h"

namespace {

// Fifty runs with full loadouts take a few tens of kilobytes; far more is not a history.
constexpr size_t MaxText = 1 << 20;

// Not derived from std::exception, so Decode needs a separate catch clause for it.
struct Malformed {
    std::string Why;
};

// The result refers into object and is valid only as long as object lives. A missing name throws,
// so callers need no null check.
const nlohmann::json& Member(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) throw Malformed{std::string("no \"") + name + "\""};
    return *it;
}

template <class Int>
Int ReadInt(const nlohmann::json& object, const char* name, Int lowest = 0) {
    const nlohmann::json& value = Member(object, name);
    // The parser stores non-negative whole numbers as unsigned, so ordinary values take this
    // branch, and comparing as uint64_t keeps huge ones from wrapping. Negative numbers go to the
    // second branch and fail against a lowest of 0. For int32_t, 2147483647 passes and 2147483648
    // throws; 3.0 is a float, matches neither branch and throws too.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<Int>::max())) return value.get<Int>();
    } else if (value.is_number_integer()) {
        const int64_t n = value.get<int64_t>();
        if (n >= static_cast<int64_t>(lowest) && n <= static_cast<int64_t>(std::numeric_limits<Int>::max()))
            return static_cast<Int>(n);
    }
    throw Malformed{std::string("\"") + name + "\" is not a whole number in range"};
}

std::vector<RunGear> ReadGear(const nlohmann::json& record, const char* name) {
    const nlohmann::json& list = Member(record, name);
    // The length is checked before an entry is read, so an oversized list is refused without
    // building it.
    if (!list.is_array() || list.size() > RunHistory::MaxGear) throw Malformed{std::string("\"") + name + "\" is not a list"};
    std::vector<RunGear> gear;
    for (const nlohmann::json& entry : list) {
        if (!entry.is_object()) throw Malformed{std::string("an entry of \"") + name + "\" is not an object"};
        gear.push_back({ReadInt<int32_t>(entry, "id"), ReadInt<int32_t>(entry, "lv"), ReadInt<int64_t>(entry, "dmg")});
    }
    return gear;
}

RunRecord ReadRecord(const nlohmann::json& j) {
    if (!j.is_object()) throw Malformed{"a run is not an object"};
    RunRecord run;
    const nlohmann::json& date = Member(j, "date");
    // Only the type and a length of up to 16 bytes are checked; the content is taken as it is.
    if (!date.is_string() || date.get_ref<const std::string&>().size() > 16) throw Malformed{"\"date\" is not a date"};
    run.Date = date.get<std::string>();
    run.Level = ReadInt<int32_t>(j, "level");
    run.Tank = ReadInt<int32_t>(j, "tank");
    const nlohmann::json& result = Member(j, "result");
    // The type is tested first because get<std::string> throws on other types, and its message
    // would replace the one below.
    std::optional<RunResult> parsed = result.is_string() ? RunHistory::ResultFromName(result.get<std::string>()) : std::nullopt;
    if (!parsed) throw Malformed{"\"result\" is not win, fail or exit"};
    run.Result = *parsed;
    run.Seconds = ReadInt<int32_t>(j, "seconds");
    run.Lv = ReadInt<int32_t>(j, "lv");
    run.Kills = ReadInt<int32_t>(j, "kills");
    run.Gold = ReadInt<int32_t>(j, "gold");
    run.Weapons = ReadGear(j, "weapons");
    run.Items = ReadGear(j, "items");
    return run;
}

nlohmann::json WriteGear(const std::vector<RunGear>& gear) {
    // Starts as an explicit array so that no gear is written as [] and not as null, which ReadGear
    // refuses.
    nlohmann::json out = nlohmann::json::array();
    for (const RunGear& g : gear) out.push_back({{"id", g.Id}, {"lv", g.Lv}, {"dmg", g.Dmg}});
    return out;
}

}  // namespace

RunHistory::RunHistory() { Load(); }

void RunHistory::Load() {
    _runs.clear();
    _best.clear();
    ISave& save = LmSaveMgr::Instance();
    const std::string text = save.LoadString(Key, "");
    if (text.empty()) return;
    std::optional<std::string> problem = Decode(text, _runs, _best);
    if (!problem) return;
    _runs.clear();
    _best.clear();
    // The copy is written before the main entry is emptied, so the text is under at least one key
    // throughout. The emptied entry makes the next Load return early, without a second warning. A
    // later damaged text replaces this copy.
    save.SaveString(DamagedKey, text);
    save.SaveString(Key, "");
    engine::Log::Warning("RunHistory: the stored history cannot be read (" + *problem +
                         "); it is kept as \"" + DamagedKey + "\" and a new one starts");
}

const char* RunHistory::ResultName(RunResult result) {
    switch (result) {
        case RunResult::Win: return "win";
        case RunResult::Exit: return "exit";
        case RunResult::Fail: break;
    }
    return "fail";
}

std::optional<RunResult> RunHistory::ResultFromName(const std::string& name) {
    // Compares against ResultName, so the spelling lives in one place; the match is exact, and
    // "Win" gives nullopt.
    for (RunResult r : {RunResult::Win, RunResult::Fail, RunResult::Exit})
        if (name == ResultName(r)) return r;
    return std::nullopt;
}

void RunHistory::Append(const RunRecord& run) {
    _runs.push_back(run);
    while (_runs.size() > MaxRuns) _runs.pop_front();
    // emplace leaves an existing entry alone and returns it. With 300 stored, a run of 250 changes
    // nothing and one of 320 replaces it. Best times outlive the runs dropped above.
    auto [best, added] = _best.emplace(run.Level, run.Seconds);
    if (!added && run.Seconds > best->second) best->second = run.Seconds;
    // Invalid UTF-8 in a text is replaced rather than thrown: a save must not fail.
    LmSaveMgr::Instance().SaveString(Key, Encode(_runs, _best).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

nlohmann::json RunHistory::Encode(const std::deque<RunRecord>& runs, const std::map<int32_t, int32_t>& best) {
    nlohmann::json list = nlohmann::json::array();
    for (const RunRecord& r : runs)
        list.push_back({{"date", r.Date},       {"level", r.Level},          {"tank", r.Tank},
                        {"result", ResultName(r.Result)}, {"seconds", r.Seconds}, {"lv", r.Lv},
                        {"kills", r.Kills},     {"gold", r.Gold},            {"weapons", WriteGear(r.Weapons)},
                        {"items", WriteGear(r.Items)}});
    // An explicit object, since an empty map must be written as {} for Decode to accept it. JSON
    // keys are text, so level 3 becomes "3".
    nlohmann::json bestOut = nlohmann::json::object();
    for (const auto& [level, seconds] : best) bestOut[std::to_string(level)] = seconds;
    return {{"runs", std::move(list)}, {"best", std::move(bestOut)}};
}

std::optional<std::string> RunHistory::Decode(const std::string& text, std::deque<RunRecord>& runs,
                                              std::map<int32_t, int32_t>& best) {
    // Both limits are checked on the raw text, before the parser builds anything from it.
    if (text.size() > MaxText) return "longer than " + std::to_string(MaxText) + " bytes";
    if (SaveJsonBounds::NestingDepth(text) > SaveJsonBounds::MaxDepth) return std::string("nested too deep");
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        if (!j.is_object()) return std::string("not an object");
        const nlohmann::json& list = Member(j, "runs");
        if (!list.is_array() || list.size() > MaxRuns) return std::string("\"runs\" is not a list of at most 50");
        // Everything is read into locals and moved out only at the end, so a failure leaves the
        // caller's containers untouched.
        std::deque<RunRecord> readRuns;
        for (const nlohmann::json& record : list) readRuns.push_back(ReadRecord(record));
        const nlohmann::json& bestIn = Member(j, "best");
        if (!bestIn.is_object()) return std::string("\"best\" is not an object");
        std::map<int32_t, int32_t> readBest;
        for (auto entry = bestIn.begin(); entry != bestIn.end(); ++entry) {
            const std::string& name = entry.key();
            const nlohmann::json& seconds = entry.value();
            int32_t level = 0;
            // The whole key must be a number: "3a" stops before the end, and an empty or too large
            // key sets error. A time beyond the int64_t range turns negative when converted and
            // fails the test for less than 0.
            auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), level);
            if (error != std::errc() || end != name.data() + name.size() || !seconds.is_number_integer() ||
                seconds.get<int64_t>() < 0 || seconds.get<int64_t>() > std::numeric_limits<int32_t>::max())
                return "best time of \"" + SaveJsonBounds::Cut(name, 20) + "\" is not a level and a time";
            readBest[level] = seconds.get<int32_t>();
        }
        // The best of every level includes the runs still listed.
        for (const RunRecord& r : readRuns) {
            // If the stored best for a level is 200 and a listed run lasted 260, the result is
            // 260; a level without an entry takes the run's time.
            auto [it, added] = readBest.emplace(r.Level, r.Seconds);
            if (!added && r.Seconds > it->second) it->second = r.Seconds;
        }
        runs = std::move(readRuns);
        best = std::move(readBest);
        return std::nullopt;
    } catch (const Malformed& m) {
        return m.Why;
    } catch (const std::exception& e) {
        // Parser errors land here, cut short because the reason goes into a log line.
        return SaveJsonBounds::Cut(e.what(), 120);
    }
}

nlohmann::json RunHistory::Dump() const {
    const nlohmann::json stored = Encode(_runs, _best);
    nlohmann::json newestFirst = nlohmann::json::array();
    // The test happens before the decrement, so three runs give 2, 1, 0 and an empty list gives no
    // step, although size_t cannot go below zero.
    for (size_t i = stored["runs"].size(); i-- > 0;) newestFirst.push_back(stored["runs"][i]);
    return {{"runs", std::move(newestFirst)}, {"best", stored["best"]}};
}
