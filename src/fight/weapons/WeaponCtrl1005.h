#pragma once
// Blades at the nearest monsters, one each, that slow down, stop and fly back. A
// volley with no monster alive does nothing (no effect, no sound).
//
// Invariant: _monsters holds the targets of the current volley, nearest first.
#include "fight/weapons/WeaponCtrl.h"
#include "fight/monsters/MonsterMgr.h"

class WeaponCtrl1005 : public WeaponCtrl {
public:
    void _atk() override;
    void _fire() override;

    MonsterMgr::MonsterList _monsters;
};
