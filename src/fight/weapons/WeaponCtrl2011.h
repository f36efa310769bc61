#pragma once
// The evolved strike: 1011's marker and strike, then a warning zone ("_4") on the spot
// for a third of the effective cooldown, a second marker ("_2") for 0.2 s and a second
// strike ("_3"). Each step is skipped once the fight root is gone.
#include "engine/task/Task.h"
#include "fight/weapons/WeaponCtrl1011.h"

class WeaponCtrl2011 : public WeaponCtrl1011 {
public:
    static constexpr float SecondMarkerTime = 0.2f;

    void _fireTrue(engine::Vec3 targetPos) override;
    // How long the warning zone stays: a third of the effective cooldown (0.333 x Cd).
    float WarningTime() const;
    // The second strike at targetPos; nothing once the fight root is gone.
    void _fireTrue2(engine::Vec3 targetPos);

private:
    static engine::Task<void> FollowUp(engine::Ref<WeaponCtrl2011> self, engine::Vec3 target, float warnTime,
                                       float zoneScale);
    // An instance of path from its pool, placed at target in the fight root once it has
    // arrived; empty (and back in its pool) when the fight root went meanwhile.
    static engine::Task<engine::Ref<engine::Node>> PlaceAt(std::string path, engine::Vec3 target);
};
