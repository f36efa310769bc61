#pragma once
// The automation entry into a fight (--fight TANK LEVEL, the script command "fight"), as
// the tank page enters one: it runs the boot's initialisation at once (the SDKs, audio and
// texts, the tables, the managers between fights; see meta/load/BootSteps.h), skipping only
// its pages, makes the root canvas without its boot page unless there is one, removes
// every screen and starts the fight without waiting.
#include <iosfwd>
#include <map>
#include <optional>
#include <string>

#include "app/runner/Options.h"
#include "app/runner/ScriptCommands.h"

// Nothing when options name no fight. Returns 0, or 2 (the reason to err) when the tables
// do not load or name no such tank or level.
int StartFightEntry(const Options& options, std::ostream& err);

// The same from anywhere (the script command {"cmd":"fight","tank":T,"level":L}): the
// reason when the fight cannot start, nothing when it started entering. A second call
// while a fight is on leaves that fight first. The entry takes two frames (the scene
// root, then the tank, load in a frame each); until it ends DevFightEntering() holds.
//
// powerUps (power-up row -> level, {"cmd":"fight",...,"powerUps":{"4":3}}) are bought for
// the fight before it starts, as the power-up page would, up to those levels (at their
// prices, the gold granted): balance runs compare fights with and without them. A row the
// tables lack, or a level past its MaxLv, is refused before anything starts.
std::optional<std::string> EnterDevFight(int tank, int level, const std::map<int, int>& powerUps = {});
bool DevFightEntering();

// After --fight: runs frames until the fight has entered, so the script starts with its
// tank standing. 0, or 2 (the reason to err) when the fight did not start; a run whose
// frame limit comes first just ends.
int AwaitFightEntry(ScriptContext& ctx, std::ostream& err);

// Automation (watching a whole fight, measuring a full one): the fight's tank ignores
// every hit while on ({"cmd":"invincible"}, {"cmd":"invincible","on":false}), whatever
// its invulnerability timer says. Given while a fight is entering, it applies as soon as
// the tank stands. The reason when no tank stands in a fight and none is entering.
std::optional<std::string> MakeTankInvincible(bool on);

// Registers the script commands "fight", "bot" ({"cmd":"bot","on":B}: the fight bot of
// app/bot/FightBot.h), "invincible", "wait_fight_end" ({"cmd":"wait_fight_end",
// "seconds":S}: frames until the fight is over or S seconds of frames have run) and the
// bot's "fightLog" dump.
void RegisterFightCommand();
