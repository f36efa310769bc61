// One frame of a real fight session, on one core: entered through FightMgr::EnterFight
// with the game's own tank, scene root and tile templates, the clock moved to the last
// wave of level 1 and the population left to grow to the 400 ceiling by the wave's own
// floor and pulses. The tank drives in a circle by joystick events (so tiles recycle and
// the follow camera moves), takes its contact hits without dying, and ten damage numbers
// start every frame as weapon hits will make them.
//
//   Fight/Frame/Session   engine step (contacts, every update, the fight tick with the
//                         monster manager, tasks, tweens, camera) + ten damage numbers
//   Fight/Frame/Prepare   the same frame plus building the draw list of the view (what
//                         the window hands to SDL), without the device's own drawing
//   Fight/Frame/Armed     the session frame with the ten basic weapons 1001 to 1010
//                         mounted at level 1 and firing (their bullets, hits, effects and
//                         pools), after the crowd reached the ceiling
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "FightBenchSupport.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/World.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSetup.h"
#include "engine/core/Time.h"
#include "fight/FightMgr.h"
#include "fight/FightRoot.h"
#include "fight/FightSetup.h"
#include "fight/TankCtrl.h"
#include "fight/bullets/BulletCtrl.h"
#include "fight/monsters/MonsterMgr.h"
#include "framework/events/LmEventMgr.h"
#include "framework/ui/LmJoystickData.h"
#include "framework/ui/LmUiSetup.h"
#include "tables/LmCfgUtils.h"
#include "support/FrameStep.h"

namespace {

constexpr int kNumbersPerFrame = 10;

class Session {
public:
    explicit Session(bool armed = false) {
        fight_bench::ResetWithFightAndTables();
        _tank = fight_bench::UndyingFirstTank();
        FightMgr::Start(&_tank, 1);
        FightMgr& fight = FightMgr::Instance();
        for (int i = 0; i < 30 && !fight.IsTicking(); ++i) engine::Engine::Step(kFrame);
        // No experience: the tank's weapons kill, and a level-up popup would pause the
        // frames being measured.
        TankData& data = *fight.TankCtrl->Data;
        data.UpdateAttr(cfgs::EAttrKey::ExpAdd, -100 - data.GetAttr(cfgs::EAttrKey::ExpAdd));
        // A clock that never wins, started just before the last wave.
        _level = *fight.LevelCfg;
        _level.Time = 1 << 30;
        fight.LevelCfg = &_level;
        fight.FightTime = 1679;
        for (int i = 0; i < 60 * 90 && MonsterMgr::Instance().MonsterCount() < MonsterMgr::MaxMonsterNum; ++i) Frame();
        if (!armed) return;
        for (int32_t id = 1001; id <= 1010; ++id) fight.TankCtrl->AddWeapon(id);
        // Long enough for every weapon's pools to fill and its first bullets to end.
        for (int i = 0; i < 60 * 5; ++i) Frame();
    }
    ~Session() {
        FightMgr::Instance().ExitFight();
        engine::Engine::ResetForTests();
    }

    void Frame() {
        _angle += kFrame * 1.1f / 3;
        _joystick.Dir = {-std::sin(_angle), std::cos(_angle)};
        LmEventMgr::Instance().Emit("JoystickDrag", LmEventArgs{&_joystick});
        engine::Engine::Step(kFrame);
        engine::Vec3 at = FightMgr::Instance().TankCtrl->Position();
        for (int i = 0; i < kNumbersPerFrame; ++i)
            FightMgr::ShowTextFly(at + engine::Vec3{0.2f * static_cast<float>(i - 5), 0, 0.5f}, std::to_string(10 + i),
                                  LmEDmgType::Normal);
    }

private:
    cfgs::Tank _tank;
    cfgs::Level _level;
    LmJoystickData _joystick;
    float _angle = 0;
};

void Report(benchmark::State& state) {
    MonsterMgr& m = MonsterMgr::Instance();
    state.counters["registered"] = m.MonsterCount();
    state.counters["boxes"] = m.BoxCount();
    state.counters["wave"] = FightMgr::Instance().WaveId();
    state.counters["objects"] = static_cast<double>(engine::World::Instance().ObjectCount());
    state.counters["timeScale"] = engine::Time::TimeScale();
}

void BM_Session(benchmark::State& state) {
    Session session;
    for (auto _ : state) session.Frame();
    Report(state);
}

void BM_Armed(benchmark::State& state) {
    Session session(true);
    for (auto _ : state) session.Frame();
    Report(state);
    state.counters["bullets"] = static_cast<double>(
        FightMgr::Instance().FightRoot->GetNode()->GetComponentsInChildren<BulletCtrl>().size() +
        FightMgr::Instance().TankCtrl->GetNode()->GetComponentsInChildren<BulletCtrl>().size());
}

void BM_Prepare(benchmark::State& state) {
    Session session;
    const engine::RenderFrame* frame = nullptr;
    for (auto _ : state) {
        session.Frame();
        frame = &engine::Renderer::Instance().Prepare(1280, 720);
        benchmark::DoNotOptimize(frame->Stats.Quads);
    }
    Report(state);
    if (frame) {
        state.counters["quads"] = frame->Stats.Quads;
        state.counters["batches"] = frame->Stats.Batches;
    }
}

}  // namespace

BENCHMARK(BM_Session)->Name("Fight/Frame/Session")->Unit(benchmark::kMicrosecond)->MinTime(3);
BENCHMARK(BM_Armed)->Name("Fight/Frame/Armed")->Unit(benchmark::kMicrosecond)->MinTime(3);
BENCHMARK(BM_Prepare)->Name("Fight/Frame/Prepare")->Unit(benchmark::kMicrosecond)->MinTime(3);
