#pragma once
// One scripted event of a wave that happened: it creates groups of one monster kind in
// one of nine formations, Repeat + 1 groups Delay seconds of scaled time apart, the first
// at once. Every formation but Normal creates its Num monsters one after another (each
// creation awaited), gives each the event's Duration as its lifetime and exempts it from
// relocation; when a group has created all its monsters the spawner counts it and, after
// the last, removes itself from the manager. A Normal event creates one chasing monster
// per timer call and stays listed until the fight's Clear.
//
// Ownership: the manager holds spawners by shared pointer and every running group holds
// one too, so a group that is still loading outlives its removal and then stops quietly
// (Stopped), creating nothing more.
#include <memory>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/task/Task.h"
#include "fight/monsters/MonsterMoveArgs.h"
#include "tables/CfgEnums.h"
#include "tables/MapEvent.h"

// A Lifetime: its group timers name it, not its address.
class MonsterSpawner : public std::enable_shared_from_this<MonsterSpawner>, public engine::Lifetime {
public:
    static constexpr float RingRadius = 4.0f;
    static constexpr float SmallRingRadius = 2.72f;
    static constexpr float ClusterRadius = 0.64f;

    explicit MonsterSpawner(const cfgs::MapEvent& cfg) : _cfg(cfg) {}
    // Schedules the groups; the first starts inside this call. Call once, after the
    // spawner is held by a shared pointer.
    void Start();
    // No further group starts and running groups create nothing more.
    void Stop();

    const cfgs::MapEvent& Cfg() const { return _cfg; }
    int RepeatCount() const { return _repeatCount; }
    int SwarmDir() const { return _swarmDir; }
    bool Stopped() const { return _stopped; }

private:
    // One group (or one monster for Normal), dispatched by formation.
    void _spawn();
    // Counts a completed group; the last one removes the spawner.
    void GroupDone();

    using Self = std::shared_ptr<MonsterSpawner>;
    static engine::Task<void> _spawnRange(Self self, bool line);
    static engine::Task<void> _spawnRing(Self self, float radius, bool yoyo);
    static engine::Task<void> _spawnHor(Self self, bool keepDir);
    static engine::Task<void> _spawnArc(Self self);
    // Creates one formation monster, then sets its lifetime and movement; false when the
    // group must stop (the spawner was stopped).
    static engine::Task<bool> CreateMember(Self self, engine::Vec3 pos, cfgs::EMonsterMoveType moveType,
                                           MonsterMoveArgs args);

    cfgs::MapEvent _cfg;
    int _repeatCount = 0;
    int _swarmDir = 0;
    bool _stopped = false;
};
