/*
 * Keeps a gem's worth and sprite in step, and pays the worth to the tank on collection.
 */
#include "fight/pickups/PickupCtrl4001.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "fight/TankCtrl.h"
#include "fight/TankData.h"
#include "fight/monsters/FightLink.h"
#include "fight/pickups/PickupMgr.h"
#include "framework/res/LmResUtils.h"

void PickupCtrl4001::Init(int exp, bool isExt) {
    _exp = exp;
    _isExt = isExt;
    // Adding nothing picks the sprite for the worth just set, replacing a pooled gem's old look.
    AddExp(0);
}

void PickupCtrl4001::AddExp(int exp) {
    _exp += exp;
    // Range leaves out its upper bound, so 11 gives "oil10" at most.
    _spriteName = _isExt ? "oil" + std::to_string(engine::Random::Range(4, 11)) : PlainSpriteName(_exp);
    if (Spr) LmResUtils::SetImgFromAtlas(Spr.Get(), Atlas, _spriteName);
}

std::string PickupCtrl4001::PlainSpriteName(int exp) {
    if (exp <= 2) return "oil1";
    return exp < 10 ? "oil2" : "oil3";
}

void PickupCtrl4001::Pickup() {
    TankCtrl* tank = FightLink::Tank();
    if (tank && tank->Data) tank->Data->AddExp(static_cast<float>(_exp));
    // The gem leaves its own list before _finish() pools it; 0 keeps gems out of the collection
    // counts.
    PickupMgr::Instance().RemoveExp(this);
    _finish(0);
}

void PickupCtrl4001::Reflect(engine::ClassBuilder<PickupCtrl4001>& c) { c.Field("Spr", &PickupCtrl4001::Spr); }
