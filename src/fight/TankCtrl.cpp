// TankCtrl, in sections: creation and art; every frame; steering; HP (healing, damage,
// death, invulnerability); refreshes; inventory (weapons, accessories); registration.
#include "fight/TankCtrl.h"

#include <any>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/task/TaskScheduler.h"
#include "fight/Arrow.h"
#include "fight/FightMgr.h"
#include "fight/FightRoot.h"
#include "fight/RogueMgr.h"
#include "fight/monsters/MonsterCtrl.h"
#include "fight/weapons/WeaponCtrl.h"
#include "fight/weapons/WeaponCtrl2010.h"
#include "fight/weapons/WeaponCtrl4007.h"
#include "fight/weapons/WeaponCtrl1021.h"
#include "framework/events/LmEventMgr.h"
#include "framework/events/LmTimerExt.h"
#include "framework/res/LmResUtils.h"
#include "framework/ui/LmJoystickData.h"
#include "meta/AchMgr.h"
#include "sdk/report/LmReportMgr.h"
#include "tables/LmCfgUtils.h"

using cfgs::EAttrKey;
using engine::Vec2;
using engine::Vec3;

namespace {

// How far a hit shakes the view, in world units.
constexpr float HitShake = 0.06f;

// Runs across frames, so it holds a Ref and not a pointer: the tank may be destroyed while either
// load is pending. Self is read only after the last co_await.
engine::Task<void> LoadTankArt(engine::Ref<TankCtrl> self, std::string dieFrame, std::string arrow) {
    engine::SpritePtr die = co_await LmResUtils::Load<engine::Sprite>(dieFrame);
    std::shared_ptr<const engine::Template> arrowTemplate;
    if (!arrow.empty()) arrowTemplate = co_await LmResUtils::Load<engine::Template>(arrow);
    TankCtrl* tank = self.Get();
    if (!tank) {
        // With the tank gone, nobody is left to hold the assets or release them in OnDestroy, so
        // they are released here.
        LmResUtils::Release(die);
        LmResUtils::Release(arrowTemplate);
        co_return;
    }
    tank->SetArt(std::move(die), std::move(arrowTemplate));
}

}  // namespace

// ---- creation

void TankCtrl::Init(const cfgs::Tank& tankCfg) {
    // Data comes first because the pickup and HP bar refreshes below return early without it.
    Data = std::make_unique<TankData>(tankCfg);
    _loadArt(tankCfg.Id);
    // Starting weapons go straight to _addWeapon. AddWeapon would also trim the level-up pool and
    // check the weapon-count achievement when the slots fill up.
    for (int32_t id : tankCfg.Weapons) _addWeapon(id);
    UpdatePickupArea();
    UpdateHpBar();
}

void TankCtrl::_loadArt(int32_t tankId) {
    std::string id = std::to_string(tankId);
    if (engine::SpriteRenderer* spr = Spr.Get()) {
        // The flash starts from the picture once it is there.
        engine::Ref<TankCtrl> self(this);
        LmResUtils::SetImgAsync(spr, "Assets/Textures/Tank/" + id + "_1_0.png", [self] {
            // The picture may arrive after the tank is gone, so the Ref is tested before any
            // member is touched.
            if (!self) return;
            if (LmHitFlash* flash = self->HitFlash.Get(); flash && self->Spr) flash->Init(self->Spr->GetSprite());
        });
    }
    if (engine::Animator* anim = Anim.Get())
        LmResUtils::SetAnimCtrl(anim, "Assets/Anims/Tank/" + id + "_1/AnimCtrl.controller");
    engine::Spawn(LoadTankArt(engine::Ref<TankCtrl>(this), std::string(TankAtlas) + "[tank_" + id + "_defeat_0]",
                              ArrowPrefab));
}

void TankCtrl::SetArt(engine::SpritePtr dieFrame, std::shared_ptr<const engine::Template> arrowTemplate) {
    // The tank holds one load of each asset, so the previous ones are released before being
    // replaced.
    LmResUtils::Release(_dieFrame);
    LmResUtils::Release(_arrowTemplate);
    _dieFrame = std::move(dieFrame);
    _arrowTemplate = std::move(arrowTemplate);
    // If the tank was defeated before its art arrived, _die had no frame to show, so it is shown
    // now.
    if (_defeated && _dieFrame && Spr) Spr->SetSprite(_dieFrame);
}

