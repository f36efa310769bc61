/*
 * Spreads a volley evenly over a full circle by turning each shot's index into an angle: with
 * BulletNum 8, indexes 0, 1 and 2 give 0, 45 and 90 degrees. A BulletNum of 0 gives angle 0
 * instead of a division by zero.
 */
#include "fight/weapons/WeaponCtrl2004.h"

#include "engine/core/Node.h"
#include "fight/bullets/BulletCtrl.h"
#include "framework/utils/LmVecUtils.h"
#include "tables/WeaponAttr.h"

void WeaponCtrl2004::_fire() {
    float angle = BulletNum > 0 ? static_cast<float>(BulletIdx) * 360.0f / static_cast<float>(BulletNum) : 0.0f;
    WeaponCtrl::_fire();
    std::string path = BulletPath();
    Launch(path, [angle, path](WeaponCtrl& weapon, engine::Node& bullet) {
        PlaceInRoot(bullet, weapon.GetNode()->Position());
        BulletData data = weapon.MakeData();
        data.Spd = weapon.EffectiveSpd();
        data.Dir = LmVecUtils::GetDirFromAngle3D(angle);
        data.Pierce = weapon.AttrCfg->Pierce;
        StartBullet(bullet, path, data);
    });
}
