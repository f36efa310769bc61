/*
 * Adds a growth tween to the parent's ticking zone, started after the parent's Init and killed
 * before its return.
 */
#include "fight/bullets/BulletCtrl2009.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "fight/FightMgr.h"
#include "fight/TankCtrl.h"
#include "tables/LmCfgUtils.h"

float BulletCtrl2009::Growth() {
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    if (!tank || !tank->Data) return 0;
    float bonus = tank->Data->GetAttr(cfgs::EAttrKey::SpdAdd) + tank->Data->GetAttr(cfgs::EAttrKey::BSpdAdd);
    // The bonus is in percent: a GrowSpd2009 of 2 with 50 points adds 1 to each axis.
    return cfgs::LmCfgUtils::GlobalCfg().GrowSpd2009 * bonus / 100;
}

void BulletCtrl2009::Init(const BulletData& data) {
    BulletCtrl1009::Init(data);
    engine::Node* node = GetNode();
    node->SetEulerAngles({0, 0, 0});
    float g = Growth();
    // Without a time limit there is no span to grow over, so the zone keeps its size.
    if (g != 0 && data.Duration > 0) {
        engine::Vec3 s = node->LocalScale();
        engine::NodeTweens::Scale(node, {s.x + g, s.y + g, s.z + g}, data.Duration).SetEase(engine::Ease::Linear);
    }
}

void BulletCtrl2009::_return() {
    // A zone that ends early would otherwise go on being scaled after its return.
    engine::TweenManager::Instance().KillTarget(GetNode());
    BulletCtrl1009::_return();
}
