/*
 * Aims a fan of shots at one random monster. _atk stores the unit direction to the monster in
 * _fireDir, and every _fire turns that same stored vector by the angle for the current BulletIdx,
 * so the fan keeps its centre even if the monster moves.
 */
#include "fight/weapons/WeaponCtrl1007.h"

#include "engine/core/Node.h"
#include "fight/bullets/BulletCtrl.h"
#include "fight/monsters/MonsterCtrl.h"
#include "fight/monsters/MonsterMgr.h"
#include "tables/WeaponAttr.h"

// With o = 4, n = 3 gives 0, 4, -4 and n = 4 gives 2, -2, 6, -6. The halved index is the rank of a
// left and right pair, and the parity of i picks the side.
float WeaponCtrl1007::FanAngle(int i, int n, int offset) {
    float o = static_cast<float>(offset);
    if (n % 2 == 1) {
        float k = static_cast<float>((i + 1) / 2);
        return i % 2 == 1 ? o * k : -o * k;
    }
    float k = static_cast<float>(i / 2);
    return i % 2 == 0 ? o * k + 2 : -o * k - 2;
}

void WeaponCtrl1007::_atk() {
    MonsterMgr::MonsterList targets = MonsterMgr::Instance().GetRandomMonsters(1);
    MonsterCtrl* target = targets.empty() ? nullptr : targets.front().Get();
    if (!target) {
        // A zero direction also makes _fire drop a shot that is still due from an earlier volley.
        _fireDir = {};
        return;
    }
    _fireDir = (target->Position() - TankPosition()).Normalized();
    WeaponCtrl::_atk();
}

engine::Vec3 WeaponCtrl1007::_calcDir() {
    float angle = FanAngle(BulletIdx, BulletNum, BulletAngleOffset);
    return engine::Quat::Euler(0, angle, 0) * _fireDir;
}

void WeaponCtrl1007::_fire() {
    if (_fireDir.SqrMagnitude() < 1e-10f) return;
    engine::Vec3 dir = _calcDir();
    // The index moves on only after dir is computed; the callback holds dir by value, so later
    // shots cannot change it.
    BulletIdx += 1;
    std::string path = BulletPath();
    Launch(path, [dir, path](WeaponCtrl& weapon, engine::Node& bullet) {
        PlaceInRoot(bullet, weapon.GetNode()->Position());
        BulletData data = weapon.MakeData();
        data.Spd = weapon.EffectiveSpd();
        data.Dir = dir;
        data.Pierce = weapon.AttrCfg->Pierce;
        StartBullet(bullet, path, data);
    });
}
