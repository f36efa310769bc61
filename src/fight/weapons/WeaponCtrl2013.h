#pragma once
// The evolved drones: two dolls on the tank turning in opposite directions, each dropping
// its own shell and bomb on every shot of 1013's firing window. Nothing is fired until
// both dolls have arrived; the dolls stay when the weapon retires.
//
// Invariant: _prefab1 and _prefab2 are empty until their doll arrives.
#include "engine/task/Task.h"
#include "fight/weapons/WeaponCtrl1013.h"

class WeaponCtrl2013 : public WeaponCtrl1013 {
public:
    engine::Ref<WeaponCtrl1013Prefab> _prefab1;
    engine::Ref<WeaponCtrl1013Prefab> _prefab2;

    bool Init(int32_t id) override;
    void UpdateBSpd() override;
    void Evo() override;
    void _fire() override;
    // One doll's shell toward a point near its area; nothing outside a firing window.
    void _fire1(WeaponCtrl1013Prefab* prefab);

private:
    static engine::Task<void> CreateDolls(engine::Ref<WeaponCtrl2013> self, std::string path);
};
