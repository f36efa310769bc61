/*
 * Throws bombs whose sideways lean is fixed when the shot is due, while the speed up the screen is
 * read once the instance arrives.
 */
#include "fight/weapons/WeaponCtrl1004.h"

#include "engine/core/Node.h"
#include "fight/bullets/BulletCtrl1004.h"
#include "tables/WeaponAttr.h"

void WeaponCtrl1004::_fire() {
    // Shot 0 has no lean; shot 3 gets 0.6.
    float step = static_cast<float>(BulletIdx) * 0.2f;
    float spdX = TankMirrored() ? step : -step;
    BulletIdx += 1;
    std::string path = BulletPath();
    Launch(path, [spdX, path](WeaponCtrl& weapon, engine::Node& bullet) {
        PlaceInRoot(bullet, weapon.GetNode()->Position());
        BulletData data = weapon.MakeData();
        data.Pierce = weapon.AttrCfg->Pierce;
        auto* bomb = dynamic_cast<BulletCtrl1004*>(StartBullet(bullet, path, data));
        if (!bomb) return;
        // Set after StartBullet, which finds and initialises the component holding these speeds.
        bomb->SpdZ = weapon.EffectiveSpd();
        bomb->SpdX = spdX;
    });
}
