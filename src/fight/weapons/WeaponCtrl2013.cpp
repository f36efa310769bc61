/*
 * Init spawns a coroutine that loads the two dolls one after the other, and starts the shots
 * without waiting for it. The spin and the fire both test the two stored refs, so shots that come
 * too early pass without effect.
 */
#include "fight/weapons/WeaponCtrl2013.h"

#include "engine/core/Node.h"
#include "engine/task/TaskScheduler.h"
#include "fight/FightMgr.h"
#include "fight/FightRoot.h"
#include "framework/res/LmPoolMgr.h"

bool WeaponCtrl2013::Init(int32_t id) {
    // The base form's Init would bring a single doll: the shared part is redone here.
    if (!WeaponCtrl::Init(id)) return false;
    engine::Spawn(CreateDolls(engine::Ref<WeaponCtrl2013>(this), DollPath()));
    _startShots();
    return true;
}

engine::Task<void> WeaponCtrl2013::CreateDolls(engine::Ref<WeaponCtrl2013> self, std::string path) {
    for (int i = 0; i < 2; ++i) {
        engine::Ref<engine::Node> node = co_await LmPoolMgr::Get(path, 0);
        // A failed load or a refused seat ends the whole coroutine, so when the first doll fails
        // the second is not requested.
        if (!node || !_seatDoll(self.Get(), path, node)) co_return;
        engine::Ref<WeaponCtrl1013Prefab> prefab(node->GetComponent<WeaponCtrl1013Prefab>());
        (i == 0 ? self->_prefab1 : self->_prefab2) = prefab;
    }
    // The spin needs both refs, so it is started here, after the loop has stored the second one.
    if (WeaponCtrl2013* weapon = self.Get()) weapon->UpdateBSpd();
}

void WeaponCtrl2013::UpdateBSpd() {
    WeaponCtrl1013Prefab* first = _prefab1.Get();
    WeaponCtrl1013Prefab* second = _prefab2.Get();
    if (Disabled() || !first || !second) return;
    _spin(first->GetNode(), 1);
    _spin(second->GetNode(), -1);
}

// Goes straight to WeaponCtrl, so nothing that 1013 does in its own Evo runs here.
void WeaponCtrl2013::Evo() { WeaponCtrl::Evo(); }

void WeaponCtrl2013::_fire() {
    WeaponCtrl1013Prefab* first = _prefab1.Get();
    WeaponCtrl1013Prefab* second = _prefab2.Get();
    if (!first || !second) return;
    _fire1(first);
    _fire1(second);
}

void WeaponCtrl2013::_fire1(WeaponCtrl1013Prefab* prefab) {
    // Checked for each doll, so one lacking its doll or area part does not stop the other from
    // firing.
    if (Disabled() || !InFire() || !prefab || !prefab->doll || !prefab->area) return;
    _bombFrom(*prefab);
}
