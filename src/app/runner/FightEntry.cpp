/*
 * Starts a fight directly for the command line and for scripts, and answers scripts about its
 * progress. EnterDevFight checks its arguments, clears the way and spawns EnterTracked, which
 * returns to FinishEntry whether the fight starts or fails. The shared Entry links the two: it
 * says whether an entry is under way, which one is the latest, and whether invincibility waits for
 * the tank. RegisterFightCommand puts the script commands on top.
 */
#include "app/runner/FightEntry.h"

#include <cmath>
#include <cstdint>
#include <charconv>
#include <exception>
#include <utility>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/bot/FightBot.h"
#include "app/bot/FightLog.h"
#include "app/runner/RootCanvas.h"
#include "app/runner/ScriptCommands.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Time.h"
#include "engine/task/Task.h"
#include "fight/FightMgr.h"
#include "fight/FightRoot.h"
#include "fight/TankCtrl.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/ui/LmCanvas.h"
#include "framework/ui/LmUiMgr.h"
#include "meta/PowerUpMgr.h"
#include "meta/load/BootSteps.h"
#include "tables/PowerUp.h"
#include "tables/LmCfgUtils.h"

namespace {

// The development fight being entered: scripts speak to its tank once it stands.
struct Entry {
    int Serial = 0;       // raised by every EnterDevFight; a superseded entry reports nothing
    bool Entering = false;
    bool InvinciblePending = false;  // "invincible" given before the tank stood
};

// Created on first use and never destroyed. The test reset assigns a fresh Entry in place, so the
// registered pointer stays valid.
Entry& CurrentEntry() {
    static Entry* entry = [] {
        auto* e = new Entry;
        engine::TestReset::Register([e] { *e = Entry{}; });
        return e;
    }();
    return *entry;
}

// Frames an entry may take before it counts as failed (it takes two).
constexpr int EntryFrameBound = 600;

void FinishEntry(int serial) {
    Entry& entry = CurrentEntry();
    // If entry 1 ends after entry 2 was started, the serials differ and the flags, which now
    // belong to entry 2, are left alone.
    if (entry.Serial != serial) return;
    entry.Entering = false;
    // The exchange clears the wish even when no tank stands, so a failed entry does not pass it on
    // to a later one.
    if (std::exchange(entry.InvinciblePending, false) && FightMgr::Instance().TankCtrl) MakeTankInvincible(true);
}

// EnterFight, and the moment it ends (the tank stands, or the entry failed).
engine::Task<void> EnterTracked(const cfgs::Tank* tank, int level, int serial) {
    try {
        co_await FightMgr::EnterFight(tank, level);
    } catch (...) {
        // Without this a failed entry would keep DevFightEntering() true, and waiting callers
        // would run on to their limits.
        FinishEntry(serial);
        throw;  // still the task's error, logged as such
    }
    FinishEntry(serial);
}

}  // namespace

int StartFightEntry(const Options& options, std::ostream& err) {
    if (!options.FightTank || !options.FightLevel) return 0;
    if (auto error = EnterDevFight(*options.FightTank, *options.FightLevel)) {
        err << "tankgame: --fight: " << *error << "\n";
        return 2;
    }
    return 0;
}

namespace {

// Every level up to the asked one is bought at its price, which a purchase raises.
std::optional<std::string> BuyPowerUps(const std::map<int, int>& powerUps, bool apply) {
    const cfgs::Tables& tables = cfgs::LmCfgUtils::Tables();
    // Called twice by EnterDevFight: first with apply false, to check the whole map, then with
    // apply true. A bad row is thus refused before any purchase is made.
    for (const auto& [id, lv] : powerUps) {
        const cfgs::PowerUp* row = tables.TbPowerUp.Find(id);
        if (!row) return "there is no power-up " + std::to_string(id);
        if (lv < 0 || lv > row->MaxLv)
            return "power-up " + std::to_string(id) + " goes from 0 to " + std::to_string(row->MaxLv);
        if (!apply) continue;
        // Levels are bought one at a time, with the price worked out again from the current level.
        // From level 1 to an asked 3 that makes two purchases; at 3 or above, none. The loop ends
        // because each PowerUp raises the level.
        PowerUpMgr& mgr = PowerUpMgr::Instance();
        while (mgr.GetCurLv(id) < lv) mgr.PowerUp(*row, mgr.CalcPrice(*row, mgr.GetCurLv(id)));
    }
    return std::nullopt;
}

}  // namespace

