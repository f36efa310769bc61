// Cold load of what a fight shows: every fight template (with the sprites, atlases and
// controllers they name), every atlas and controller; and, apart, every sound. Each iteration starts
// from an empty asset cache.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/runner/GameSetup.h"
#include "engine/Engine.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::AssetKind;

struct Wanted {
    AssetKind Kind;
    std::string Address;
};

// Built files under a folder of the assets, as the addresses the game uses for them.
void Collect(const std::string& folder, const std::string& suffix, AssetKind kind, std::vector<Wanted>& out) {
    fs::path root = engine::AssetCatalog::Root();
    if (!fs::exists(root / folder)) return;
    for (auto& entry : fs::recursive_directory_iterator(root / folder)) {
        std::string rel = fs::relative(entry.path(), root).generic_string();
        if (!entry.is_regular_file() || rel.size() < suffix.size() ||
            rel.compare(rel.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        if (rel.ends_with(".json")) rel.resize(rel.size() - 5);  // the address drops it
        if (kind == AssetKind::AudioClip && rel.ends_with(".wav")) rel = rel.substr(0, rel.size() - 4) + ".ogg";
        out.push_back({kind, "Assets/" + rel});
    }
}

std::vector<Wanted> Pictures() {
    std::vector<Wanted> wanted;
    Collect("Prefabs/Fight", ".prefab.json", AssetKind::Template, wanted);
    Collect("Atlas", ".spriteatlasv2", AssetKind::Atlas, wanted);
    Collect("Anims", ".controller", AssetKind::AnimatorController, wanted);
    return wanted;
}

std::vector<Wanted> Sounds() {
    std::vector<Wanted> wanted;
    Collect("Audios", ".wav", AssetKind::AudioClip, wanted);
    return wanted;
}

void ColdLoad(benchmark::State& state, const std::vector<Wanted>& wanted) {
    engine::Log::SetQuiet(true);
    size_t failed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::ResetForTests();
        RegisterGame();
        state.ResumeTiming();
        failed = 0;
        for (const Wanted& w : wanted)
            if (!engine::AssetStore::Instance().Acquire(w.Kind, w.Address)) ++failed;
        benchmark::DoNotOptimize(engine::AssetStore::Instance().LoadedCount());
    }
    state.counters["addresses"] = static_cast<double>(wanted.size());
    state.counters["failed"] = static_cast<double>(failed);
    state.counters["loaded"] = static_cast<double>(engine::AssetStore::Instance().LoadedCount());
    engine::Log::SetQuiet(false);
}

void BM_ColdLoadOfPictures(benchmark::State& state) { ColdLoad(state, Pictures()); }
// Every sound of the game, menus' music included: a fight plays only part of it.
void BM_ColdLoadOfSounds(benchmark::State& state) { ColdLoad(state, Sounds()); }

BENCHMARK(BM_ColdLoadOfPictures)->Name("Assets/ColdLoad/FightTemplatesAtlasesControllers")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ColdLoadOfSounds)->Name("Assets/ColdLoad/AllSounds")->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
