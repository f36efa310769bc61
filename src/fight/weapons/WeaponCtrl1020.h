#pragma once
// A short freezing beam, one per cooldown, each 30 degrees further round the tank than
// the last (the 13th points as the 1st). The beam stays where it was fired for 0.2 s.
//
// Invariant: 0 <= _angleIdx < 12.
#include <vector>

#include "fight/weapons/WeaponCtrl.h"

class WeaponCtrl1020 : public WeaponCtrl {
public:
    static constexpr float BeamTime = 0.2f;

    void _atk() override;
    void _fire() override;

    std::vector<int> _angleList{0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330};
    int _angleIdx = 0;
};
