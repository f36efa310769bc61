#pragma once
// A whole fight for the session tests: small tables (one tank row per case, levels and
// waves without monsters unless a test adds some), the game's own fight templates and art
// through a scratch asset root, the root canvas without its boot page, and EnterFight.
//
// The scratch root links the built Atlas, Anims, Textures and Audios folders and each
// entry of Prefabs/Fight (so that a test can take a template away), and adds stand-in
// popups under Prefabs/FightUi, so a test can hold the level-up or wanted popup open.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/AssetFixture.h"
#include "engine/core/Time.h"
#include "fight/FightMgr.h"
#include "fight/FightRoot.h"
#include "fight/FightTestSupport.h"
#include "fight/TankCtrl.h"
#include "meta/FixtureTables.h"
#include "tables/Ach.h"
#include "tables/Book.h"
#include "tables/Level.h"
#include "tables/Wave.h"

namespace fighttest {

constexpr float Frame = 1.0f / 60;

cfgs::Wave MakeWave(int level, int waveId, int time, int map = 0, int box = 0, int bgm = 0);
cfgs::Level MakeLevel(int id, int time, cfgs::ELevelSpawnType spawn = cfgs::ELevelSpawnType::Normal);

class FightFixture : public testing::Test {
protected:
    FightFixture();
    ~FightFixture() override;

    // Rows the next Enter builds its tables from; change them first.
    std::vector<cfgs::Tank> Tanks;
    std::vector<cfgs::Level> Levels;
    std::vector<cfgs::Wave> Waves;
    std::vector<cfgs::Monster> Monsters;
    std::vector<cfgs::Book> Books;
    std::vector<cfgs::Ach> Achs;
    // Runs once the tables are loaded, before the fight starts (the player's progress).
    std::function<void()> BeforeStart;

    // Builds the tables and enters the fight with tank row `tank` on `level`; true once the
    // tick runs (the templates have loaded).
    bool Enter(int tank = 1, int level = 1);
    void Step(float dt = Frame) { engine::Engine::Step(dt); }
    void Seconds(float s, float dt = Frame) {
        for (int n = static_cast<int>(s / dt + 0.5f); n > 0; --n) Step(dt);
    }
    // Opens a stand-in popup ("PopupLvUp" or "PopupWanted") and waits for it.
    void OpenPopup(const std::string& name);

    FightMgr& Fight() { return FightMgr::Instance(); }
    TankCtrl* Tank() { return Fight().TankCtrl.Get(); }
    FightRoot* Root() { return Fight().FightRoot.Get(); }
    // Texts of the damage numbers flying under the scene root.
    std::vector<std::string> FlyingNumbers();
    std::string PlayingMusic();

    testassets::AssetDir Dir;
};

}  // namespace fighttest
