#pragma once
// The record of finished fights: the last MaxRuns runs, newest last, and the best (longest)
// survival time of every level ever played, kept as one entry of the save store ("RunHistory")
// beside the other keys. Every Append is saved before it returns.
//
// A stored history that cannot be read (not JSON, nested too deep, a field of the wrong type
// or out of range) is kept aside under "RunHistoryDamaged" for a maintainer to look at, and
// a new, empty history starts; that costs one warning, once.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/events/LmSingleton.h"

// How a run ended.
enum class RunResult { Win, Fail, Exit };

// A weapon or an accessory at the end of a run (accessories deal no damage of their own).
struct RunGear {
    int32_t Id = 0;
    int32_t Lv = 0;
    int64_t Dmg = 0;
    bool operator==(const RunGear&) const = default;
};

struct RunRecord {
    std::string Date;  // local "yyyyMMdd"
    int32_t Level = 0;
    int32_t Tank = 0;
    RunResult Result = RunResult::Fail;
    int32_t Seconds = 0;  // survival time
    int32_t Lv = 0;       // the level the tank reached
    int32_t Kills = 0;
    int32_t Gold = 0;
    std::vector<RunGear> Weapons;
    std::vector<RunGear> Items;
    bool operator==(const RunRecord&) const = default;
};

class RunHistory : public LmSingleton<RunHistory> {
public:
    static constexpr const char* Key = "RunHistory";
    static constexpr const char* DamagedKey = "RunHistoryDamaged";
    static constexpr size_t MaxRuns = 50;
    // More weapons or accessories than a tank can carry mark a damaged record.
    static constexpr size_t MaxGear = 32;

    // Reads the stored history again (the instance reads it when first used).
    void Load();
    // Adds the run (dropping the oldest past MaxRuns), updates its level's best time, saves.
    void Append(const RunRecord& run);
    // Oldest first.
    const std::deque<RunRecord>& Runs() const { return _runs; }
    // Level id -> the longest survival time, in seconds, of any run on it.
    const std::map<int32_t, int32_t>& BestSeconds() const { return _best; }

    static const char* ResultName(RunResult result);
    static std::optional<RunResult> ResultFromName(const std::string& name);

    // The stored form, and its strict reading (nullopt with the reason for anything else).
    static nlohmann::json Encode(const std::deque<RunRecord>& runs, const std::map<int32_t, int32_t>& best);
    static std::optional<std::string> Decode(const std::string& text, std::deque<RunRecord>& runs,
                                             std::map<int32_t, int32_t>& best);

    // The "history" automation dump: every run (newest first) and the best times.
    nlohmann::json Dump() const;

private:
    friend class LmSingleton<RunHistory>;
    RunHistory();

    std::deque<RunRecord> _runs;
    std::map<int32_t, int32_t> _best;
};
