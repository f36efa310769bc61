/*
 * Fires a single beam per attack and steps through a list of bearings that carries over between
 * attacks. _atk calls _fire directly, so BulletNum does not affect the count.
 */
#include "fight/weapons/WeaponCtrl1020.h"

#include "engine/core/Node.h"
#include "fight/bullets/BulletCtrl.h"

void WeaponCtrl1020::_atk() {
    _playFireAnimAndAudio();
    _fire();
}

void WeaponCtrl1020::_fire() {
    float angle = static_cast<float>(_angleList[static_cast<size_t>(_angleIdx)]);
    // From index 11 (330 degrees) this wraps to 0; the beam uses the angle read before the step.
    _angleIdx = (_angleIdx + 1) % static_cast<int>(_angleList.size());
    std::string path = BulletPath();
    Launch(path, [angle, path](WeaponCtrl& weapon, engine::Node& bullet) {
        PlaceInRoot(bullet, weapon.GetNode()->Position());
        bullet.SetEulerAngles({0, angle, 0});
        BulletData data = weapon.MakeData();
        data.Duration = BeamTime;
        StartBullet(bullet, path, data);
    });
}
