// BulletCtrl, in sections: launch; the frame step and motion; contacts and hits; the end;
// registration.
#include "fight/bullets/BulletCtrl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "fight/AnimUtils.h"
#include "fight/FightMgr.h"
#include "fight/FightRoot.h"
#include "fight/TankCtrl.h"
#include "fight/bullets/BulletCtrl1004.h"
#include "fight/bullets/BulletCtrl1005.h"
#include "fight/bullets/BulletCtrl1006.h"
#include "fight/bullets/BulletCtrl1008.h"
#include "fight/bullets/BulletCtrl1009.h"
#include "fight/bullets/BulletCtrl1010.h"
#include "fight/monsters/MonsterCtrl.h"
#include "fight/weapons/WeaponCtrl.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/events/LmTimerExt.h"
#include "framework/res/LmPoolMgr.h"
#include "framework/utils/LmVecUtils.h"
#include "framework/utils/LmViewUtils.h"
#include "tables/LmCfgUtils.h"

using cfgs::EAttrKey;
using engine::Vec3;

namespace {

// A squared length: directions shorter than 1e-5 count as none, so Init keeps the node's rotation
// and _move leaves the bullet in place.
constexpr float MinSqrDir = 1e-10f;

// Gives 0 without a tank or its Data, which turns the percent factors in Init into 1.
float TankAttr(EAttrKey key) {
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    return tank && tank->Data ? tank->Data->GetAttr(key) : 0.0f;
}

// Without a tank the luck is 0, hence the crit chance is 0 too.
float TankLuck() {
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    return tank && tank->Data ? tank->Data->GetLuck() : 0.0f;
}

float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

}  // namespace

// ---- launch

void BulletCtrl::Init(const BulletData& data) {
    Data = data;
    const WeaponCtrl* weapon = data.WeaponCtrl.Get();
    Dmg = 0;
    _knockback = 0;
    if (weapon && weapon->AttrCfg && weapon->Cfg) {
        // The two percentages are added before they scale Atk: Atk 10 with 25 and 10 gives 10 x
        // 1.35 = 13.5, cut to 13.
        Dmg = std::trunc(weapon->AttrCfg->Atk * (1 + (TankAttr(EAttrKey::AtkAdd) + data.ExtAtkAdd) / 100));
        _knockback = weapon->Cfg->Knockback;
    }
    // The instance is pooled, so counts and hits left from its previous shot must be cleared here.
    _pierce = 0;
    Duration = 0;
    CurrHitDelay = 0;
    HitMonsters.clear();
    engine::Node* node = GetNode();
    if (data.Dir.SqrMagnitude() >= MinSqrDir) node->SetEulerAngles({0, LmVecUtils::GetAngleY(data.Dir), 0});
    if (weapon && weapon->Cfg && !weapon->Cfg->IgnoreAreaAdd) {
        // Replaces the scale instead of multiplying it, so reuse from the pool does not compound
        // the size. Only the signs survive, which keeps a mirrored axis mirrored: Area 2 with 50
        // percent turns (-1, 1, 1) into (-3, 3, 3).
        float area = weapon->AttrCfg->Area * (1 + TankAttr(EAttrKey::AtkAreaAdd) / 100);
        Vec3 s = node->LocalScale();
        node->SetLocalScale({area * Sign(s.x), area * Sign(s.y), area * Sign(s.z)});
    }
    // A pooled instance comes back on the last frame of its previous animation: start the
    // default state again, so a bullet ended by its animation ends again.
    if (auto* animator = node->GetComponent<engine::Animator>(); animator && animator->Controller())
        animator->SetController(animator->Controller());
}

// ---- the frame step and motion

void BulletCtrl::Update() {
    if (!Data) return;
    float dt = engine::Time::DeltaTime();
    if (CurrHitDelay > 0) {
        CurrHitDelay -= dt;
        if (CurrHitDelay <= 0) {
            // The weapon ends the hit window while it exists; a bullet that has outlived its
            // weapon clears its own list.
            if (WeaponCtrl* weapon = Data->WeaponCtrl.Get()) {
                weapon->ResetHitDelay();
            } else {
                ResetHitDelay();
            }
        }
    }
    // A bullet with a time limit is not tested against the screen edge. Both endings leave before
    // _move, which reads the Data that _return has unset.
    if (Data->Duration > 0) {
        Duration += dt;
        if (Duration >= Data->Duration) {
            _return();
            return;
        }
    } else {
        engine::Camera* cam = FightMgr::Instance().MainCam;
        const engine::Camera& view = cam ? *cam : engine::Camera::Main();
        if (LmViewUtils::IsOutOfWorld(view, GetNode()->Position(), OutOfWorldBuffer, OutOfWorldBuffer)) {
            _return();
            return;
        }
    }
    _move(dt);
}

void BulletCtrl::_move(float dt) {
    if (Data->Spd <= 0 || Data->Dir.SqrMagnitude() < MinSqrDir) return;
    engine::Node* node = GetNode();
    // Dir is not normalised here, so its length scales the speed: Spd 5 with a Dir of length 1
    // moves 0.1 units in a 0.02 s frame.
    node->SetPosition(node->Position() + Data->Dir * (Data->Spd * dt));
}

// ---- contacts and hits

MonsterCtrl* BulletCtrl::LiveMonsterOf(engine::Collider* other) {
    if (!other || other->Tag() != "Monster") return nullptr;
    MonsterCtrl* monster = other->GetNode()->GetComponent<MonsterCtrl>();
    return monster && monster->Data && monster->Data->CurHp > 0 ? monster : nullptr;
}

