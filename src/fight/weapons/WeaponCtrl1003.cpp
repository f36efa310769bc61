/*
 * Fires straight shots along the tank's last direction, which is read when the pooled instance
 * arrives, not when the shot is due.
 */
#include "fight/weapons/WeaponCtrl1003.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "fight/TankCtrl.h"
#include "fight/bullets/BulletCtrl.h"
#include "tables/WeaponAttr.h"

void WeaponCtrl1003::_fire() {
    BulletIdx += 1;
    std::string path = BulletPath();
    Launch(path, [path](WeaponCtrl& weapon, engine::Node& bullet) {
        // A single shot gives 0, dead centre; five give 0.08 to either side.
        float m = static_cast<float>(weapon.BulletNum - 1) * 0.02f;
        float r = engine::Random::Range(-m, m);
        TankCtrl* tank = Tank();
        engine::Vec2 d = tank ? tank->LastDir : engine::Vec2{-1, 0};
        // (-d.y, d.x) is d turned by 90 degrees, so r moves the start sideways only.
        PlaceInRoot(bullet, weapon.GetNode()->Position() + engine::Vec3{-d.y * r, 0, d.x * r});
        BulletData data = weapon.MakeData();
        data.Dir = {d.x, 0, d.y};
        data.Spd = weapon.EffectiveSpd();
        data.Pierce = weapon.AttrCfg->Pierce;
        StartBullet(bullet, path, data);
    });
}
