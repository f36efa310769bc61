/*
 * Reads the state of the running fight from FightMgr on each call and keeps nothing of its own, so
 * callers see a new tank, level or wave at once. The tank getters all go through Tank and the
 * effects through SceneRoot, which share one rule: an object already being destroyed counts as
 * absent. Sound, effects and damage numbers are handed on to their own systems.
 */
#include "fight/monsters/FightLink.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "fight/AnimUtils.h"
#include "fight/FightMgr.h"
#include "fight/FightRoot.h"
#include "fight/TankCtrl.h"
#include "fight/TankData.h"
#include "framework/audio/LmAudioMgr.h"

// The result may be null and holds for the moment; ask again rather than store it across frames.
TankCtrl* FightLink::Tank() {
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    return tank && !tank->IsDestroying() ? tank : nullptr;
}

engine::Node* FightLink::TankNode() {
    TankCtrl* tank = Tank();
    return tank ? tank->GetNode() : nullptr;
}

engine::Vec3 FightLink::TankPos() {
    engine::Node* node = TankNode();
    return node ? node->Position() : engine::Vec3{};
}

int FightLink::TankLv() {
    TankCtrl* tank = Tank();
    return tank && tank->Data ? tank->Data->Lv : 1;
}

float FightLink::TankAttr(cfgs::EAttrKey key) {
    TankCtrl* tank = Tank();
    return tank && tank->Data ? tank->Data->GetAttr(key) : 0.0f;
}

// Falls back to 1 where TankAttr falls back to 0.
float FightLink::TankLuck() {
    TankCtrl* tank = Tank();
    return tank && tank->Data ? tank->Data->GetLuck() : 1.0f;
}

void FightLink::HurtTank(const LmDmgData& dmgData) {
    if (TankCtrl* tank = Tank()) tank->Hurt(dmgData);
}

engine::Node* FightLink::SceneRoot() {
    FightRoot* root = FightMgr::Instance().FightRoot.Get();
    return root && !root->IsDestroying() ? root->GetNode() : nullptr;
}

// Returns a reference in every case: without a fight camera the engine's main one stands in.
const engine::Camera& FightLink::MainCam() {
    const engine::Camera* cam = FightMgr::Instance().MainCam;
    return cam ? *cam : engine::Camera::Main();
}

const cfgs::Level* FightLink::Level() { return FightMgr::Instance().LevelCfg; }

const cfgs::Wave* FightLink::Wave() { return FightMgr::Instance().WaveCfg; }

// No level counts as not horizontal.
bool FightLink::IsHorizontal() {
    const cfgs::Level* level = Level();
    return level && level->SpawnType == cfgs::ELevelSpawnType::Horizontal;
}

int FightLink::BoxId() { return FightMgr::Instance().BoxId; }

int FightLink::BgmId() { return FightMgr::Instance().BgmId; }

void FightLink::ShowTextFly(engine::Vec3 pos, std::string str, LmEDmgType dmgType) {
    FightMgr::ShowTextFly(pos, std::move(str), dmgType);
}

void FightLink::PlayBgm(std::string addrKey, bool loop) { LmAudioMgr::Instance().PlayBgm(std::move(addrKey), loop); }

void FightLink::PlayAnim(std::string addrKey, engine::Vec3 pos) {
    AnimUtils::PlayAnim(std::move(addrKey), SceneRoot(), pos);
}
