/*
 * Fills the engine's and the game's registries in one pass, before a run starts. Script commands
 * come from several sources: the core set, the render and fight commands, and those of the UI
 * automation and the meta part. The last two know nothing of ScriptContext, so they are wrapped
 * here to fit ScriptCommands.
 */
#include "app/runner/GameSetup.h"

#include "app/runner/FightEntry.h"
#include "app/runner/ScriptCommands.h"
#include "app/runner/WindowRun.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiSetup.h"
#include "fight/FightSetup.h"
#include "fight_ui/FightUiSetup.h"
#include "framework/audio/LmClickSound.h"
#include "framework/red_dot/LmRedDot.h"
#include "framework/save/LmSaveOnLeave.h"
#include "framework/ui/LmJoystick.h"
#include "framework/ui/LmUiSetup.h"
#include "framework/unlock/LmUnlockCtrl.h"
#include "meta/MetaSetup.h"
#include "meta/home/HubSetup.h"

void RegisterGame() {
    ScriptCommands::RegisterCore();
    RegisterRenderCommands();
    engine::PhysicsWorld::RegisterComponents();
    engine::ui::UiSetup::RegisterAll();
    LmJoystick::Register();
    LmClickSound::Register();
    LmUiSetup::Register();
    LmRedDot::Register();
    LmUnlockCtrl::Register();
    LmSaveOnLeave::Install();
    FightSetup::Register();
    FightUiSetup::Register();
    HubSetup::Register();
    RegisterFightCommand();
    engine::ui::UiDrawer::Install();
    engine::ui::UiAutomation::RegisterDumps();
    // The wrapper holds its own copy of Run, so the command does not depend on the loop variable,
    // and it drops the context.
    for (const engine::ui::UiCommand& c : engine::ui::UiAutomation::Commands())
        ScriptCommands::Register(c.Name, [run = c.Run](const nlohmann::json& line, ScriptContext&) { return run(line); });
    // MetaSetup receives a callback to register through; each name and function it passes on
    // becomes a script command.
    MetaSetup::Register([](const std::string& name, MetaSetup::CommandRun run) { ScriptCommands::Register(name, [run](const nlohmann::json& line, ScriptContext&) { return run(line); }); });
}