void TankCtrl::Start() {
    // The animation stands still until the first drag; _steer sets the speed to 1 and _release
    // sets it back to 0.
    if (engine::Animator* anim = Anim.Get()) anim->SetSpeed(0);
}

void TankCtrl::OnEnable() {
    LmEventMgr::Instance().On("JoystickDrag", LmBind(this, &TankCtrl::_onJoystickDrag), this);
    LmEventMgr::Instance().On("JoystickUp", LmBind(this, &TankCtrl::_onJoystickUp), this);
}

void TankCtrl::OnDisable() {
    LmTimerExt::UnscheduleAllCallbacks(this);
    // Both handlers were registered in OnEnable with this tank as their target, so one call drops
    // them both.
    LmEventMgr::Instance().TargetOff(this);
}

void TankCtrl::OnDestroy() {
    LmResUtils::Release(_dieFrame);
    LmResUtils::Release(_arrowTemplate);
    _dieFrame = nullptr;
    _arrowTemplate = nullptr;
}

Vec3 TankCtrl::Position() const { return GetNode()->Position(); }

// ---- every frame

void TankCtrl::Update() {
    // Exactly 0 HP still counts as alive; only a negative value stops the frame. The stored stick
    // input is applied before _move, so a revived tank obeys it in the same frame.
    if (!Data || Data->CurHp < 0) return;
    _applyStickWhileDown();
    float dt = engine::Time::DeltaTime();
    _move(dt);
    _autoHeal(dt);
}

void TankCtrl::_move(float dt) {
    // Returning here leaves LastDir alone, so weapons still have a direction to read while the
    // tank stands still.
    if (_dir.SqrMagnitude() < 1e-10f) return;
    LastDir = _dir;
    float speed = Data->GetSpd();
    Vec3 pos = GetNode()->Position();
    // The stick's x and y drive world x and z. _dir is not normalised here, so a shorter vector
    // moves the tank more slowly.
    pos.x += speed * _dir.x * dt;
    pos.z += speed * _dir.y * dt;
    const cfgs::Level* level = FightMgr::Instance().LevelCfg;
    if (level && level->SpawnType == cfgs::ELevelSpawnType::Horizontal)
        pos.z = std::fmin(std::fmax(pos.z, -StripHalfHeight), StripHalfHeight);
    GetNode()->SetPosition(pos);
    if (FightRoot* root = FightMgr::Instance().FightRoot.Get()) root->UpdateMap(pos);
}

void TankCtrl::_autoHeal(float dt) {
    // The timer neither runs nor resets while the tank is down or at full HP; the part of a second
    // already counted carries over to the next wound.
    if (Data->CurHp < 0 || Data->CurHp >= static_cast<float>(Data->MaxHp)) return;
    _curAutoHealInterval += dt;
    if (_curAutoHealInterval < 1) return;
    // Subtracting 1 instead of setting 0 keeps the overshoot: a count of 1.02 leaves 0.02, so
    // healing stays at once a second on average.
    _curAutoHealInterval -= 1;
    Heal(Data->GetAttr(EAttrKey::Heal));
}

// ---- steering

// While the tank is down the stick does not steer it, but the last thing the stick did
// is kept for when it comes back: a release there would otherwise leave it driving on.
void TankCtrl::_onJoystickDrag(LmEventArgs& args) {
    if (args.empty() || !Data) return;
    // The pointer form of any_cast gives nullptr on a type mismatch, where the value form would
    // throw.
    LmJoystickData* const* data = std::any_cast<LmJoystickData*>(&args[0]);
    if (!data || !*data) return;
    if (Data->CurHp < 0) {
        // Each input while down overwrites the one before, so a drag followed by a release leaves
        // just the release.
        _stickWhileDown = StickInput{false, (*data)->Dir};
        return;
    }
    _steer((*data)->Dir);
}

void TankCtrl::_onJoystickUp(LmEventArgs&) {
    if (!Data) return;
    if (Data->CurHp < 0) {
        _stickWhileDown = StickInput{true, {}};
        return;
    }
    _release();
}

