#pragma once
// The evolved clearing bomb: instead of one kill-all, a 13.1 s sequence of executions of
// the nearest monster (8 every 0.75 s, 4 every 0.375 s, 8 every 0.2 s), each marked for
// 0.2 s and worth one extra experience, then a kill-all with loot and an experience pull.
// The cooldown floor of 1012 stays. The sequence stops at its next check once the fight
// is over; waits are in scaled time.
#include "engine/task/Task.h"
#include "fight/weapons/WeaponCtrl1012.h"

class MonsterCtrl;

class WeaponCtrl2012 : public WeaponCtrl1012 {
public:
    static constexpr const char* KillAllPrefab = "Assets/Prefabs/Fight/KillAll2012.prefab";
    static constexpr float MarkTime = 0.2f;

    void _fire() override;
    // One execution of the monster nearest to the weapon; nothing when none lives.
    void _fire1();

private:
    static engine::Task<void> Sequence(engine::Ref<WeaponCtrl2012> self);
    static engine::Task<void> Execute(engine::Ref<WeaponCtrl2012> self, engine::Ref<MonsterCtrl> target);
    // A schedule of _fire1, replacing the one still running.
    void ScheduleFire1(float interval, int times);
};
