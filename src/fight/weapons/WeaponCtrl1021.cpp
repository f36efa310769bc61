/*
 * Keeps a count of shield charges and a display that follows it. The cooldown adds charges through
 * _atk, Use spends them, and both end in _showCharges. The display loads asynchronously, and the
 * count works without it.
 */
#include "fight/weapons/WeaponCtrl1021.h"

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/task/TaskScheduler.h"
#include "fight/FightMgr.h"
#include "fight/TankCtrl.h"
#include "fight/monsters/MonsterCtrl.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/res/LmResUtils.h"
#include "tables/Weapon.h"
#include "tables/WeaponAttr.h"

bool WeaponCtrl1021::Init(int32_t id) {
    if (!WeaponCtrl::Init(id)) return false;
    engine::Spawn(InitShieldTask(engine::Ref<WeaponCtrl1021>(this)));
    return true;
}

engine::Task<void> WeaponCtrl1021::InitShieldTask(engine::Ref<WeaponCtrl1021> self) {
    TankCtrl* tank = Tank();
    engine::SpriteRenderer* spr = tank ? tank->Spr.Get() : nullptr;
    // The shield hangs on the tank's sprite node if there is one, otherwise on the tank's own
    // node.
    engine::Node* parent = spr ? spr->GetNode() : (tank ? tank->GetNode() : nullptr);
    engine::Ref<engine::Node> node = co_await LmResUtils::Instantiate(ShieldPrefab, parent);
    WeaponCtrl1021* weapon = self.Get();
    if (!weapon) {
        // No weapon is left to own the new display, so it is destroyed here.
        if (node) node->Destroy();
        co_return;
    }
    // The first charge exists even when the display failed to load.
    weapon->CurNum = 1;
    if (!node) co_return;
    weapon->_shield = engine::Ref<Shield>(node->GetComponent<Shield>());
    // The tank may already be mirrored when the display arrives, so its present state is applied
    // at once.
    weapon->FlipX(TankMirrored());
    weapon->_showCharges();
}

void WeaponCtrl1021::_atk() {
    // With Num 3 the count climbs to 3 and stays there. A count above a lowered Num is not cut
    // back; it only stops growing.
    if (CurNum >= AttrCfg->Num) return;
    CurNum += 1;
    _showCharges();
}

void WeaponCtrl1021::Use(MonsterCtrl* attacker) {
    // This guard keeps the count from going below 0 when Use is called without a charge.
    if (CurNum <= 0) return;
    CurNum -= 1;
    TankCtrl* tank = Tank();
    if (tank) {
        engine::Node* at = tank->DmgPos ? tank->DmgPos.Get() : tank->GetNode();
        FightMgr::ShowTextFly(at->Position(), LmI18NMgr::Str(ImmuneText), LmEDmgType::Immune, true);
        tank->SetDaddy(AttrCfg->Duration);
    }
    // The charge is spent and the attacker knocked back even when there is no tank to protect.
    if (attacker) attacker->Knockback(Cfg->Knockback);
    _showCharges();
}

void WeaponCtrl1021::_showCharges() {
    Shield* shield = _shield.Get();
    if (!shield) return;
    if (CurNum <= 0) {
        shield->GetNode()->SetActive(false);
        return;
    }
    // The node may have been hidden at 0 charges, so it is shown again before its colour is set.
    shield->GetNode()->SetActive(true);
    shield->SwitchColor(CurNum);
}

void WeaponCtrl1021::FlipX(bool flipped) {
    Shield* shield = _shield.Get();
    if (shield && shield->Spr) shield->Spr->SetFlipX(flipped);
}
