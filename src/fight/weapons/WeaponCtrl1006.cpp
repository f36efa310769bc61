/*
 * Sets blades in an even ring on the weapon's own node, so they travel with it; _atk works out one
 * turning speed that the blades read as they arrive.
 */
#include "fight/weapons/WeaponCtrl1006.h"

#include "engine/core/Node.h"
#include "fight/bullets/BulletCtrl1006.h"
#include "tables/WeaponAttr.h"

void WeaponCtrl1006::_atk() {
    float radius = AttrCfg->Area * (1 + Attr(cfgs::EAttrKey::AtkAreaAdd) / 100) * 0.4f;
    // Speed over radius is an angle in radians, turned into degrees: speed 2 at radius 1 gives
    // about 114.6. A radius of 0 gives 0 instead of a division by zero.
    _angleDeg = radius > 0 ? EffectiveSpd() / radius * 57.29578f : 0.0f;
    // Comes last because the base may fire the shots at once.
    WeaponCtrl::_atk();
}

void WeaponCtrl1006::_fire() {
    // Four blades stand at 0, 90, 180 and 270 degrees.
    float angle = BulletNum > 0 ? static_cast<float>(BulletIdx) * 360.0f / static_cast<float>(BulletNum) : 0.0f;
    BulletIdx += 1;
    std::string path = BulletPath();
    Launch(path, [angle, path](WeaponCtrl& weapon, engine::Node& bullet) {
        bullet.SetParent(weapon.GetNode(), false);
        bullet.SetLocalPosition({0, 0, 0});
        bullet.SetLocalEulerAngles({0, angle, 0});
        BulletData data = weapon.MakeData();
        data.Duration = weapon.EffectiveDuration();
        auto* blade = dynamic_cast<BulletCtrl1006*>(StartBullet(bullet, path, data));
        if (!blade) return;
        blade->AngleDeg = static_cast<WeaponCtrl1006&>(weapon)._angleDeg;
        // Listed so that ResetHitDelay reaches it.
        weapon.HasBullets.emplace_back(blade);
    });
}
