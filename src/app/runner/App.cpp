#include "app/runner/App.h"

#include "engine/Engine.h"

int RunApp(int, char**) {
    engine::Engine::Run(1);
    return 0;
}
