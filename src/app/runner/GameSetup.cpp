#include "app/runner/GameSetup.h"

#include "app/runner/ScriptCommands.h"
#include "app/runner/WindowRun.h"

void RegisterGame() {
    ScriptCommands::RegisterCore();
    RegisterRenderCommands();
}
