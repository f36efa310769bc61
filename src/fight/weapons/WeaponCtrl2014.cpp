/*
 * Each volley fixes its beam count, launches the beams round a full circle and then moves
 * _currAngle on for the next volley. The count has to be set before _fire, which derives the
 * spacing from it.
 */
#include "fight/weapons/WeaponCtrl2014.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "fight/TankCtrl.h"
#include "fight/bullets/BulletCtrl.h"

int WeaponCtrl2014::BeamCount() const {
    TankCtrl* tank = Tank();
    int revives = tank && tank->Data ? std::min(tank->Data->ReviveCount, MaxReviveBonus) : 0;
    // An EffectiveNum of 2 with 12 revives, capped at 10, gives 2 x (2 + 10) = 24 beams. Doubling
    // keeps the count even, so each beam has one opposite.
    return 2 * (EffectiveNum() + revives);
}

void WeaponCtrl2014::_atk() {
    _playFireAnimAndAudio();
    BulletNum = BeamCount();
    HasBullets.clear();
    _fire();
    _currAngle += Cd * 10;
}

void WeaponCtrl2014::_fire() {
    WeaponCtrl::_fire();
    // Also keeps the division below from a zero count.
    if (BulletNum <= 0) return;
    float offset = 360.0f / static_cast<float>(BulletNum);
    for (int i = 0; i < BulletNum; ++i) FireBeam(offset, i);
}

void WeaponCtrl2014::FireBeam(float angleOffset, int i) {
    std::string path = BulletPath();
    Launch(path, [angleOffset, i, path](WeaponCtrl& weapon, engine::Node& beam) {
        beam.SetParent(weapon.GetNode(), false);
        beam.SetLocalPosition({0, 0, 0});
        float start = static_cast<WeaponCtrl2014&>(weapon)._currAngle;
        beam.SetLocalEulerAngles({0, start + angleOffset * static_cast<float>(i), 0});
        BulletData data = weapon.MakeData();
        data.Duration = BeamLife;
        StartBullet(beam, path, data);
    });
}
