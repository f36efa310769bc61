/*
 * Fires the first strike at once and leaves the rest to a coroutine, which shows a warning zone
 * and then a marker on the same point before the second strike. The coroutine reaches the weapon
 * through a Ref and asks it again after the waits, since the weapon may have gone. Each pooled
 * node is returned under the path it was taken from.
 */
#include "fight/weapons/WeaponCtrl2011.h"

#include "engine/core/Node.h"
#include "engine/task/Awaitables.h"
#include "engine/task/TaskScheduler.h"
#include "fight/FightMgr.h"
#include "fight/FightRoot.h"
#include "fight/bullets/BulletCtrl.h"
#include "framework/res/LmPoolMgr.h"
#include "tables/WeaponAttr.h"

namespace {

std::string PathOf(int32_t id, const char* suffix) {
    return std::string(WeaponCtrl::BulletFolder) + std::to_string(id) + suffix + ".prefab";
}

}  // namespace

// An effective cooldown of 3 s gives 3 x 0.333, just under 1 s.
float WeaponCtrl2011::WarningTime() const { return EffectiveCd() * 0.333f; }

void WeaponCtrl2011::_fireTrue(engine::Vec3 targetPos) {
    if (!FightMgr::Instance().FightRoot) return;
    StrikeAt(BulletPath(), targetPos);
    // Scale and warning time are fixed at the shot, so attribute changes during the waits do not
    // touch this strike. An Area of 2 with a 50 percent bonus gives 2 x 1.5 = 3.
    float zoneScale = AttrCfg->Area * (1 + Attr(cfgs::EAttrKey::AtkAreaAdd) / 100);
    engine::Spawn(FollowUp(engine::Ref<WeaponCtrl2011>(this), targetPos, WarningTime(), zoneScale));
}

engine::Task<void> WeaponCtrl2011::FollowUp(engine::Ref<WeaponCtrl2011> self, engine::Vec3 target, float warnTime,
                                            float zoneScale) {
    WeaponCtrl2011* weapon = self.Get();
    if (!weapon) co_return;
    // Copied before the first wait, so building the later paths does not need the weapon.
    int32_t id = weapon->WeaponId();
    std::string zonePath = PathOf(id, "_4");
    engine::Ref<engine::Node> zone = co_await PlaceAt(zonePath, target);
    if (!zone) co_return;
    zone->SetLocalScale({zoneScale, zoneScale, zoneScale});
    co_await engine::Delay(warnTime);
    // Returned before the fight check below, so the zone goes back to its pool even when the fight
    // ended during the wait.
    if (zone) LmPoolMgr::Instance().Return(zonePath, zone);
    if (!FightMgr::Instance().FightRoot) co_return;
    std::string markerPath = PathOf(id, "_2");
    engine::Ref<engine::Node> marker = co_await PlaceAt(markerPath, target);
    if (!marker) co_return;
    co_await engine::Delay(SecondMarkerTime);
    if (marker) LmPoolMgr::Instance().Return(markerPath, marker);
    if (WeaponCtrl2011* w = self.Get()) w->_fireTrue2(target);
}

engine::Task<engine::Ref<engine::Node>> WeaponCtrl2011::PlaceAt(std::string path, engine::Vec3 target) {
    engine::Ref<engine::Node> node = co_await LmPoolMgr::Get(path, 0);
    if (!node) co_return node;
    if (!FightMgr::Instance().FightRoot) {
        LmPoolMgr::Instance().Return(path, node);
        co_return engine::Ref<engine::Node>{};
    }
    PlaceInRoot(*node, target);
    co_return node;
}

void WeaponCtrl2011::_fireTrue2(engine::Vec3 targetPos) { StrikeAt(BulletPath("_3"), targetPos); }
