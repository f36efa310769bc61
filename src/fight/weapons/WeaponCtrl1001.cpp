/*
 * Fires one slash per shot, fixing its place and facing when the shot is due and applying them
 * once the pooled instance arrives.
 */
#include "fight/weapons/WeaponCtrl1001.h"

#include "engine/core/Node.h"
#include "fight/bullets/BulletCtrl.h"

void WeaponCtrl1001::_fire() {
    engine::Vec3 pos = Position();
    pos.z += static_cast<float>(BulletIdx) * 0.08f;
    float sign = TankMirrored() ? -1.0f : 1.0f;
    // With a mirrored tank shot 0 gets -1 and shot 1 gets 1.
    if (BulletIdx % 2 == 1) sign = -sign;
    BulletIdx += 1;
    std::string path = BulletPath();
    Launch(path, [pos, sign, path](WeaponCtrl& weapon, engine::Node& bullet) {
        PlaceInRoot(bullet, pos);
        engine::Vec3 scale = bullet.LocalScale();
        // Replaces the x scale outright, so a reused instance does not keep its earlier flip.
        bullet.SetLocalScale({sign, scale.y, scale.z});
        StartBullet(bullet, path, weapon.MakeData());
    });
}