// The order matters: all refusals come before the managers are set up, the old fight is left and
// the entry state changes. A refused call therefore neither exits a running fight nor replaces an
// entry under way.
std::optional<std::string> EnterDevFight(int tankId, int level, const std::map<int, int>& powerUps) {
    // What the boot page does, all at once; only its pages are skipped.
    BootSteps::StartSdks();
    BootSteps::StartServices();
    try {
        if (!cfgs::LmCfgUtils::IsLoaded())
            cfgs::LmCfgUtils::LoadFromFolder(engine::AssetCatalog::Root() + "/cfg");
    } catch (const std::exception& e) {
        return std::string("the tables did not load: ") + e.what();
    }
    const cfgs::Tables& tables = cfgs::LmCfgUtils::Tables();
    const cfgs::Tank* tank = tables.TbTank.Find(tankId);
    if (!tank) return "there is no tank " + std::to_string(tankId);
    // A level needs its own row and also a wave row under (level, 1).
    if (!tables.TbLevel.Find(level) || !tables.TbWave.Get(level, 1)) return "there is no level " + std::to_string(level);
    if (auto error = BuyPowerUps(powerUps, false)) return error;
    BootSteps::InitManagers();
    // The result is ignored because the same map passed the check above.
    BuyPowerUps(powerUps, true);
    if (LmCanvas* canvas = RootCanvas::Get()) {
        // A canvas that has not started yet opens no boot page over the fight.
        canvas->BootPage.clear();
    } else {
        RootCanvas::Open(false);
    }
    FightMgr& fight = FightMgr::Instance();
    // Either one is enough, since an entry still under way can have its root without a tank yet.
    // The time scale is global, so a value left by the old fight would otherwise carry over into
    // the new one.
    if (fight.TankCtrl || fight.FightRoot) {
        fight.ExitFight();
        engine::Time::SetTimeScale(1);
    }
    // As the tank page's start does: every screen goes (the hub's, the results').
    LmUiMgr::Instance().RemoveAllUI();
    LmAudioMgr::Instance().StopBgm();
    Entry& entry = CurrentEntry();
    // Set before the spawn, so that however soon the task ends, FinishEntry has the last word on
    // the flag. Raising the serial makes an older entry's ending count for nothing.
    entry.Entering = true;
    entry.InvinciblePending = false;
    engine::Spawn(EnterTracked(tank, level, ++entry.Serial));
    return std::nullopt;
}

bool DevFightEntering() { return CurrentEntry().Entering; }

int AwaitFightEntry(ScriptContext& ctx, std::ostream& err) {
    for (int frames = 0; DevFightEntering() && !ctx.LimitReached(); ++frames) {
        // Giving up leaves DevFightEntering() true, which the check after the loop reports as a
        // failure. An entry that ended without a tank is caught there too.
        if (frames == EntryFrameBound) break;
        ctx.RunFrames(1);
    }
    // A run whose limit ends it first ends as asked.
    if (ctx.LimitReached() && DevFightEntering()) return 0;
    if (DevFightEntering() || !FightMgr::Instance().TankCtrl) {
        err << "tankgame: --fight: the fight did not start\n";
        return 2;
    }
    return 0;
}

std::optional<std::string> MakeTankInvincible(bool on) {
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    // With no tank yet the wish is stored for FinishEntry to apply. The last call wins, so an
    // "off" during the entry cancels an earlier "on".
    if (!tank && DevFightEntering()) {
        CurrentEntry().InvinciblePending = on;
        return std::nullopt;
    }
    if (!tank || !tank->Data) return std::string("there is no tank in a fight");
    // Switching on is refused for a downed tank; switching off still goes through.
    if (on && tank->Data->CurHp < 0) return std::string("the tank is down");
    tank->SetInvincible(on);
    return std::nullopt;
}

