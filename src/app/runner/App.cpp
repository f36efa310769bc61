/*
 * Takes the program from command line to exit code: parse, open the save directory, register the
 * game's names, run with or without a window, then tear down. A bad command line ends with code 2
 * and the usage on the error stream, while help prints it to the output and ends with 0.
 */
#include "app/runner/App.h"

#include <iostream>

#include "app/runner/GameSetup.h"
#include "app/runner/HeadlessRun.h"
#include "app/runner/Options.h"
#include "engine/platform/SettingsStore.h"
#include "app/runner/WindowRun.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"

int RunApp(int argc, char** argv) {
    ParseResult parsed = ParseOptions(argc, argv);
    if (!parsed.Value) {
        std::cerr << "tankgame: " << parsed.Error << "\n" << UsageText();
        return 2;
    }
    const Options& options = *parsed.Value;
    if (options.Help) {
        std::cout << UsageText();
        return 0;
    }
    // Before anything reads saved data.
    if (!options.SaveDir.empty()) engine::SettingsStore::Open(options.SaveDir);
    RegisterGame();
    // The code is kept rather than returned here, so a failed run also goes through the shutdown
    // and the checkpoint below.
    int code = options.Headless ? RunHeadless(options, std::cout, std::cerr)
                                : RunWindowed(options, std::cout, std::cerr);
    engine::Engine::Shutdown();
    engine::AudioSystem::Close();
    // Leaving: everything saved this run goes into the save file itself.
    engine::SettingsStore::Instance().Checkpoint();
    return code;
}
