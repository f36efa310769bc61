// The fight at its real peak and at ten times the crowd, on one core: entered through
// FightMgr::Start on level 3 (the heaviest) with the game's tank, the clock at the start
// of the last minute, six evolved weapons at their top level firing with their own
// bullets, hits, damage numbers and pools, the game's collision matrix, and a tank that
// drives in a circle (tiles recycle, the camera follows) and outlives every hit.
//
//   Fight/Peak/400      400 monsters and 400 gems: one fight frame (engine step with the
//                       fight tick) and the render preparation of its view, together
//   Fight/Crowd/N       the same frame with N monsters and N gems (400 to 4,000); the
//                       ceilings are raised by the managers' benchmark-only settings
//   Fight/PeakPrep/400  the render preparation alone, of one peak frame held still: the
//                       same quads every time, so a change to the renderer shows through
//                       the noise of the fight (caches are warmer than after a real step)
//   Fight/PeakRun       the last minute of level 3 played out frame by frame at the
//                       game's own ceilings (no top-ups): median, 99th percentile and
//                       worst of the simulated frame and of the render preparation, in
//                       microseconds of this thread's CPU time
//
// Between timed frames the crowd and the gems are topped up to N (outside the timing),
// so every frame sees the same load however many the weapons killed or the tank took.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FightBenchSupport.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/tween/TweenManager.h"
#include "engine/task/DetachedTask.h"
#include "engine/ui/UiSetup.h"
#include "fight/FightMgr.h"
#include "fight/FightSetup.h"
#include "fight/TankCtrl.h"
#include "fight/TankData.h"
#include "fight/monsters/MonsterMgr.h"
#include "fight/pickups/PickupMgr.h"
#include "fight/weapons/WeaponCtrl.h"
#include "framework/events/LmEventMgr.h"
#include "framework/ui/LmJoystickData.h"
#include "framework/ui/LmUiSetup.h"
#include "tables/LmCfgUtils.h"
#include "support/FrameStep.h"

namespace {

constexpr int kLevel = 3;
// The loadout: the first tank's cannon evolved and five more evolved weapons, the set
// that lands the most hits (and so the most damage numbers) of those tried.
constexpr int32_t kWeapons[] = {2002, 2006, 2007, 2008, 2009, 2010};

// This thread's CPU time in microseconds: on a machine shared with other work a frame's
// wall time also counts the time it waited for the core.
double CpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

class PeakSession {
public:
    // crowd 0 keeps the game's ceilings and never tops up.
    explicit PeakSession(int crowd) : _crowd(crowd) {
        fight_bench::ResetWithFightAndTables();
        _tank = fight_bench::UndyingFirstTank();
        if (_crowd > 0) {
            MonsterMgr::Instance().SetCeiling(_crowd);
            PickupMgr::Instance().SetExpCeiling(_crowd);
        }
        FightMgr::Start(&_tank, kLevel);
        FightMgr& fight = FightMgr::Instance();
        for (int i = 0; i < 30 && !fight.IsTicking(); ++i) engine::Engine::Step(kFrame);
        // No experience gained: a level-up popup would pause the frames measured.
        TankData& data = *fight.TankCtrl->Data;
        data.UpdateAttr(cfgs::EAttrKey::ExpAdd, -100 - data.GetAttr(cfgs::EAttrKey::ExpAdd));
        _levelCfg = *fight.LevelCfg;
        if (_crowd > 0) _levelCfg.Time = 1 << 30;  // a clock that never wins
        fight.LevelCfg = &_levelCfg;
        fight.FightTime = 1679;
        // As a player gets them: the basic weapon to its top level, evolved, levelled up.
        for (int32_t id : kWeapons) {
            MaxOut(id - 1000);
            fight.TankCtrl->EvoWeapon(id);
            MaxOut(id);
        }
        if (_crowd == 0) return;
        // Fill, then let every weapon's pools fill and its first bullets end.
        for (int i = 0; i < 60 * 8; ++i) {
            TopUp();
            Step();
            engine::Renderer::Instance().Prepare(1280, 720);
        }
    }
    ~PeakSession() {
        FightMgr::Instance().ExitFight();
        engine::Engine::ResetForTests();
    }

