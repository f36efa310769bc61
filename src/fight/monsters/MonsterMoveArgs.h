#pragma once
// The arguments of a movement mode, typed per mode instead of a loose value list:
//   Track     none
//   Line      Dir: the direction of travel (used as given)
//   LineYoyo  Start, End: the two points it swings between
//   HorWave   Sign: +1 drifts right, -1 left
#include "engine/core/Math.h"

struct MonsterMoveArgs {
    engine::Vec3 Dir;
    engine::Vec3 Start;
    engine::Vec3 End;
    int Sign = 0;

    static MonsterMoveArgs Line(engine::Vec3 dir) { return {dir, {}, {}, 0}; }
    static MonsterMoveArgs LineYoyo(engine::Vec3 start, engine::Vec3 end) { return {{}, start, end, 0}; }
    static MonsterMoveArgs HorWave(int sign) { return {{}, {}, {}, sign}; }
};
