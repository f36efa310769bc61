#include "fight/weapons/WeaponCtrl2013.h"

#include "engine/core/Node.h"
#include "engine/task/TaskScheduler.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "fight/FightMgr.h"
#include "fight/FightRoot.h"
#include "fight/TankCtrl.h"
#include "framework/events/LmTimerExt.h"
#include "framework/res/LmPoolMgr.h"

bool WeaponCtrl2013::Init(int32_t id) {
    // The base form's Init would bring a single doll: the shared part is redone here.
    if (!WeaponCtrl::Init(id)) return false;
    engine::Spawn(CreateDolls(engine::Ref<WeaponCtrl2013>(this), DollPath()));
    BulletNum = EffectiveNum();
    if (BulletNum >= 1)
        LmTimerExt::Schedule(this, LmTimerCallback(this, &WeaponCtrl::_fire), 1.0f / static_cast<float>(BulletNum), -1, 0);
    return true;
}

engine::Task<void> WeaponCtrl2013::CreateDolls(engine::Ref<WeaponCtrl2013> self, std::string path) {
    for (int i = 0; i < 2; ++i) {
        engine::Ref<engine::Node> node = co_await LmPoolMgr::Get(path, 0);
        if (!node) co_return;
        WeaponCtrl2013* weapon = self.Get();
        TankCtrl* tank = Tank();
        if (!weapon || weapon->Disabled() || !tank) {
            LmPoolMgr::Instance().Return(path, node);
            co_return;
        }
        node->SetParent(tank->GetNode(), false);
        node->SetLocalPosition({});
        engine::Ref<WeaponCtrl1013Prefab> prefab(node->GetComponent<WeaponCtrl1013Prefab>());
        (i == 0 ? weapon->_prefab1 : weapon->_prefab2) = prefab;
    }
    if (WeaponCtrl2013* weapon = self.Get()) weapon->UpdateBSpd();
}

void WeaponCtrl2013::Spin(WeaponCtrl1013Prefab* prefab, float sign, float period) {
    engine::Node* node = prefab->GetNode();
    engine::TweenManager::Instance().KillTarget(node);
    engine::NodeTweens::LocalRotate(node, {0, 360 * sign, 0}, period, engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetLink(node);
}

void WeaponCtrl2013::UpdateBSpd() {
    WeaponCtrl1013Prefab* first = _prefab1.Get();
    WeaponCtrl1013Prefab* second = _prefab2.Get();
    if (Disabled() || !first || !second) return;
    float period = RotateDuration / (1 + Attr(cfgs::EAttrKey::BSpdAdd) / 100);
    Spin(first, 1, period);
    Spin(second, -1, period);
}

void WeaponCtrl2013::Evo() { WeaponCtrl::Evo(); }

void WeaponCtrl2013::_fire() {
    WeaponCtrl1013Prefab* first = _prefab1.Get();
    WeaponCtrl1013Prefab* second = _prefab2.Get();
    if (!first || !second) return;
    _fire1(first);
    _fire1(second);
}

void WeaponCtrl2013::_fire1(WeaponCtrl1013Prefab* prefab) {
    if (Disabled() || !InFire() || !prefab || !prefab->doll || !prefab->area) return;
    _bombFrom(*prefab);
}
