/*
 * Launches an explosion at a given point from the weapon's usual bullet data.
 */
#include "fight/weapons/WeaponCtrl2010.h"

#include "engine/core/Node.h"
#include "fight/bullets/BulletCtrl.h"

void WeaponCtrl2010::ReDmgBoom(engine::Vec3 pos) {
    std::string path = BulletPath("_1");
    // Read at the call, so a later change of the attribute does not alter this explosion.
    float reDmg = Attr(cfgs::EAttrKey::ReDmg);
    Launch(path, [pos, path, reDmg](WeaponCtrl& weapon, engine::Node& boom) {
        PlaceInRoot(boom, pos);
        BulletData data = weapon.MakeData();
        data.ExtAtkAdd = reDmg;
        StartBullet(boom, path, data);
    });
}