void TankCtrl::_applyStickWhileDown() {
    if (!_stickWhileDown) return;
    const StickInput input = *_stickWhileDown;
    // Cleared so that the input is applied once and does not override the live stick in later
    // frames.
    _stickWhileDown.reset();
    if (input.Released) {
        _release();
    } else {
        _steer(input.Dir);
    }
}

// Also used to replay a stored drag, so it must not depend on the event's arguments. The direction
// is set before the renderer check: a tank without a sprite still drives.
void TankCtrl::_steer(Vec2 dir) {
    if (engine::Animator* anim = Anim.Get()) anim->SetSpeed(1);
    _dir = dir;
    engine::SpriteRenderer* spr = Spr.Get();
    if (!spr) return;
    // Not flipped faces left, flipped faces right; x exactly 0 keeps the facing.
    if ((_dir.x < 0 && spr->FlipX()) || (_dir.x > 0 && !spr->FlipX())) _setFacing(!spr->FlipX());
}

void TankCtrl::_release() {
    if (engine::Animator* anim = Anim.Get()) anim->SetSpeed(0);
    _dir = {};
}

// Call it only when the facing really changes, and only with Spr present. The fire point is
// mirrored by negating its x scale, so a second call with the same value would turn it the wrong
// way.
void TankCtrl::_setFacing(bool flipped) {
    Spr->SetFlipX(flipped);
    if (auto* shield = dynamic_cast<WeaponCtrl1021*>(_weapon1021.Get())) shield->FlipX(flipped);
    if (engine::Node* fire = FirePos.Get()) {
        Vec3 s = fire->LocalScale();
        fire->SetLocalScale({-s.x, s.y, s.z});
    }
}

// ---- HP

void TankCtrl::Heal(float add) {
    if (!Data) return;
    // At 97 of 100 HP, a heal of 5 adds 3 to both CurHp and TotalHeal; the excess is not counted.
    float missing = static_cast<float>(Data->MaxHp) - Data->CurHp;
    if (missing <= 0) return;
    float amount = std::fmin(missing, add);
    Data->CurHp += amount;
    Data->TotalHeal += amount;
    UpdateHpBar();
}

// The order matters: reflection comes first and uses the damage before armour, so a hit that the
// shield absorbs is still reflected. Armour, the shield and the HP loss follow.
void TankCtrl::Hurt(const LmDmgData& dmgData) {
    if (!Data || Data->CurHp < 0 || _isDaddy || _invincible) return;
    float reflect = Data->GetAttr(EAttrKey::ReDmg);
    if (reflect > 0) {
        // Every source of a hit on the tank is a monster; it takes its share back.
        engine::Ref<MonsterCtrl> attacker = engine::RefCast<MonsterCtrl>(dmgData.DmgSrc);
        // Rounded up, so any positive share of a positive hit returns at least 1: 15 percent of 10
        // is 1.5, which gives 2.
        int back = static_cast<int>(std::ceil(reflect * static_cast<float>(dmgData.Dmg) / 100));
        if (MonsterCtrl* m = attacker.Get()) m->Hurt(LmDmgData(engine::Ref<engine::Component>(this), back, LmEDmgType::ReDmg));
        // The attacker is tested again here because the reflected damage just dealt may have
        // removed it.
        if (auto* boom = dynamic_cast<WeaponCtrl2010*>(GetWeapon(2010)); boom && attacker) boom->ReDmgBoom(attacker->Position());
    }
    // The fraction is dropped after armour: 10 damage against 2.5 Def gives 7. Armour can never
    // bring a hit below 1.
    int taken = static_cast<int>(std::trunc(static_cast<float>(dmgData.Dmg) - Data->GetAttr(EAttrKey::Def)));
    if (taken < 1) taken = 1;
    if (auto* shield = dynamic_cast<WeaponCtrl1021*>(_weapon1021.Get()); shield && shield->CurNum >= 1) {
        // An absorbed hit ends here: no HP is lost, _lastHitBy keeps its value, and no number,
        // flash or shake is shown.
        shield->Use(engine::RefCast<MonsterCtrl>(dmgData.DmgSrc).Get());
        return;
    }
    // Recorded before the HP drops, so LastHitBy is already right when _die reports the defeat to
    // the fight.
    if (const MonsterCtrl* attacker = engine::RefCast<MonsterCtrl>(dmgData.DmgSrc).Get(); attacker && attacker->Data)
        _lastHitBy = attacker->Data->Cfg;
    Data->CurHp -= static_cast<float>(taken);
    UpdateHpBar();
    // A tank left with exactly 0 HP survives. The hit that brings it down returns before the
    // damage number, flash and shake.
    if (Data->CurHp < 0) {
        _die();
        return;
    }
    Vec3 at = DmgPos ? DmgPos->Position() : GetNode()->Position();
    FightMgr::ShowTextFly(at, std::to_string(taken), dmgData.DmgType, true);
    if (LmHitFlash* flash = HitFlash.Get()) flash->Flash();
    engine::Camera::Main().Shake(HitShake);
}

