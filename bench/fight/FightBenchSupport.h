#pragma once
// What the fight benchmarks share: where the built assets are, and a fight-ready engine
// with the real tables and a tank that outlives any crowd.
#include <unistd.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiSetup.h"
#include "fight/FightSetup.h"
#include "framework/ui/LmUiSetup.h"
#include "tables/LmCfgUtils.h"

namespace fight_bench {

// The benchmark binary sits in the build folder, beside the built assets.
inline std::filesystem::path BuildDir() {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    buffer[n > 0 ? n : 0] = '\0';
    return std::filesystem::path(buffer).parent_path();
}

// A fresh engine with the fight's and the UI's components and the built tables loaded.
inline void ResetWithFightAndTables() {
    engine::Engine::ResetForTests();
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    engine::RenderComponents::Register();
    engine::PhysicsWorld::RegisterComponents();
    engine::ui::UiSetup::RegisterAll();
    LmUiSetup::Register();
    FightSetup::Register();
    cfgs::LmCfgUtils::LoadFromFolder(BuildDir() / "assets" / "cfg");
}

// The first tank, with HP enough to outlive any crowd.
inline cfgs::Tank UndyingFirstTank() {
    cfgs::Tank tank = cfgs::LmCfgUtils::Tables().TbTank.Get(1);
    tank.BaseAttrList.push_back({});
    tank.BaseAttrList.back().Key = cfgs::EAttrKey::Hp;
    tank.BaseAttrList.back().Value = 1e9f;
    return tank;
}

}  // namespace fight_bench
