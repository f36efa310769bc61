#include "fight/weapons/WeaponCtrl1002.h"

#include "engine/core/Node.h"
#include "fight/bullets/BulletCtrl.h"
#include "fight/monsters/MonsterCtrl.h"
#include "fight/monsters/MonsterMgr.h"
#include "tables/WeaponAttr.h"

void WeaponCtrl1002::_fire() {
    MonsterMgr::MonsterList targets = MonsterMgr::Instance().GetNearestMonsters(Position(), 1);
    if (targets.empty()) return;
    engine::Ref<MonsterCtrl> target = targets.front();
    BulletIdx += 1;
    std::string path = BulletPath();
    Launch(path, [target, path](WeaponCtrl& weapon, engine::Node& bullet) {
        PlaceInRoot(bullet, weapon.GetNode()->Position());
        BulletData data = weapon.MakeData();
        // A target freed meanwhile leaves no direction: the shell then stays where it is
        // fired until it leaves the screen, as a shot without a direction does.
        if (MonsterCtrl* m = target.Get()) data.Dir = (m->Position() - TankPosition()).Normalized();
        data.Spd = weapon.EffectiveSpd();
        data.Pierce = weapon.AttrCfg->Pierce;
        StartBullet(bullet, path, data);
    });
}