void TankCtrl::_die() {
    if (LmHitFlash* flash = HitFlash.Get()) flash->Reset();
    // With ReLife at 1, the first death compares 1 > 0 and revives; the second compares 1 > 1 and
    // falls through to defeat.
    if (Data->GetAttr(EAttrKey::ReLife) > static_cast<float>(Data->ReviveCount)) {
        // Counted before Revive is called, so whatever that call reaches already sees this revival
        // as used.
        Data->ReviveCount += 1;
        FightMgr::Instance().Revive();
        return;
    }
    // Also tells SetArt to show the defeat frame if it has not loaded yet.
    _defeated = true;
    // The animator is switched off before the sprite is set, or it could draw its own frames over
    // the defeat picture.
    if (engine::Animator* anim = Anim.Get()) anim->SetEnabled(false);
    if (engine::SpriteRenderer* spr = Spr.Get()) {
        if (_dieFrame) spr->SetSprite(_dieFrame);
        spr->SetSortingOrder(DieSortingOrder);
    }
    FightMgr::Instance().Fail();
}

void TankCtrl::SetDaddy(float time) {
    // The old timer is cancelled first; otherwise it would end the new invulnerability early when
    // less time was left on it.
    LmTimerExt::Unschedule(this, LmBind(this, &TankCtrl::_cancelDaddy));
    _isDaddy = true;
    LmTimerExt::ScheduleOnce(this, LmBind(this, &TankCtrl::_cancelDaddy), time);
}

void TankCtrl::_cancelDaddy() { _isDaddy = false; }

// ---- refreshes

void TankCtrl::UpdateHpBar() {
    engine::Node* bar = HpBar.Get();
    if (!Data || !bar) return;
    float fraction = Data->MaxHp > 0 ? Data->CurHp / static_cast<float>(Data->MaxHp) : 0.0f;
    // CurHp is below 0 while the tank is down, and a negative scale would mirror the bar instead
    // of emptying it.
    if (fraction < 0) fraction = 0;
    Vec3 s = bar->LocalScale();
    bar->SetLocalScale({fraction, s.y, s.z});
}

void TankCtrl::UpdatePickupArea() {
    engine::Node* area = PickupArea.Get();
    if (!Data || !area) return;
    // PickAreaAdd is a percentage: 50 scales the zone to 1.5 times its template size, and 0 leaves
    // it unchanged.
    float k = 1 + Data->GetAttr(EAttrKey::PickAreaAdd) / 100;
    area->SetLocalScale({k, k, k});
}

void TankCtrl::UpdateCd() {
    if (!Data) return;
    for (auto& w : WeaponList)
        if (WeaponCtrl* weapon = w.Get()) weapon->UpdateCd();
}

void TankCtrl::UpdateBSpd() {
    if (!Data) return;
    for (auto& w : WeaponList)
        if (WeaponCtrl* weapon = w.Get()) weapon->UpdateBSpd();
}

Arrow* TankCtrl::CreateArrow() {
    if (!_arrowTemplate) return nullptr;
    engine::Node* node = _arrowTemplate->Instantiate(GetNode());
    // The result is also nullptr when the template's root node has no Arrow component.
    return node ? node->GetComponent<Arrow>() : nullptr;
}

// ---- inventory

WeaponCtrl* TankCtrl::GetWeapon(int32_t id) const {
    // Unlike ActiveWeaponCount, this does not test Disabled(). Refs whose weapon is gone are
    // skipped.
    for (const auto& w : WeaponList)
        if (WeaponCtrl* weapon = w.Get(); weapon && weapon->WeaponId() == id) return weapon;
    return nullptr;
}

