// tankgame-sprites: the sprite compiler, the contact sheet and the content check.
//
//   tankgame-sprites build SOURCE_DIR ASSETS_DIR            compile content/sprites into the assets folder
//   tankgame-sprites sheet ASSETS_DIR OUT.png [FILTER]      one PNG of every sprite and frame with its address
//                                                           (FILTER: only sections whose address contains it)
//   tankgame-sprites check ASSETS_DIR TABLES_DIR PREFABS_DIR   list every address the content names that no asset provides
//
// Exit codes: 0 success, 1 a fault in the sources (or missing assets for check), 2 usage.
#include <cstdio>
#include <exception>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

#include "lib/ContactSheet.h"
#include "lib/ContentCheck.h"
#include "lib/SourceError.h"
#include "lib/SpriteCompiler.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: tankgame-sprites build SOURCE_DIR ASSETS_DIR\n"
                 "       tankgame-sprites sheet ASSETS_DIR OUT.png [FILTER]\n"
                 "       tankgame-sprites check ASSETS_DIR TABLES_DIR PREFABS_DIR\n");
    return 2;
}

int Build(const std::string& src, const std::string& out) {
    sprites::CompiledSet set = sprites::SpriteCompiler::CompileDirectory(src);
    set.WriteTo(out);
    std::printf("sprites: %zu sprites in %zu atlases, %zu textures, %zu animator controllers\n", set.SpriteCount(),
                set.Atlases.size(), set.Textures.size(), set.Controllers.size());
    return 0;
}

int Check(const std::string& assets, const std::string& tables, const std::string& prefabs) {
    sprites::ContentCheck check(assets);
    check.AddTableRequirements(tables);
    check.AddTemplateRequirements(prefabs);
    std::vector<std::string> missing = check.Missing();
    for (const std::string& m : missing) std::fprintf(stderr, "missing: %s\n", m.c_str());
    if (!missing.empty()) {
        std::fprintf(stderr, "content check: %zu of %zu named addresses have no asset; add a source under "
                             "content/sprites or content/sounds\n", missing.size(), check.RequirementCount());
        return 1;
    }
    std::printf("content check: all %zu named addresses are provided\n", check.RequirementCount());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string mode = argv[1];
    try {
        if (mode == "build" && argc == 4) return Build(argv[2], argv[3]);
        if (mode == "sheet" && (argc == 4 || argc == 5)) {
            int count = sprites::ContactSheet::Write(argv[2], argv[3], argc == 5 ? argv[4] : "");
            std::printf("contact sheet: %d images in %s\n", count, argv[3]);
            return 0;
        }
        if (mode == "check" && argc == 5) return Check(argv[2], argv[3], argv[4]);
    } catch (const sprites::SourceError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tankgame-sprites: %s\n", e.what());
        return 1;
    }
    return Usage();
}
