#pragma once
// The four diagonal shots of 1015, each half a volley interval after its turn.
#include "fight/weapons/WeaponCtrl1015.h"

class WeaponCtrl1016 : public WeaponCtrl1015 {
public:
    void _fire() override;

private:
    static engine::Task<void> LateTask(engine::Ref<WeaponCtrl1016> self, float delay);
};