int TankCtrl::ActiveWeaponCount() const {
    int n = 0;
    for (const auto& w : WeaponList)
        if (const WeaponCtrl* weapon = w.Get(); weapon && !weapon->Disabled()) ++n;
    return n;
}

bool TankCtrl::IsFull() const { return ActiveWeaponCount() >= MaxActiveWeapons; }

// Does nothing while the tank is down. Levelling an owned weapon takes no slot, so only a new
// mount goes on to the full check.
void TankCtrl::AddWeapon(int32_t id) {
    if (!Data || Data->CurHp < 0) return;
    if (WeaponCtrl* owned = GetWeapon(id)) {
        owned->LvUp();
        return;
    }
    _addWeapon(id);
    // Checked after mounting, so the weapon that takes the last slot is counted.
    if (IsFull()) {
        RogueMgr::Instance().RemoveAllUnownedWeapons();
        AchMgr::Instance().CheckAch(cfgs::EAchCond::WeaponNum, false);
    }
}

WeaponCtrl* TankCtrl::_addWeapon(int32_t id) {
    std::string className = WeaponCtrl::ClassNameOf(id);
    // A weapon without a class of its own mounts nothing and reports nothing.
    if (!engine::ComponentRegistry::Find(className)) return nullptr;
    engine::Node* node = engine::Node::Create(className, GetNode());
    if (engine::Node* fire = FirePos.Get()) node->SetLocalPosition(fire->LocalPosition());
    auto* weapon = dynamic_cast<WeaponCtrl*>(engine::ComponentRegistry::AddComponent(*node, className));
    // A weapon enters WeaponList only after Init succeeds. On failure its node is destroyed, and
    // no event or report is sent.
    if (!weapon || !weapon->Init(id)) {
        node->Destroy();
        return nullptr;
    }
    WeaponList.emplace_back(weapon);
    // Kept so that each hit and each turn can reach the shield without searching WeaponList.
    if (id == 1021) _weapon1021 = weapon;
    if (id == 2010) _weapon2010 = weapon;
    LmEventMgr::Instance().Emit("AddBagItem", LmEventArgs{id});
    LmReportMgr::Instance().OnEvent("添加武器", {{"武器id", id}});
    return weapon;
}

void TankCtrl::EvoWeapon(int32_t id) {
    if (!Data || Data->CurHp < 0) return;
    const cfgs::Weapon* w = cfgs::LmCfgUtils::Tables().TbWeapon.Find(id);
    if (!w) {
        engine::Log::Warning("no weapon " + std::to_string(id) + " to evolve into");
        return;
    }
    // A listed weapon that the tank does not own is skipped silently; the evolution still goes
    // ahead.
    auto retire = [this](int32_t before) {
        if (WeaponCtrl* old = GetWeapon(before)) {
            old->Evo();
            LmEventMgr::Instance().Emit("EvoWeapon", LmEventArgs{before});
        }
    };
    // EvoBefore wins over UnionBefore when it is set. Retiring comes before mounting: with six
    // active weapons, merging two leaves four and the new one makes five, so the pool is refilled
    // below. A one-for-one evolution stays at six and it is not.
    if (w->EvoBefore > 0) {
        retire(w->EvoBefore);
    } else {
        for (int32_t before : w->UnionBefore) retire(before);
    }
    _addWeapon(id);
    // A weapon with a single level has nothing to gain from a level-up, so it is never offered.
    if (w->MaxLv > 1) RogueMgr::Instance().AddNewWeaponToPool(id);
    // The consumed weapons freed slots: new weapons may be offered again.
    if (!IsFull()) RogueMgr::Instance().FixLvUpPool();
}

// The pointer goes into ItemList and may dangle once another accessory is added, so do not keep it
// across _addItem.
ItemData* TankCtrl::GetItem(int32_t id) {
    for (ItemData& item : ItemList)
        if (item.Id() == id) return &item;
    return nullptr;
}

void TankCtrl::AddItem(int32_t id) {
    if (!Data || Data->CurHp < 0) return;
    if (ItemData* owned = GetItem(id)) {
        // Each level row holds the increments of that level; the totals accumulate.
        if (owned->LvUp()) _applyAttrs(*owned);
        return;
    }
    _addItem(id);
}

