#include "fight/weapons/WeaponCtrl1008.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "fight/TankCtrl.h"
#include "fight/bullets/BulletCtrl.h"

void WeaponCtrl1008::_fire() {
    BulletIdx += 1;
    std::string path = BulletPath();
    Launch(path, [path](WeaponCtrl& weapon, engine::Node& bullet) {
        TankCtrl* tank = Tank();
        bullet.SetParent(tank ? tank->GetNode() : weapon.GetNode()->Parent(), false);
        bullet.SetLocalPosition({0, 0, 0});
        BulletData data = weapon.MakeData();
        // One cooldown long, so each volley's aura lasts until the next one. A cooldown of
        // 0 would mean no time limit, and an aura a frame piling up on the tank for good.
        data.Duration = std::max(weapon.EffectiveCd(), MinAuraLife);
        StartBullet(bullet, path, data);
    });
}
