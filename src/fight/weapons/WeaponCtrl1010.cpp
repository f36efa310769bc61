/*
 * Sends each shot from the weapon in a random direction on the XZ plane: one angle in radians over
 * a full turn gives a unit vector through its cosine and sine, and the effective duration limits
 * the flight.
 */
#include "fight/weapons/WeaponCtrl1010.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "fight/bullets/BulletCtrl.h"

void WeaponCtrl1010::_fire() {
    BulletIdx += 1;
    std::string path = BulletPath();
    Launch(path, [path](WeaponCtrl& weapon, engine::Node& bullet) {
        PlaceInRoot(bullet, weapon.GetNode()->Position());
        float a = engine::Random::Range(0.0f, 6.2831853f);
        BulletData data = weapon.MakeData();
        data.Dir = {std::cos(a), 0, std::sin(a)};
        data.Spd = weapon.EffectiveSpd();
        data.Duration = weapon.EffectiveDuration();
        StartBullet(bullet, path, data);
    });
}
