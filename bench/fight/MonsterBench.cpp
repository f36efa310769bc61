// One fight frame at the monster ceiling, on one core: 400 live monsters of mixed kinds
// (walkers, runners, flyers, bombers, shooters) chasing a tank that drives in a circle,
// with crowd separation, 20 boxes and 30 projectiles, on the real tables and templates.
//
//   Monsters/Frame/Grid  the whole frame: engine step (contacts, every update, tasks,
//                        tweens) + MonsterMgr::Tick (freeze and box timers, separation)
//                        + the weapons' usual target queries
//   Monsters/Frame/Scan  the same frame with separation and queries done by scanning
//                        every registered entry instead of the grid
//   Monsters/Separation/<kind>  one full separation cycle (six ticks, every ring once)
//   Monsters/Nearest/<kind>     one nearest query around the tank
//   Monsters/Spread/<query>/<kind>  the same queries with the 400 standing spread evenly
//                        over the view instead of pressing on the tank (a crowd the
//                        weapons keep at a distance): sparser cells near the tank
//   Monsters/Thin/Nearest/<kind>  the nearest query with the 400 over twice that radius
//
// The population is topped up between frames (outside the timing), so every frame sees
// the same load however many bombers blew up or projectiles fell.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "FightBenchSupport.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/task/TaskScheduler.h"
#include "engine/render/RenderComponents.h"
#include "fight/FightMgr.h"
#include "fight/FightSetup.h"
#include "fight/TankCtrl.h"
#include "fight/TankData.h"
#include "fight/monsters/MonsterCtrl.h"
#include "fight/monsters/MonsterMgr.h"
#include "tables/LmCfgUtils.h"
#include "support/FrameStep.h"

namespace {

using engine::Ref;
using engine::Vec3;

constexpr int kProjectiles = 30;
constexpr int kBoxes = 20;
constexpr int kNearestQueries = 12;  // about two per mounted weapon
constexpr int kNearbyQueries = 10;   // area hits of bullets

// Runs a creation and tells whether it has finished (the first of a kind loads its template).
engine::Task<void> Into(engine::Task<Ref<MonsterCtrl>> creation, bool* done) {
    co_await creation;
    *done = true;
}

cfgs::MonsterKey Key(int id, int subId) {
    cfgs::MonsterKey key;
    key.Id = id;
    key.SubId = subId;
    return key;
}

// Kinds of level 2 and how many of each stand on the map (400 in all).
const std::vector<std::pair<cfgs::MonsterKey, int>>& Mix() {
    static const std::vector<std::pair<cfgs::MonsterKey, int>> mix = {
        {Key(1005, 1), 120}, {Key(1007, 1), 100}, {Key(1002, 2), 80}, {Key(1050, 2), 60}, {Key(1089, 1), 40}};
    return mix;
}
const cfgs::MonsterKey kShot = Key(4001, 1);

// The scene: tables, a tank with its body and pickup zone colliders, the fight pointing
// at it, and the population.
class Scene {
public:
    Scene() {
        engine::Engine::ResetForTests();
        engine::Log::SetMinLevel(engine::LogLevel::Error);
        engine::PhysicsWorld::RegisterComponents();
        engine::RenderComponents::Register();
        FightSetup::Register();
        cfgs::LmCfgUtils::LoadFromFolder(fight_bench::BuildDir() / "assets" / "cfg");
        const cfgs::Tables& t = cfgs::LmCfgUtils::Tables();
        _level = t.TbLevel.Get(2);
        _level.BoxInterval = 0.001f;  // boxes come at once, then at the usual pace
        _level.BoxChance = 100;
        _level.BoxNumMax = kBoxes;
        FightMgr& fight = FightMgr::Instance();
        fight.LevelCfg = &_level;
        fight.WaveCfg = nullptr;  // the population is the bench's, not a wave's
        fight.BoxId = 1;
        engine::Node* tank = engine::Node::Create("Tank");
        tank->SetTag("Player");
        tank->AddComponent<engine::CircleCollider>()->Radius = 0.3f;
        engine::Node* area = engine::Node::Create("PickupArea", tank);
        area->AddComponent<engine::CircleCollider>()->Radius = 0.8f;
        _tank = tank->AddComponent<TankCtrl>();
        _tank->Data = std::make_unique<TankData>(t.TbTank.DataList().front());
        _tank->Data->UpdateAttr(cfgs::EAttrKey::Hp, 1e9f);
        fight.TankCtrl = _tank;
        MonsterMgr::Instance().Init();
        TopUp();
        while (MonsterMgr::Instance().BoxCount() < kBoxes) Frame(MonsterSearch::Grid);
        _level.BoxInterval = t.TbLevel.Get(2).BoxInterval;
        for (int i = 0; i < 120; ++i) {  // let the crowd gather and settle
            Frame(MonsterSearch::Grid);
            TopUp();
        }
    }
    ~Scene() {
        MonsterMgr::Instance().Clear();
        engine::Engine::ResetForTests();
    }