bool BulletCtrl::HasHit(const MonsterCtrl* monster) const {
    return std::any_of(HitMonsters.begin(), HitMonsters.end(),
                       [monster](const engine::Ref<MonsterCtrl>& m) { return m.Get() == monster; });
}

// The Data check sits in this final method, so overrides of _onContactStart can rely on Data being
// set.
void BulletCtrl::OnTriggerEnter(engine::Collider* other) {
    if (Data) _onContactStart(other);
}

void BulletCtrl::OnTriggerExit(engine::Collider* other) {
    if (Data) _onContactEnd(other);
}

// Neither this nor _doHit reads or fills HitMonsters, so here each new contact with a living
// monster is a hit.
void BulletCtrl::_onContactStart(engine::Collider* other) {
    if (MonsterCtrl* monster = LiveMonsterOf(other)) _doHit(monster);
}

// The comparison is strict: chance 15 beats rolls 0 to 14, 15 of 100. A fraction counts as one
// more roll, so 2.5 beats 0, 1 and 2.
bool BulletCtrl::IsCrit(float chance, int roll) { return chance > 0 && chance > static_cast<float>(roll); }

void BulletCtrl::_doHit(MonsterCtrl* monster) {
    WeaponCtrl* weapon = Data ? Data->WeaponCtrl.Get() : nullptr;
    if (!weapon || !weapon->Cfg) return;
    const cfgs::Weapon& cfg = *weapon->Cfg;
    float dmg = Dmg;
    bool crit = IsCrit(TankLuck() * static_cast<float>(cfg.Crt), engine::Random::Range(0, 100));
    if (crit) {
        _crtEffect(monster);
        dmg *= cfg.CrtDmg;
    }
    // Cut to a whole number again after the crit factor: 13 x 1.5 = 19.5 is recorded as 19.
    LmDmgData record(engine::Ref<engine::Component>(this), static_cast<int>(std::trunc(dmg)),
                     crit ? LmEDmgType::Crit : LmEDmgType::Normal);
    // Read before the hit: a monster that dies may be returned to its pool at once.
    Vec3 monsterPos = monster->Position();
    // Hurt may end the monster, so later steps ask this reference again instead of using the raw
    // pointer.
    engine::Ref<MonsterCtrl> target(monster);
    monster->Hurt(record);
    weapon->AddDmg(record.Dmg);
    if (MonsterCtrl* m = target.Get(); m && _knockback > 0 && m->Data && m->Data->CurHp > 0) m->Knockback(_knockback);
    if (!cfg.BoomAnim.empty()) {
        if (FightRoot* root = FightMgr::Instance().FightRoot.Get())
            AnimUtils::PlayAnim(std::string(BoomFolder) + cfg.BoomAnim + ".prefab", root->GetNode(), monsterPos);
    }
    if (!cfg.BoomAudio.empty()) LmAudioMgr::Instance().PlaySound("Assets/Audios/" + cfg.BoomAudio + ".ogg");
    // Unlike the knockback, this hook does not require HP above 0, so overrides must cope with a
    // monster that has just died.
    if (MonsterCtrl* m = target.Get()) _extEffect(m);
    // Data is tested again because a hook may have ended the bullet, and a second _return would
    // hand the node back twice. Pierce 2 ends the bullet on its second hit; 0 or less sets no
    // limit.
    if (Data && Data->Pierce > 0) {
        _pierce += 1;
        if (_pierce >= Data->Pierce) _return();
    }
}

void BulletCtrl::ResetHitDelay() {
    CurrHitDelay = 0;
    HitMonsters.clear();
}

// ---- the end

void BulletCtrl::OnAnimEnd() {
    if (Data) _return();
}

// "1002(Clone)" becomes "Assets/Prefabs/Fight/Bullets/1002.prefab". Renaming a bullet's node
// therefore changes the pool it returns to.
std::string BulletCtrl::PoolPathOf(const std::string& nodeName) {
    std::string name = nodeName;
    const std::string clone = "(Clone)";
    for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone)) name.erase(at, clone.size());
    return std::string(PrefabFolder) + name + ".prefab";
}

void BulletCtrl::_return() {
    // Unset first: an ended bullet ignores late contacts and animation events.
    Data.reset();
    HitMonsters.clear();
    // Timers must be gone before the node is pooled, or they could fire during its next shot.
    LmTimerExt::UnscheduleAllCallbacks(this);
    LmPoolMgr::Instance().Return(PoolPathOf(GetNode()->Name()), engine::Ref<engine::Node>(GetNode()));
}

void BulletCtrl::OnDisable() { LmTimerExt::UnscheduleAllCallbacks(this); }

// ---- registration

void BulletCtrl::Reflect(engine::ClassBuilder<BulletCtrl>& c) { c.Method("OnAnimEnd", &BulletCtrl::OnAnimEnd); }

void BulletCtrl::RegisterAll() {
    // One constant serves both the registration of BulletCtrl and the Base calls, which must name
    // the same class.
    const std::string base = "Fight.Bullets.BulletCtrl";
    engine::ComponentRegistry::Register<BulletCtrl>(base);
    engine::ComponentRegistry::Register<BulletCtrl1004>(base + "1004").Base(base);
    engine::ComponentRegistry::Register<BulletCtrl1005>(base + "1005").Base(base);
    engine::ComponentRegistry::Register<BulletCtrl1006>(base + "1006").Base(base);
    engine::ComponentRegistry::Register<BulletCtrl1008>(base + "1008").Base(base);
    engine::ComponentRegistry::Register<BulletCtrl1009>(base + "1009").Base(base);
    engine::ComponentRegistry::Register<BulletCtrl1010>(base + "1010").Base(base);
}
