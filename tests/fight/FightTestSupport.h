#pragma once
// Shared pieces of the fight tests: a tank built in code (the template's node tree without
// art), weapon classes made of the inventory base, and table rows to tweak.
#include <initializer_list>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "fight/FightMgr.h"
#include "fight/TankCtrl.h"
#include "fight/weapons/WeaponCtrl.h"
#include "meta/FixtureTables.h"
#include "tables/LmCfgUtils.h"

namespace fighttest {

// A tank node as the template lays it out: body sprite and animator on the root, the HP
// bar, damage-number, mount and pickup-zone nodes as children. It becomes the fight's tank
// before Init, as the fight's entry does.
inline TankCtrl* MakeTank(const cfgs::Tank& cfg, bool init = true) {
    engine::Node* node = engine::Node::Create("Tank(Clone)");
    auto* spr = node->AddComponent<engine::SpriteRenderer>();
    auto* anim = node->AddComponent<engine::Animator>();
    engine::Node* hpBar = engine::Node::Create("HpBar", node);
    engine::Node* dmgPos = engine::Node::Create("DmgPos", node);
    dmgPos->SetLocalPosition({0, 0, 0.3f});
    engine::Node* firePos = engine::Node::Create("FirePos", node);
    firePos->SetLocalPosition({0.1f, 0, 0.05f});
    engine::Node* pickup = engine::Node::Create("PickupArea", node);
    auto* tank = node->AddComponent<TankCtrl>();
    tank->Spr = spr;
    tank->HitFlash = node->AddComponent<LmHitFlash>();
    tank->Anim = anim;
    tank->HpBar = hpBar;
    tank->DmgPos = dmgPos;
    tank->FirePos = firePos;
    tank->PickupArea = pickup;
    FightMgr::Instance().TankCtrl = tank;
    if (init) tank->Init(cfg);
    return tank;
}

// Weapon ids mountable by their class name, with the inventory base as their class.
inline void RegisterWeapons(std::initializer_list<int> ids) {
    for (int id : ids) engine::ComponentRegistry::Register<WeaponCtrl>(WeaponCtrl::ClassNameOf(id));
}

inline const cfgs::Tank& RealTank(int id) { return cfgs::LmCfgUtils::Tables().TbTank.Get(id); }

// A tank row with only the given base HP (and nothing else), for rules shown on plain numbers.
inline cfgs::Tank PlainTank(float hp) {
    cfgs::Tank t;
    t.Id = 99;
    t.BaseAttrList = {cfgs::Attr{}};
    t.BaseAttrList[0].Key = cfgs::EAttrKey::Hp;
    t.BaseAttrList[0].Value = hp;
    return t;
}

inline cfgs::Attr MakeAttr(cfgs::EAttrKey key, float value) {
    cfgs::Attr a;
    a.Key = key;
    a.Value = value;
    return a;
}

}  // namespace fighttest
