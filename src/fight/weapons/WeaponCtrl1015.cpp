/*
 * Fires a burst of ShotCount bullets from one task, each in a fixed direction. The loop awaits one
 * pooled bullet at a time, so the next request starts only after the previous bullet has been
 * launched. Position and stats are read from the weapon after each wait, so a change during the
 * burst affects the remaining shots, while the bullet path stays as it was at the start.
 */
#include "fight/weapons/WeaponCtrl1015.h"

#include "engine/core/Node.h"
#include "engine/task/TaskScheduler.h"
#include "fight/FightMgr.h"
#include "fight/FightRoot.h"
#include "fight/bullets/BulletCtrl.h"
#include "framework/res/LmPoolMgr.h"
#include "framework/utils/LmVecUtils.h"
#include "tables/WeaponAttr.h"

void WeaponCtrl1015::_fire() {
    WeaponCtrl::_fire();
    engine::Spawn(FireTask(engine::Ref<WeaponCtrl1015>(this), BulletPath()));
}

engine::Task<void> WeaponCtrl1015::FireTask(engine::Ref<WeaponCtrl1015> self, std::string path) {
    for (int i = 0; i < ShotCount; ++i) {
        if (FightMgr::Instance().GameOver) co_return;
        engine::Ref<engine::Node> bullet = co_await LmPoolMgr::Get(path, 0);
        if (!bullet) co_return;
        WeaponCtrl1015* weapon = self.Get();
        // The weapon or the fight may have gone during the load, and the bullet just received must
        // then return to its pool.
        if (!weapon || !FightMgr::Instance().FightRoot) {
            LmPoolMgr::Instance().Return(path, bullet);
            co_return;
        }
        PlaceInRoot(*bullet, weapon->Position());
        BulletData data = weapon->MakeData();
        // A shortened list repeats its angles rather than reading past its end.
        const std::vector<int>& angles = weapon->_angleList;
        // With three angles left in the list, the fourth shot (i = 3) uses index 0 again.
        float angle = angles.empty() ? 0.0f : static_cast<float>(angles[static_cast<size_t>(i) % angles.size()]);
        data.Dir = LmVecUtils::GetDirFromAngle3D(angle).Normalized();
        data.Spd = weapon->EffectiveSpd();
        data.Pierce = weapon->AttrCfg->Pierce;
        StartBullet(*bullet, path, data);
    }
}