    // One fight frame, with the weapons' queries.
    void Frame(MonsterSearch search) {
        MonsterMgr& mgr = MonsterMgr::Instance();
        mgr.SetSearch(search);
        _angle += kFrame * 1.1f / 3;  // 1.1 units/s on a circle of radius 3
        _tank->GetNode()->SetPosition({3 * std::cos(_angle), 0, 3 * std::sin(_angle)});
        engine::Engine::Step(kFrame);
        mgr.Tick(kFrame);
        const Vec3 at = _tank->GetNode()->Position();
        for (int i = 0; i < kNearestQueries; ++i) _sink += mgr.GetNearestMonsters(at, 5).size();
        for (int i = 0; i < kNearbyQueries; ++i)
            _sink += mgr.GetNearbyMonsters(at + Vec3{0.3f * static_cast<float>(i - 5), 0, 0.4f}).size();
        _sink += mgr.GetRandomMonsters(3).size();
        mgr.SetSearch(MonsterSearch::Grid);
    }

    // Brings every kind back to its count and the projectiles to 30.
    void TopUp() {
        std::map<std::pair<int, int>, int> live;
        int shots = 0;
        for (const MonsterGrid::Entry& e : MonsterMgr::Instance().Grid().All()) {
            const MonsterCtrl* m = e.Ctrl;
            if (!m->Data || !m->Data->Cfg || m->Data->CurHp <= 0) continue;
            if (m->Data->Cfg->Id == kShot.Id)
                ++shots;
            else
                ++live[{m->Data->Cfg->Id, m->Data->Cfg->SubId}];
        }
        for (const auto& [key, count] : Mix())
            for (int i = live[{key.Id, key.SubId}]; i < count; ++i) Create(key, MonsterMgr::GetRandomSpawnPos());
        for (int i = shots; i < kProjectiles; ++i) {
            bool done = false;
            engine::Spawn(Into(MonsterMgr::CreateMonsterBullet(kShot, MonsterMgr::GetRandomSpawnPos()), &done));
            for (int k = 0; k < 3 && !done; ++k) engine::Engine::Step(kFrame);
        }
    }

    // Holds every monster still, spread evenly over a disc around the tank (radius 4: the
    // spawn ring, so the whole crowd is on screen).
    void Spread(float radius = 4) {
        const Vec3 at = _tank->GetNode()->Position();
        for (const MonsterGrid::Entry& e : MonsterMgr::Instance().Grid().All()) {
            const engine::Vec2 u = engine::Random::InsideUnitCircle();
            e.Ctrl->GetNode()->SetPosition(at + Vec3{u.x, 0, u.y} * radius);
            e.Ctrl->SetMoveType(cfgs::EMonsterMoveType::Line, MonsterMoveArgs::Line({}));
        }
        // Re-filed as their own movement would (a copy: re-filing reorders the registry).
        std::vector<MonsterCtrl*> all;
        for (const MonsterGrid::Entry& e : MonsterMgr::Instance().Grid().All()) all.push_back(e.Ctrl);
        for (MonsterCtrl* m : all) MonsterMgr::Instance().UpdateMonsterCell(m);
        for (int i = 0; i < 6; ++i) MonsterMgr::Instance().Tick(0);  // separated once
    }

    size_t Sink() const { return _sink; }

private:
    static void Create(cfgs::MonsterKey key, Vec3 pos) {
        bool done = false;
        engine::Spawn(Into(MonsterMgr::CreateMonster(key, pos), &done));
        for (int i = 0; i < 3 && !done; ++i) engine::Engine::Step(kFrame);
    }