    static void MaxOut(int32_t id) {
        TankCtrl& tank = *FightMgr::Instance().TankCtrl;
        tank.AddWeapon(id);
        for (int i = 0; i < 16 && tank.GetWeapon(id) && !tank.GetWeapon(id)->IsMaxLv(); ++i) tank.AddWeapon(id);
    }

    void Step() {
        _angle += kFrame * 1.1f / 3;
        _joystick.Dir = {-std::sin(_angle), std::cos(_angle)};
        LmEventMgr::Instance().Emit("JoystickDrag", LmEventArgs{&_joystick});
        engine::Engine::Step(kFrame);
    }

    // Creations complete in a later frame: what is still on its way counts as there.
    void TopUp() {
        MonsterMgr& monsters = MonsterMgr::Instance();
        const cfgs::Wave* wave = FightMgr::Instance().WaveCfg;
        int missing = _crowd - monsters.MonsterCount() - _pendingMonsters;
        for (int i = 0; i < missing && wave && !wave->MonsterList.empty(); ++i) {
            const cfgs::MonsterKey key = wave->MonsterList[static_cast<size_t>(i) % wave->MonsterList.size()];
            engine::Spawn(Created(MonsterMgr::CreateMonster(key, MonsterMgr::GetRandomSpawnPos()), &_pendingMonsters));
        }
        PickupMgr& pickups = PickupMgr::Instance();
        const engine::Vec3 at = FightMgr::Instance().TankCtrl->Position();
        missing = _crowd - static_cast<int>(pickups.ExpList().size()) - _pendingGems;
        for (int i = 0; i < missing; ++i) {
            // Spread over the view and a little past it, outside the tank's reach.
            float angle = engine::Random::Range(0.0f, 6.2831853f);
            float dist = engine::Random::Range(1.2f, 4.5f);
            engine::Vec3 pos = at + engine::Vec3{dist * std::cos(angle), 0, dist * std::sin(angle)};
            engine::Spawn(Created(PickupMgr::CreateExpAsync(pos, 1, false), &_pendingGems));
        }
    }

    void Report(benchmark::State& state) const {
        state.counters["monsters"] = MonsterMgr::Instance().MonsterCount();
        state.counters["gems"] = static_cast<double>(PickupMgr::Instance().ExpList().size());
        state.counters["objects"] = static_cast<double>(engine::World::Instance().ObjectCount());
        state.counters["contacts"] = engine::PhysicsWorld::Instance().ContactCount();
        int evolved = 0, top = 0;
        for (const auto& w : FightMgr::Instance().TankCtrl->WeaponList)
            if (const WeaponCtrl* weapon = w.Get(); weapon && !weapon->Disabled()) {
                evolved += weapon->WeaponId() >= 2000;
                top += weapon->IsMaxLv();
            }
        state.counters["weapons"] = FightMgr::Instance().TankCtrl->ActiveWeaponCount();
        state.counters["evolved"] = evolved;
        state.counters["topLevel"] = top;
        state.counters["tweens"] = static_cast<double>(engine::TweenManager::Instance().LiveCount());
        state.counters["texts"] = static_cast<double>(engine::WorldText::Enabled().size());
        state.counters["sprites"] = static_cast<double>(engine::SpriteRenderer::Enabled().size());
    }

private:
    template <class T>
    static engine::Task<void> Created(engine::Task<T> creation, int* pending) {
        ++*pending;
        co_await creation;
        --*pending;
    }

