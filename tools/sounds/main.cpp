// tankgame-sounds: synthesises content/sounds into WAV files.
//
//   tankgame-sounds build SOURCE_DIR AUDIO_DIR
//
// The game addresses them as "Assets/Audios/NAME.ogg"; the asset catalogue serves the
// WAV file of the same name for an .ogg address. Exit codes: 0 done, 1 a fault in the
// sources (file, line and reason on standard error), 2 usage.
#include <cstdio>
#include <string>

#include "lib/SoundCompiler.h"
#include "lib/SoundError.h"

int main(int argc, char** argv) {
    if (argc != 4 || std::string(argv[1]) != "build") {
        std::fprintf(stderr, "usage: tankgame-sounds build SOURCE_DIR AUDIO_DIR\n");
        return 2;
    }
    try {
        auto sounds = sounds::SoundCompiler::CompileDirectory(argv[2]);
        sounds::SoundCompiler::WriteTo(sounds, argv[3]);
        double seconds = 0;
        for (const auto& [name, wav] : sounds) seconds += wav.Seconds();
        std::printf("sounds: %zu files, %.1f s in all\n", sounds.size(), seconds);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
