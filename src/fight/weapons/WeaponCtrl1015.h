#pragma once
// Four shots at once along the diagonals (40, 140, 220 and 320 degrees). The four leave
// one after another as their pool requests complete, and stop once the fight is over.
#include <vector>

#include "engine/task/Task.h"
#include "fight/weapons/WeaponCtrl.h"

class WeaponCtrl1015 : public WeaponCtrl {
public:
    static constexpr int ShotCount = 4;

    void _fire() override;

    std::vector<int> _angleList{40, 140, 220, 320};

private:
    static engine::Task<void> FireTask(engine::Ref<WeaponCtrl1015> self, std::string path);
};
