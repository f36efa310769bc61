#include "fight/weapons/WeaponCtrl1005.h"

#include "engine/core/Node.h"
#include "fight/bullets/BulletCtrl.h"
#include "fight/monsters/MonsterCtrl.h"

void WeaponCtrl1005::_atk() {
    BulletNum = EffectiveNum();
    _monsters = MonsterMgr::Instance().GetNearestMonsters(Position(), BulletNum);
    if (_monsters.empty()) return;
    WeaponCtrl::_atk();
}

void WeaponCtrl1005::_fire() {
    if (BulletIdx >= static_cast<int>(_monsters.size())) return;
    // A target freed since the volley began gives no direction; the blade then only waits
    // for the screen edge like a shot without direction.
    MonsterCtrl* target = _monsters[BulletIdx].Get();
    engine::Vec3 v = target ? target->Position() - TankPosition() : engine::Vec3{};
    BulletIdx += 1;
    std::string path = BulletPath();
    Launch(path, [v, path](WeaponCtrl& weapon, engine::Node& bullet) {
        PlaceInRoot(bullet, weapon.GetNode()->Position());
        BulletData data = weapon.MakeData();
        data.Dir = v.Normalized();
        data.Spd = weapon.EffectiveSpd();
        StartBullet(bullet, path, data);
    });
}
