#pragma once
// A small fight for monster tests: fixture tables (a handful of monster kinds, one level,
// waves as the test needs), monster templates written to a scratch asset root, the tank
// at the origin with a "Player" collider, and the fight manager pointing at all of it.
// The camera stands over the origin, so the view is about +-3.2 x +-1.8 around the tank.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/AssetFixture.h"
#include "engine/assets/TaskCapture.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "fight/FightMgr.h"
#include "fight/TankCtrl.h"
#include "fight/TankData.h"
#include "fight/monsters/MonsterCtrl.h"
#include "fight/monsters/MonsterMgr.h"
#include "meta/FixtureTables.h"
#include "tables/LmCfgUtils.h"

namespace monstertest {

inline cfgs::MonsterKey Key(int id, int subId) {
    cfgs::MonsterKey key;
    key.Id = id;
    key.SubId = subId;
    return key;
}

// The kinds every test can create (template and table row).
inline const cfgs::MonsterKey Slime = Key(1001, 1);    // Hp 10, Atk 5, 1 unit/s, knockback 1
inline const cfgs::MonsterKey Bat = Key(1002, 1);      // a flying Slime
inline const cfgs::MonsterKey Golem = Key(1003, 1);    // Hp 100, resists kills and freezing (ResF 1)
inline const cfgs::MonsterKey Zombie = Key(1004, 1);   // a Slime with a "Die" animation of 0.5 s
inline const cfgs::MonsterKey Bomber = Key(1050, 1);   // Hp 20
inline const cfgs::MonsterKey Shooter = Key(1089, 1);  // fires Shot every 1 s
inline const cfgs::MonsterKey Shot = Key(4001, 1);     // Hp 1, Atk 8, 2 units/s
inline const cfgs::MonsterKey King = Key(1501, 1);     // bosses
inline const cfgs::MonsterKey Queen = Key(1502, 1);

constexpr float Frame = 1.0f / 60;
constexpr float Radius = 0.15f;

cfgs::Monster Row(cfgs::MonsterKey key, float hp, int atk, float spd);

class MonsterTest : public testing::Test {
protected:
    MonsterTest();
    ~MonsterTest() override;

    // Builds the tables from the rows below (change them first) and points the fight at
    // level 1 and its wave 1 (if any).
    void Load();
    // The Global row and the monster, level and tank rows below, not yet loaded: what Load
    // loads but the waves.
    FixtureTables BaseTables() const;
    // Makes the tank (HP 10000) at pos; Load first.
    TankCtrl* MakeTank(engine::Vec3 pos = {});
    // Load, then the tank.
    void Fight();

    static MonsterMgr& Mgr() { return MonsterMgr::Instance(); }
    static void Step(int frames = 1) { engine::Engine::Run(frames, Frame); }
    static void Seconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
    // Creates and waits until registered (a few frames at most); empty when it failed.
    static engine::Ref<MonsterCtrl> Create(cfgs::MonsterKey key, engine::Vec3 pos,
                                           std::optional<cfgs::BossData> boss = {});
    static engine::Ref<MonsterCtrl> CreateBullet(cfgs::MonsterKey key, engine::Vec3 pos);
    TankData& Tank() { return *_tank->Data; }
    engine::Node* TankNode() { return _tank->GetNode(); }
    // The wave rows of level 1 (WaveId from 1) and the level row, as Load will write them.
    std::vector<cfgs::Wave> Waves;
    cfgs::Level LevelRow;
    std::vector<cfgs::Monster> Monsters;
    cfgs::Tank TankRow;
    // Music files the boss tests listen for.
    void WriteMusic(const std::vector<std::string>& names);
    static std::string PlayingMusic();

    testassets::AssetDir _dir;
    TankCtrl* _tank = nullptr;

private:
    void WriteTemplates();
};

// A template of one monster kind with the given controller class and extra fields or
// children ("" for none).
std::string MonsterPrefab(const std::string& className, const std::string& extraFields = "",
                          const std::string& extraChildren = "", bool animator = false,
                          const std::string& controller = "");

}  // namespace monstertest
