#include "app/runner/GameSetup.h"

#include "app/runner/ScriptCommands.h"

void RegisterGame() { ScriptCommands::RegisterCore(); }