namespace {

// {"ID": LV, ...} with whole numbers for both.
std::optional<std::string> ReadPowerUps(const nlohmann::json& value, std::map<int, int>& out) {
    const std::string shape = "\"powerUps\" maps power-up ids to levels, as {\"4\": 3}";
    if (!value.is_object()) return shape;
    for (const auto& [key, lv] : value.items()) {
        // Read as long long so that the range check comes before the narrowing to int. The whole
        // key must be a number: "4" passes, while "4x" stops early and an empty key is an error.
        // Level 0 is accepted, id 0 is not.
        long long id = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
        std::optional<long long> level = engine::JsonRead::Integer(lv, 0, INT32_MAX);
        if (error != std::errc{} || end != key.data() + key.size() || id < 1 || id > INT32_MAX || !level) return shape;
        out[static_cast<int>(id)] = static_cast<int>(*level);
    }
    return std::nullopt;
}

// Won, lost or left; a fight still entering is not over, nor is one never entered.
bool FightOver() {
    const FightMgr& fight = FightMgr::Instance();
    // The entering check is needed because the tank is also missing while a fight loads.
    return !DevFightEntering() && (fight.GameOver || !fight.TankCtrl);
}

}  // namespace

void RegisterFightCommand() {
    ScriptCommands::Register("fight", [](const nlohmann::json& line, ScriptContext&) -> std::optional<std::string> {
        auto id = [&line](const char* key) {
            return line.contains(key) ? engine::JsonRead::Integer(line[key], 1, INT32_MAX) : std::nullopt;
        };
        std::optional<long long> tank = id("tank"), level = id("level");
        if (!tank || !level)
            return "fight needs integer \"tank\" and \"level\" from 1 to " + std::to_string(INT32_MAX);
        std::map<int, int> powerUps;
        if (line.contains("powerUps")) {
            if (auto error = ReadPowerUps(line["powerUps"], powerUps)) return error;
        }
        return EnterDevFight(static_cast<int>(*tank), static_cast<int>(*level), powerUps);
    });
    ScriptCommands::Register("wait_fight_end", [](const nlohmann::json& line, ScriptContext& ctx) -> std::optional<std::string> {
        std::optional<float> seconds =
            line.contains("seconds") ? engine::JsonRead::Float(line["seconds"], 0, 1e7f) : std::nullopt;
        if (!seconds) return std::string("wait_fight_end needs \"seconds\" from 0 to 1e7");
        // Rounded up, so part of a frame counts as a whole one: with frames of 0.02 s, 0.05 s is
        // 2.5 frames and 3 are run. The small subtraction keeps a quotient barely above a whole
        // number from adding a frame. 0 seconds gives no frames.
        const long long frames = static_cast<long long>(std::ceil(*seconds / ctx.FrameTime() - 1e-6));
        // Frames run singly so that the limit and the fight's end are noticed between them. With
        // no tank and no entry under way FightOver() already holds, and no frame runs.
        for (long long i = 0; i < frames && !ctx.LimitReached() && !FightOver(); ++i) ctx.RunFrames(1);
        return std::nullopt;
    });
    FightLog::RegisterDump();
    ScriptCommands::Register("bot", [](const nlohmann::json& line, ScriptContext&) -> std::optional<std::string> {
        // Types are checked first because the json library's get and value throw on a mismatch,
        // whereas a returned string is reported as the command's error.
        if (!line.contains("on") || !line["on"].is_boolean()) return std::string("bot needs \"on\": true or false");
        if (line.contains("steer") && !line["steer"].is_boolean()) return std::string("bot's \"steer\" is true or false");
        FightBot::SetOn(line["on"].get<bool>(), line.value("steer", true));
        return std::nullopt;
    });
    ScriptCommands::Register("invincible", [](const nlohmann::json& line, ScriptContext&) -> std::optional<std::string> {
        if (line.contains("on") && !line["on"].is_boolean()) return std::string("invincible's \"on\" is true or false");
        return MakeTankInvincible(line.value("on", true));
    });
}
