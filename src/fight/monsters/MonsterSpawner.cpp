#include "fight/monsters/MonsterSpawner.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/task/TaskScheduler.h"
#include "fight/monsters/FightLink.h"
#include "fight/monsters/MonsterCtrl.h"
#include "fight/monsters/MonsterMgr.h"
#include "framework/events/LmTimerExt.h"

using engine::Vec3;
using cfgs::EMonsterMoveType;

namespace {
Vec3 OnRing(Vec3 centre, float radius, float degrees) {
    const float a = degrees * engine::Deg2Rad;
    return {centre.x + radius * std::cos(a), 0, centre.z + radius * std::sin(a)};
}
}  // namespace

void MonsterSpawner::Start() {
    LmTimerExt::Schedule(this, LmBind(this, &MonsterSpawner::_spawn), _cfg.Delay, _cfg.Repeat, 0, false);
}

void MonsterSpawner::Stop() { _stopped = true; }

void MonsterSpawner::_spawn() {
    // Held for the whole call: a group that completes at once removes this spawner.
    Self self = shared_from_this();
    if (_stopped) return;
    switch (_cfg.SpawnType) {
        case cfgs::ESpawnType::Normal:
            MonsterMgr::StartCreate(_cfg.MonsterKey, MonsterMgr::GetRandomSpawnPos());
            return;
        case cfgs::ESpawnType::RangeRandom: engine::Spawn(_spawnRange(self, true)); return;
        case cfgs::ESpawnType::RangeSpawn: engine::Spawn(_spawnRange(self, false)); return;
        case cfgs::ESpawnType::Surround: engine::Spawn(_spawnRing(self, RingRadius, false)); return;
        case cfgs::ESpawnType::SurroundMini: engine::Spawn(_spawnRing(self, SmallRingRadius, false)); return;
        case cfgs::ESpawnType::SurroundScale: engine::Spawn(_spawnRing(self, RingRadius, true)); return;
        case cfgs::ESpawnType::HorSwarm: engine::Spawn(_spawnHor(self, true)); return;
        case cfgs::ESpawnType::HorWall: engine::Spawn(_spawnHor(self, false)); return;
        case cfgs::ESpawnType::Arc: engine::Spawn(_spawnArc(self)); return;
    }
}

void MonsterSpawner::GroupDone() {
    if (_repeatCount >= _cfg.Repeat)
        MonsterMgr::Instance().RemoveEvent(this);
    else
        ++_repeatCount;
}

engine::Task<bool> MonsterSpawner::CreateMember(Self self, Vec3 pos, EMonsterMoveType moveType, MonsterMoveArgs args) {
    engine::Ref<MonsterCtrl> created = co_await MonsterMgr::CreateMonster(self->_cfg.MonsterKey, pos);
    if (self->_stopped) co_return false;
    if (MonsterCtrl* monster = created.Get()) {
        monster->DisableResetPos = true;
        monster->LifeTime = static_cast<float>(self->_cfg.Duration);
        monster->SetMoveType(moveType, args);
    }
    co_return true;
}

// RangeRandom (line) and RangeSpawn: a cluster of radius 0.64 around one spawn position,
// flying straight at where the tank was, or chasing it.
engine::Task<void> MonsterSpawner::_spawnRange(Self self, bool line) {
    const Vec3 tank = FightLink::TankPos();
    const Vec3 centre = MonsterMgr::GetRandomSpawnPos();
    const Vec3 dir = (tank - centre).Normalized();
    for (int i = 0; i < self->_cfg.Num; ++i) {
        const engine::Vec2 u = engine::Random::InsideUnitCircle();
        const Vec3 pos = centre + Vec3{u.x, 0, u.y} * ClusterRadius;
        const EMonsterMoveType type = line ? EMonsterMoveType::Line : EMonsterMoveType::Track;
        if (!co_await CreateMember(self, pos, type, MonsterMoveArgs::Line(dir))) co_return;
    }
    self->GroupDone();
}

// Surround, SurroundMini and SurroundScale: Num monsters evenly round the tank, chasing
// it or swinging between their ring point and the tank.
engine::Task<void> MonsterSpawner::_spawnRing(Self self, float radius, bool yoyo) {
    const Vec3 tank = FightLink::TankPos();
    const int num = self->_cfg.Num;
    for (int i = 0; i < num; ++i) {
        const Vec3 pos = OnRing(tank, radius, static_cast<float>(i) * 360.0f / static_cast<float>(num));
        const EMonsterMoveType type = yoyo ? EMonsterMoveType::LineYoyo : EMonsterMoveType::Track;
        if (!co_await CreateMember(self, pos, type, MonsterMoveArgs::LineYoyo(pos, tank))) co_return;
    }
    self->GroupDone();
}

// HorSwarm (keepDir: one direction for all its groups) and HorWall (a new one per
// group): monsters entering from one side of the strip and drifting across it.
engine::Task<void> MonsterSpawner::_spawnHor(Self self, bool keepDir) {
    if (!keepDir || self->_swarmDir == 0) self->_swarmDir = engine::Random::Range(0, 100) < 50 ? 1 : -1;
    const int d = self->_swarmDir;
    for (int i = 0; i < self->_cfg.Num; ++i) {
        const float r = engine::Random::Range(MonsterMgr::SpawnMinDistance, MonsterMgr::SpawnMaxDistance);
        const float x = FightLink::TankPos().x - static_cast<float>(d) * r;
        const float z = engine::Random::Range(-MonsterMgr::StripHalfHeight, MonsterMgr::StripHalfHeight);
        if (!co_await CreateMember(self, {x, 0, z}, EMonsterMoveType::HorWave, MonsterMoveArgs::HorWave(d)))
            co_return;
    }
    self->GroupDone();
}

// Arc: a short, dense arc on the ring of radius 4, one degree between neighbours.
engine::Task<void> MonsterSpawner::_spawnArc(Self self) {
    const Vec3 tank = FightLink::TankPos();
    const int start = engine::Random::Range(0, 360);
    for (int i = 0; i < self->_cfg.Num; ++i) {
        const Vec3 pos = OnRing(tank, RingRadius, static_cast<float>(start + i));
        if (!co_await CreateMember(self, pos, EMonsterMoveType::Track, {})) co_return;
    }
    self->GroupDone();
}