    int _crowd;
    int _pendingMonsters = 0;
    int _pendingGems = 0;
    cfgs::Tank _tank;
    cfgs::Level _levelCfg;
    LmJoystickData _joystick;
    float _angle = 0;
};

void BM_Crowd(benchmark::State& state) {
    PeakSession session(static_cast<int>(state.range(0)));
    const engine::RenderFrame* frame = nullptr;
    double simUs = 0, prepUs = 0;
    for (auto _ : state) {
        const double t0 = CpuMicros();
        session.Step();
        const double t1 = CpuMicros();
        frame = &engine::Renderer::Instance().Prepare(1280, 720);
        benchmark::DoNotOptimize(frame->Stats.Quads);
        const double t2 = CpuMicros();
        simUs += t1 - t0;
        prepUs += t2 - t1;
        state.PauseTiming();
        session.TopUp();
        state.ResumeTiming();
    }
    session.Report(state);
    // The two halves of the timed frame, per frame.
    state.counters["sim_us"] = benchmark::Counter(simUs, benchmark::Counter::kAvgIterations);
    state.counters["prep_us"] = benchmark::Counter(prepUs, benchmark::Counter::kAvgIterations);
    if (frame) {
        state.counters["quads"] = frame->Stats.Quads;
        state.counters["drawCalls"] = frame->Stats.Batches;
    }
}

void BM_PeakPrep(benchmark::State& state) {
    PeakSession session(static_cast<int>(state.range(0)));
    session.Step();
    const engine::RenderFrame* frame = nullptr;
    for (auto _ : state) {
        frame = &engine::Renderer::Instance().Prepare(1280, 720);
        benchmark::DoNotOptimize(frame->Stats.Quads);
    }
    session.Report(state);
    if (frame) {
        state.counters["quads"] = frame->Stats.Quads;
        state.counters["drawCalls"] = frame->Stats.Batches;
        state.counters["culled"] = frame->Stats.Culled;
    }
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

// One whole minute per iteration; the counters are per frame.
void BM_PeakRun(benchmark::State& state) {
    std::vector<double> sim, prep;
    std::vector<int> quads;
    int peakMonsters = 0, peakGems = 0, drawCalls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<PeakSession> session(std::in_place, 0);
        // Made before the minute, as the game makes it at boot: making it sets aside the
        // draw list's room, which no frame of a fight pays for.
        engine::Renderer::Instance();
        state.ResumeTiming();
        for (int i = 0; i < 60 * 60 && !FightMgr::Instance().GameOver; ++i) {
            const double t0 = CpuMicros();
            session->Step();
            const double t1 = CpuMicros();
            const engine::RenderFrame& frame = engine::Renderer::Instance().Prepare(1280, 720);
            const double t2 = CpuMicros();
            sim.push_back(t1 - t0);
            prep.push_back(t2 - t1);
            quads.push_back(frame.Stats.Quads);
            peakMonsters = std::max(peakMonsters, MonsterMgr::Instance().MonsterCount());
            peakGems = std::max(peakGems, static_cast<int>(PickupMgr::Instance().ExpList().size()));
            drawCalls = std::max(drawCalls, frame.Stats.Batches);
        }
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(sim.size());
    state.counters["sim_median_us"] = Percentile(sim, 0.5);
    state.counters["sim_p99_us"] = Percentile(sim, 0.99);
    state.counters["sim_worst_us"] = Percentile(sim, 1.0);
    state.counters["prep_median_us"] = Percentile(prep, 0.5);
    state.counters["prep_p99_us"] = Percentile(prep, 0.99);
    state.counters["prep_worst_us"] = Percentile(prep, 1.0);
    // Which frame (from 1) was the slowest to prepare, and what it drew: a spike early
    // in the minute is a first-use cost, not the crowd.
    if (!prep.empty()) {
        const size_t at = static_cast<size_t>(std::max_element(prep.begin(), prep.end()) - prep.begin());
        state.counters["prep_worst_frame"] = static_cast<double>(at + 1);
        state.counters["prep_worst_quads"] = quads[at];
    }
    state.counters["peak_monsters"] = peakMonsters;
    state.counters["peak_gems"] = peakGems;
    state.counters["max_drawCalls"] = drawCalls;
}

}  // namespace

BENCHMARK(BM_Crowd)->Name("Fight/Peak")->Arg(400)->Unit(benchmark::kMicrosecond)->MinTime(3);
BENCHMARK(BM_Crowd)
    ->Name("Fight/Crowd")
    ->Arg(400)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
BENCHMARK(BM_PeakPrep)->Name("Fight/PeakPrep")->Arg(400)->Arg(4000)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(BM_PeakRun)->Name("Fight/PeakRun")->Iterations(1)->Unit(benchmark::kMillisecond);