void TankCtrl::_addItem(int32_t id) {
    const cfgs::Tables& tables = cfgs::LmCfgUtils::Tables();
    // The level 1 row is required as well, since _applyAttrs reads the accessory's attribute row
    // without a null check.
    if (!tables.TbItem.Find(id) || !tables.TbItemAttr.Get(id, 1)) {
        engine::Log::Warning("no accessory " + std::to_string(id));
        return;
    }
    ItemList.emplace_back(id);
    _applyAttrs(ItemList.back());
    LmEventMgr::Instance().Emit("AddBagItem", LmEventArgs{id});
    // The new accessory is already in ItemList here, so it counts as owned when the others leave
    // the pool. It is then added itself, so it can be offered for levelling.
    if (static_cast<int>(ItemList.size()) == MaxItems) RogueMgr::Instance().RemoveAllUnownedItems(ItemList);
    RogueMgr::Instance().AddNewItemToPool(id);
    LmReportMgr::Instance().OnEvent("添加配件", {{"配件id", id}});
}

// Call it once for each level gained: running it again for the same level would count that row's
// values twice.
void TankCtrl::_applyAttrs(const ItemData& item) {
    // Copied first: an attribute refresh may reach code that adds to ItemList.
    std::vector<cfgs::Attr> attrs = item.AttrCfg->AttrList;
    for (const cfgs::Attr& attr : attrs) Data->UpdateAttr(attr.Key, attr.Value);
}

std::vector<int32_t> TankCtrl::GetCanLvUpWeapons() const {
    std::vector<int32_t> ids;
    for (const auto& w : WeaponList)
        if (const WeaponCtrl* weapon = w.Get(); weapon && !weapon->IsMaxLv()) ids.push_back(weapon->WeaponId());
    return ids;
}

std::vector<int32_t> TankCtrl::GetCanLvUpItems() const {
    std::vector<int32_t> ids;
    for (const ItemData& item : ItemList)
        if (!item.IsMaxLv()) ids.push_back(item.Id());
    return ids;
}

// Weapons come first in mounting order, then accessories in order of acquisition.
std::vector<int32_t> TankCtrl::GetCanLvUpList() const {
    std::vector<int32_t> ids = GetCanLvUpWeapons();
    std::vector<int32_t> items = GetCanLvUpItems();
    ids.insert(ids.end(), items.begin(), items.end());
    return ids;
}

// A second call does nothing while the first cannon exists. Since the cannon is not in WeaponList,
// GetWeapon does not find it, it takes no weapon slot, and UpdateCd and UpdateBSpd do not reach
// it.
void TankCtrl::AddCosmicCannon() {
    if (!Data || Data->CurHp < 0 || _weapon4007) return;
    std::string className = WeaponCtrl::ClassNameOf(4007);
    if (!engine::ComponentRegistry::Find(className)) return;
    engine::Node* node = engine::Node::Create(className, GetNode());
    if (engine::Node* fire = FirePos.Get()) node->SetLocalPosition(fire->LocalPosition());
    auto* weapon = dynamic_cast<WeaponCtrl*>(engine::ComponentRegistry::AddComponent(*node, className));
    if (!weapon) {
        node->Destroy();
        return;
    }
    // The cosmic cannon is kept apart from WeaponList.
    _weapon4007 = weapon;
    // Set up through the cannon's own Init, which takes no id, and not through the Init(id) that
    // _addWeapon uses.
    if (auto* cannon = dynamic_cast<WeaponCtrl4007*>(weapon)) cannon->Init();
}

// ---- registration

void TankCtrl::Reflect(engine::ClassBuilder<TankCtrl>& c) {
    // The strings are the names templates use for these fields, so renaming one here means
    // changing the tank's template too.
    c.Field("ArrowPrefab", &TankCtrl::ArrowPrefab)
        .Field("Anim", &TankCtrl::Anim)
        .Field("Spr", &TankCtrl::Spr)
        .Field("HitFlash", &TankCtrl::HitFlash)
        .Field("HpBar", &TankCtrl::HpBar)
        .Field("DmgPos", &TankCtrl::DmgPos)
        .Field("FirePos", &TankCtrl::FirePos)
        .Field("PickupArea", &TankCtrl::PickupArea);
}

void TankCtrl::Register() { engine::ComponentRegistry::Register<TankCtrl>("Fight.TankCtrl"); }
