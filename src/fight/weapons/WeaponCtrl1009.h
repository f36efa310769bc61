#pragma once
// A mortar: shells to target points, each opening a damage zone where it lands. Fewer
// than 4 shots: the nearest monster, then random points on a circle around the tank; 4 or
// more: successive multiples of 30 degrees around the tank, carried over between volleys.
//
// Invariant: 0 <= _angleIdx < 12.
#include "fight/weapons/WeaponCtrl.h"
#include <vector>

class WeaponCtrl1009 : public WeaponCtrl {
public:
    void _atk() override;
    void _fire() override;
    void _fireTrue(engine::Vec3 targetPos) override;

    std::vector<int> _angleList{0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330};
    int _angleIdx = 0;
    std::vector<engine::Vec3> _targetPosList;

protected:
    // Adds count targets radius from center, on the next bearings of _angleList.
    void _targetBearings(engine::Vec3 center, float radius, int count);
    // Fires the volley at _targetPosList: the fire animation and sound, then the shells.
    void _shootTargets();
};
