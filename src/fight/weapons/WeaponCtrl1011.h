#pragma once
// An orbital strike: a marker on a random monster on screen, and a quarter second later
// the strike lands where the marker was (not where the monster went). The strike neither
// moves nor times out; its animation ends it. Nothing on screen: the shot does nothing.
#include "engine/task/Task.h"
#include "fight/weapons/WeaponCtrl.h"

class WeaponCtrl1011 : public WeaponCtrl {
public:
    static constexpr float MarkerTime = 0.25f;

    void _fire() override;
    // The strike at targetPos; nothing once the fight root is gone.
    void _fireTrue(engine::Vec3 targetPos) override;

private:
    static engine::Task<void> MarkTask(engine::Ref<WeaponCtrl1011> self, std::string markerPath, engine::Vec3 target);
};