    cfgs::Level _level;
    TankCtrl* _tank = nullptr;
    float _angle = 0;
    size_t _sink = 0;
};

void Report(benchmark::State& state, const Scene& scene) {
    state.counters["registered"] = MonsterMgr::Instance().MonsterCount();
    state.counters["boxes"] = MonsterMgr::Instance().BoxCount();
    benchmark::DoNotOptimize(scene.Sink());
}

void FightFrame(benchmark::State& state, MonsterSearch search) {
    Scene scene;
    for (auto _ : state) {
        scene.Frame(search);
        state.PauseTiming();
        scene.TopUp();
        state.ResumeTiming();
    }
    Report(state, scene);
}

void Separation(benchmark::State& state, MonsterSearch search) {
    Scene scene;
    MonsterMgr& mgr = MonsterMgr::Instance();
    for (auto _ : state) {
        mgr.SetSearch(search);
        for (int i = 0; i < 6; ++i) mgr.Tick(0);  // timers stand still; every ring once
        mgr.SetSearch(MonsterSearch::Grid);
        state.PauseTiming();
        scene.Frame(MonsterSearch::Grid);  // the crowd moves on between cycles
        scene.TopUp();
        state.ResumeTiming();
    }
    Report(state, scene);
}

// One nearest query around the tank, in the chasing crowd (spread 0) or with the crowd
// spread out over a disc of that radius.
void Nearest(benchmark::State& state, MonsterSearch search, float spread) {
    Scene scene;
    if (spread > 0) scene.Spread(spread);
    MonsterMgr& mgr = MonsterMgr::Instance();
    mgr.SetSearch(search);
    const Vec3 at = FightMgr::Instance().TankCtrl->GetNode()->Position();
    size_t found = 0;
    for (auto _ : state) found += mgr.GetNearestMonsters(at, 5).size();
    mgr.SetSearch(MonsterSearch::Grid);
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    Report(state, scene);
}

void SpreadSeparation(benchmark::State& state, MonsterSearch search) {
    Scene scene;
    scene.Spread();
    MonsterMgr& mgr = MonsterMgr::Instance();
    mgr.SetSearch(search);
    for (auto _ : state)
        for (int i = 0; i < 6; ++i) mgr.Tick(0);
    mgr.SetSearch(MonsterSearch::Grid);
    Report(state, scene);
}

void BM_FrameGrid(benchmark::State& s) { FightFrame(s, MonsterSearch::Grid); }
void BM_FrameScan(benchmark::State& s) { FightFrame(s, MonsterSearch::Scan); }
void BM_SeparationGrid(benchmark::State& s) { Separation(s, MonsterSearch::Grid); }
void BM_SeparationScan(benchmark::State& s) { Separation(s, MonsterSearch::Scan); }
void BM_NearestGrid(benchmark::State& s) { Nearest(s, MonsterSearch::Grid, 0); }
void BM_NearestScan(benchmark::State& s) { Nearest(s, MonsterSearch::Scan, 0); }

void BM_SpreadNearestGrid(benchmark::State& s) { Nearest(s, MonsterSearch::Grid, 4); }
void BM_SpreadNearestScan(benchmark::State& s) { Nearest(s, MonsterSearch::Scan, 4); }
// The query's cost follows what the 3 x 3 block holds, the scan's the whole registry:
// the same 400 over four times the area.
void BM_ThinNearestGrid(benchmark::State& s) { Nearest(s, MonsterSearch::Grid, 8); }
void BM_ThinNearestScan(benchmark::State& s) { Nearest(s, MonsterSearch::Scan, 8); }
void BM_SpreadSeparationGrid(benchmark::State& s) { SpreadSeparation(s, MonsterSearch::Grid); }
void BM_SpreadSeparationScan(benchmark::State& s) { SpreadSeparation(s, MonsterSearch::Scan); }

BENCHMARK(BM_FrameGrid)->Name("Monsters/Frame/Grid")->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(BM_FrameScan)->Name("Monsters/Frame/Scan")->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(BM_SeparationGrid)->Name("Monsters/Separation/Grid")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SeparationScan)->Name("Monsters/Separation/Scan")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NearestGrid)->Name("Monsters/Nearest/Grid")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NearestScan)->Name("Monsters/Nearest/Scan")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpreadNearestGrid)->Name("Monsters/Spread/Nearest/Grid")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpreadNearestScan)->Name("Monsters/Spread/Nearest/Scan")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThinNearestGrid)->Name("Monsters/Thin/Nearest/Grid")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThinNearestScan)->Name("Monsters/Thin/Nearest/Scan")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpreadSeparationGrid)->Name("Monsters/Spread/Separation/Grid")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpreadSeparationScan)->Name("Monsters/Spread/Separation/Scan")->Unit(benchmark::kMicrosecond);

}  // namespace
