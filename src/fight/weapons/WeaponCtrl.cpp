// WeaponCtrl, in sections: identity and stats; life cycle; the frame step and volleys;
// levelling; bullet launch and shell flight; registration.
#include "fight/weapons/WeaponCtrl.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/task/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tween.h"
#include "fight/AnimUtils.h"
#include "fight/FightMgr.h"
#include "fight/FightRoot.h"
#include "fight/RogueMgr.h"
#include "fight/TankCtrl.h"
#include "fight/bullets/BulletCtrl.h"
#include "fight/weapons/WeaponCtrl1001.h"
#include "fight/weapons/WeaponCtrl1002.h"
#include "fight/weapons/WeaponCtrl1003.h"
#include "fight/weapons/WeaponCtrl1004.h"
#include "fight/weapons/WeaponCtrl1005.h"
#include "fight/weapons/WeaponCtrl1006.h"
#include "fight/weapons/WeaponCtrl1007.h"
#include "fight/weapons/WeaponCtrl1008.h"
#include "fight/weapons/WeaponCtrl1009.h"
#include "fight/weapons/WeaponCtrl1010.h"
#include "fight/weapons/WeaponCtrl2001.h"
#include "fight/weapons/WeaponCtrl2002.h"
#include "fight/weapons/WeaponCtrl2003.h"
#include "fight/weapons/WeaponCtrl2004.h"
#include "fight/weapons/WeaponCtrl2005.h"
#include "fight/weapons/WeaponCtrl2006.h"
#include "fight/weapons/WeaponCtrl2007.h"
#include "fight/weapons/WeaponCtrl2008.h"
#include "fight/weapons/WeaponCtrl2009.h"
#include "fight/weapons/WeaponCtrl2010.h"
#include "fight/weapons/WeaponCtrl2011.h"
#include "fight/weapons/WeaponCtrl2012.h"
#include "fight/weapons/WeaponCtrl2013.h"
#include "fight/weapons/WeaponCtrl2014.h"
#include "fight/weapons/WeaponCtrl4007.h"
#include "fight/bullets/BulletCtrl2001.h"
#include "fight/bullets/BulletCtrl2007.h"
#include "fight/bullets/BulletCtrl2008.h"
#include "fight/bullets/BulletCtrl2009.h"
#include "fight/bullets/BulletCtrl2010.h"
#include "fight/bullets/BulletCtrl2014.h"
#include "fight/bullets/BulletCtrl4007.h"
#include "fight/weapons/WeaponCtrl1011.h"
#include "fight/weapons/WeaponCtrl1012.h"
#include "fight/weapons/WeaponCtrl1013.h"
#include "fight/weapons/WeaponCtrl1013Prefab.h"
#include "fight/weapons/WeaponCtrl1014.h"
#include "fight/weapons/WeaponCtrl1015.h"
#include "fight/weapons/WeaponCtrl1016.h"
#include "fight/weapons/WeaponCtrl1020.h"
#include "fight/weapons/WeaponCtrl1021.h"
#include "fight/bullets/BulletCtrl1020.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/events/LmTimerExt.h"
#include "framework/res/LmPoolMgr.h"
#include "tables/LmCfgUtils.h"

using cfgs::EAttrKey;
using engine::Vec3;

// ---- identity and stats

int32_t WeaponCtrl::WeaponId() const { return Cfg ? Cfg->Id : 0; }
// Reads 0 until Init has set a level row; real levels start at 1, so 0 means no level at all.
int32_t WeaponCtrl::Lv() const { return AttrCfg ? AttrCfg->Lv : 0; }
// False while either row is missing, so callers need no null check of their own. A level above
// MaxLv counts as the top too.
bool WeaponCtrl::IsMaxLv() const { return Cfg && AttrCfg && AttrCfg->Lv >= Cfg->MaxLv; }

// Looked up afresh on each call and null when there is no tank, so callers test the result before
// using it.
TankCtrl* WeaponCtrl::Tank() { return FightMgr::Instance().TankCtrl.Get(); }

// Without a tank or its data the attribute reads 0. That is neutral in the formulas below, which
// then give the plain values of the level row.
float WeaponCtrl::Attr(EAttrKey key) {
    TankCtrl* tank = Tank();
    return tank && tank->Data ? tank->Data->GetAttr(key) : 0.0f;
}

// CdSub is a percentage taken off: Cd 2 with CdSub 25 gives 1.5 seconds. At 100 the result is 0,
// and Update then starts a volley on each unpaused frame.
float WeaponCtrl::EffectiveCd() const { return AttrCfg ? AttrCfg->Cd * (1 - Attr(EAttrKey::CdSub) / 100) : 0.0f; }

// The bonus is added, not scaled, and a fraction is cut off rather than rounded: Num 2 with BNum
// 1.5 gives 3 shots.
int WeaponCtrl::EffectiveNum() const {
    return AttrCfg ? static_cast<int>(std::trunc(AttrCfg->Num + Attr(EAttrKey::BNum))) : 0;
}

// BSpdAdd is a percentage on top: Spd 10 with BSpdAdd 20 gives 12.
float WeaponCtrl::EffectiveSpd() const { return AttrCfg ? AttrCfg->Spd * (1 + Attr(EAttrKey::BSpdAdd) / 100) : 0.0f; }

float WeaponCtrl::EffectiveDuration() const {
    return AttrCfg ? AttrCfg->Duration * (1 + Attr(EAttrKey::DurationAdd) / 100) : 0.0f;
}

Vec3 WeaponCtrl::Position() const { return GetNode()->Position(); }

// Falls back to the origin without a tank, so a direction worked out from it is then measured from
// the world's zero point.
Vec3 WeaponCtrl::TankPosition() {
    TankCtrl* tank = Tank();
    return tank ? tank->Position() : Vec3{};
}

// Facing is read from the sprite's flip; with no tank or no sprite it counts as not mirrored.
bool WeaponCtrl::TankMirrored() {
    TankCtrl* tank = Tank();
    return tank && tank->Spr && tank->Spr->FlipX();
}

// Weapon 1005 with suffix "_1" gives "Assets/Prefabs/Fight/Bullets/1005_1.prefab". The same string
// is also the key for handing an instance back to its pool.
std::string WeaponCtrl::BulletPath(const std::string& suffix) const {
    return std::string(BulletFolder) + std::to_string(WeaponId()) + suffix + ".prefab";
}

// ---- life cycle

bool WeaponCtrl::Init(int32_t id) {
    const cfgs::Tables& tables = cfgs::LmCfgUtils::Tables();
    const cfgs::Weapon* cfg = tables.TbWeapon.Find(id);
    const cfgs::WeaponAttr* attr = tables.TbWeaponAttr.Get(id, 1);
    // Both rows are checked before any field is written, so a failed Init leaves the weapon as it
    // was.
    if (!cfg || !attr) {
        engine::Log::Warning("weapon " + std::to_string(id) + " has no table rows");
        return false;
    }
    Cfg = cfg;
    AttrCfg = attr;
    _disabled = false;
    HasBullets.clear();
    // Has to come after AttrCfg is set, because EffectiveCd reads that row and gives 0 without it.
    Cd = EffectiveCd();
    CurrCd = Cd;  // the first volley starts on the first frame
    return true;
}

// CurrCd is kept, so a shorter cooldown can already be over: with CurrCd 1.6, a drop of Cd from 2
// to 1.5 starts a volley on the next frame step.
void WeaponCtrl::UpdateCd() {
    if (_disabled) return;
    Cd = EffectiveCd();
}

// The flag stops Update and UpdateCd, and the unscheduling drops the shots of a spaced volley that
// are still to come. LaunchTask does not look at the flag, so a launch already waiting for its
// instance still completes.
void WeaponCtrl::Evo() {
    _disabled = true;
    LmTimerExt::UnscheduleAllCallbacks(this);
}

// Not a retirement: _disabled is left alone and CurrCd keeps its value, but the shots still
// pending in the current volley are lost.
void WeaponCtrl::OnDisable() { LmTimerExt::UnscheduleAllCallbacks(this); }

// Timers are keyed by this pointer, so they have to go before the object does.
void WeaponCtrl::OnDestroy() { LmTimerExt::UnscheduleAllCallbacks(this); }

// ---- the frame step and volleys

void WeaponCtrl::Update() {
    // Cfg is null until Init succeeds; _atk reads the rows without checking them and relies on
    // this guard.
    if (_disabled || !Cfg) return;
    float dt = engine::Time::DeltaTime();
    // Paused: nothing advances, not even a cooldown of 0.
    if (dt <= 0) return;
    _lifeTime += dt;
    CurrCd += dt;
    // Subtracting instead of zeroing carries the overshoot over, so the average rate holds: Cd 1
    // reached at 1.05 leaves 0.05. It is an if, not a loop, so after a long frame the surplus
    // volleys follow one per frame.
    if (CurrCd >= Cd) {
        CurrCd -= Cd;
        _atk();
    }
}

// Sets the count and resets the index before the first shot, because the _fire overrides place and
// aim shots by them. An override that prepares its own data does so first and then calls this.
void WeaponCtrl::_atk() {
    _playFireAnimAndAudio();
    BulletNum = EffectiveNum();
    BulletIdx = 0;
    // The list stands for one volley; kept entries would let ResetHitDelay reach bullets of the
    // one before.
    HasBullets.clear();
    // _fire is virtual, so the member pointer still ends in the subclass's version. The same
    // callback identifies the timer for both Unschedule and Schedule.
    LmTimerCallback fire(this, &WeaponCtrl::_fire);
    // With an interval the timer fires the shots: 4 shots are a first run plus 3 repeats, hence
    // BulletNum - 1. Without one, the loop below fires them all within this call.
    if (AttrCfg->Interval > 0) {
        // A new volley cancels the shots the previous one still had pending.
        LmTimerExt::Unschedule(this, fire);
        // A volley of fewer than one shot schedules nothing (a repeat below 0 is endless).
        if (BulletNum >= 1) LmTimerExt::Schedule(this, fire, AttrCfg->Interval, BulletNum - 1, 0);
        return;
    }
    // A count of 0 or less fires nothing here, though the fire effect and sound have already
    // played.
    for (int i = 0; i < BulletNum; ++i) _fire();
}

// Only counts the shot. An override that does not call this has to advance BulletIdx itself, or
// each shot of the volley would get the same index.
void WeaponCtrl::_fire() { BulletIdx += 1; }

// Called once per volley, not per shot. An empty name in the weapon row means no effect or no
// sound.
void WeaponCtrl::_playFireAnimAndAudio() {
    if (!Cfg->FireAnim.empty()) {
        TankCtrl* tank = Tank();
        // The effect hangs on the tank's muzzle node where there is one, otherwise on the weapon's
        // own node.
        engine::Node* parent = tank && tank->FirePos ? tank->FirePos.Get() : GetNode();
        AnimUtils::PlayAnim(std::string(FireFolder) + Cfg->FireAnim + ".prefab", parent);
    }
    if (!Cfg->FireAudio.empty()) LmAudioMgr::Instance().PlaySound("Assets/Audios/" + Cfg->FireAudio + ".ogg");
}

void WeaponCtrl::ResetHitDelay() {
    // Copied: a reset bullet never changes the list, but a weapon may start a volley later.
    std::vector<engine::Ref<BulletCtrl>> bullets = HasBullets;
    // A bullet freed since it was listed resolves to null and is skipped.
    for (auto& b : bullets)
        if (BulletCtrl* bullet = b.Get()) bullet->ResetHitDelay();
}

// ---- levelling

bool WeaponCtrl::LvUp() {
    if (!Cfg || IsMaxLv()) {
        engine::Log::Warning("weapon " + std::to_string(WeaponId()) + " is at its top level");
        return false;
    }
    // The next row is fetched before AttrCfg changes, so a gap in the table leaves the weapon
    // working at its present level.
    const cfgs::WeaponAttr* next = cfgs::LmCfgUtils::Tables().TbWeaponAttr.Get(Cfg->Id, Lv() + 1);
    if (!next) {
        engine::Log::Warning("weapon " + std::to_string(WeaponId()) + " has no level " + std::to_string(Lv() + 1));
        return false;
    }
    // The new row has to be in place first: IsMaxLv and EffectiveCd both read it. Going from level
    // 4 to 5 with MaxLv 5 therefore runs the evolution check in this same call.
    AttrCfg = next;
    if (IsMaxLv()) _checkEvolution();
    UpdateCd();
    CurrCd = Cd;  // the next volley starts on the next frame
    return true;
}

// Runs when the weapon reaches its top level and judges accessory and partner as they are at that
// moment.
void WeaponCtrl::_checkEvolution() {
    // Done ahead of the tank check, so a weapon at its top level leaves the pool even when no tank
    // is found.
    RogueMgr::Instance().RemoveFromPool(Cfg->Id);
    TankCtrl* tank = Tank();
    if (!tank) return;
    // The accessory must be owned; only when the weapon row sets WithMaxLv must it be at its own
    // top level as well.
    auto accessoryReady = [&](int32_t itemId) {
        ItemData* item = tank->GetItem(itemId);
        return item && (!Cfg->WithMaxLv || item->IsMaxLv());
    };
    int32_t evo = 0;
    // Evo takes precedence: a row with Evo above 0 never reaches the Union branch, even if its
    // accessory is not ready.
    if (Cfg->Evo > 0) {
        if (accessoryReady(Cfg->EvoWith)) evo = Cfg->Evo;
    } else if (Cfg->Union > 0) {
        // Both partners must be at their top level, so the first to get there fails this test. The
        // pair is found when the second one levels up, provided its own row names the union. An
        // EvoWith of 0 or less means no accessory is needed.
        WeaponCtrl* partner = tank->GetWeapon(Cfg->UnitedWith);
        if (partner && partner->IsMaxLv() && (Cfg->EvoWith <= 0 || accessoryReady(Cfg->EvoWith))) evo = Cfg->Union;
    }
    // Only puts the evolved id on the list; this weapon goes on firing until Evo is called on it.
    if (evo > 0) RogueMgr::Instance().AddToEvoList(evo);
}

// ---- bullet launch and shell flight

void WeaponCtrl::Launch(std::string path, ShotSetup setup) {
    // The task can outlive this call and the weapon, so it gets a Ref instead of a bare pointer,
    // and owns its path and setup.
    engine::Spawn(LaunchTask(engine::Ref<WeaponCtrl>(this), std::move(path), std::move(setup)));
}

// Static, with parameters by value: they are kept in the coroutine's own frame, whereas a member
// coroutine would hold a bare this across the wait.
engine::Task<void> WeaponCtrl::LaunchTask(engine::Ref<WeaponCtrl> self, std::string path, ShotSetup setup) {
    // The weapon may be freed or the fight ended during this wait, so nothing read before it can
    // be relied on after it.
    engine::Ref<engine::Node> node = co_await LmPoolMgr::Get(path, 0);
    if (!node) co_return;
    WeaponCtrl* weapon = self.Get();
    // The instance is already taken from the pool here, so giving up means handing it back under
    // the path it came from.
    if (!weapon || !FightMgr::Instance().FightRoot) {
        LmPoolMgr::Instance().Return(path, node);
        co_return;
    }
    // Runs in the same step as the checks above, so both references are valid for the call. From
    // here on setup is responsible for the node.
    setup(*weapon, *node);
}

BulletData WeaponCtrl::MakeData() const {
    BulletData data;
    // The record holds a non-const Ref, which a const method can only make through the cast. The
    // other fields keep their defaults until the caller fills them in, before StartBullet.
    data.WeaponCtrl = engine::Ref<WeaponCtrl>(const_cast<WeaponCtrl*>(this));
    return data;
}

// After a nullptr result the node is back in its pool, so the caller must not touch it any more.
// Values that belong to a bullet subclass are set on the returned component, after its Init.
BulletCtrl* WeaponCtrl::StartBullet(engine::Node& bullet, const std::string& path, const BulletData& data) {
    BulletCtrl* ctrl = bullet.GetComponent<BulletCtrl>();
    if (!ctrl) {
        engine::Log::Warning("bullet " + path + " has no BulletCtrl");
        LmPoolMgr::Instance().Return(path, engine::Ref<engine::Node>(&bullet));
        return nullptr;
    }
    ctrl->Init(data);
    return ctrl;
}

// Without a fight root the parent stays as it is and only the position is set.
void WeaponCtrl::PlaceInRoot(engine::Node& bullet, Vec3 pos) {
    if (FightRoot* root = FightMgr::Instance().FightRoot.Get()) bullet.SetParent(root->GetNode(), true);
    bullet.SetPosition(pos);
}

void WeaponCtrl::StrikeAt(const std::string& path, Vec3 pos) {
    // Saves asking the pool for nothing; LaunchTask tests again because the root can go while it
    // waits.
    if (!FightMgr::Instance().FightRoot) return;
    // Position and path are captured by value, since the lambda may run after StrikeAt has
    // returned.
    Launch(path, [pos, path](WeaponCtrl& weapon, engine::Node& bullet) {
        PlaceInRoot(bullet, pos);
        StartBullet(bullet, path, weapon.MakeData());
    });
}

// The target is a fixed point taken at the call, so the shell does not follow a monster that moves
// away.
void WeaponCtrl::FlyShell(Vec3 target) {
    engine::Spawn(ShellTask(engine::Ref<WeaponCtrl>(this), BulletPath("_1"), target));
}

// Same wait and checks as LaunchTask, but the instance is only the flying shell; the damage is
// left to _fireTrue.
engine::Task<void> WeaponCtrl::ShellTask(engine::Ref<WeaponCtrl> self, std::string path, Vec3 target) {
    engine::Ref<engine::Node> shell = co_await LmPoolMgr::Get(path, 0);
    if (!shell) co_return;
    WeaponCtrl* weapon = self.Get();
    if (!weapon || !FightMgr::Instance().FightRoot) {
        LmPoolMgr::Instance().Return(path, shell);
        co_return;
    }
    PlaceInRoot(*shell, weapon->Position());
    // The shell goes back to its pool whether or not the weapon still exists; only the real bullet
    // depends on the weapon.
    engine::NodeTweens::Move(shell.Get(), target, ShellFlightTime).OnComplete([self, path, shell, target] {
        LmPoolMgr::Instance().Return(path, shell);
        if (WeaponCtrl* w = self.Get()) w->_fireTrue(target);
    });
}

// ---- registration

void WeaponCtrl::RegisterAll() {
    using engine::ComponentRegistry;
    // The numbered names extend this prefix: ClassNameOf(1001) is "Fight.Weapons.WeaponCtrl1001".
    // Weapons are made by class name, so a new id needs its own entry here.
    ComponentRegistry::Register<WeaponCtrl>(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl1001>(ClassNameOf(1001)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl1002>(ClassNameOf(1002)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl1003>(ClassNameOf(1003)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl1004>(ClassNameOf(1004)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl1005>(ClassNameOf(1005)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl1006>(ClassNameOf(1006)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl1007>(ClassNameOf(1007)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl1008>(ClassNameOf(1008)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl1009>(ClassNameOf(1009)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl1010>(ClassNameOf(1010)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl2001>(ClassNameOf(2001)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl2002>(ClassNameOf(2002)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl2003>(ClassNameOf(2003)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl2004>(ClassNameOf(2004)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl2005>(ClassNameOf(2005)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl2006>(ClassNameOf(2006)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl2007>(ClassNameOf(2007)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl2008>(ClassNameOf(2008)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl2009>(ClassNameOf(2009)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl2010>(ClassNameOf(2010)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl2011>(ClassNameOf(2011)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl2012>(ClassNameOf(2012)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl2013>(ClassNameOf(2013)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl2014>(ClassNameOf(2014)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl4007>(ClassNameOf(4007)).Base(ClassPrefix);
    ComponentRegistry::Register<BulletCtrl2001>("Fight.Bullets.BulletCtrl2001").Base("Fight.Bullets.BulletCtrl");
    ComponentRegistry::Register<BulletCtrl2007>("Fight.Bullets.BulletCtrl2007").Base("Fight.Bullets.BulletCtrl");
    // This entry and the next two name a numbered bullet class as their base, unlike 2001, 2007
    // and 2014, which name the common one.
    ComponentRegistry::Register<BulletCtrl2008>("Fight.Bullets.BulletCtrl2008").Base("Fight.Bullets.BulletCtrl1008");
    ComponentRegistry::Register<BulletCtrl2009>("Fight.Bullets.BulletCtrl2009").Base("Fight.Bullets.BulletCtrl1009");
    ComponentRegistry::Register<BulletCtrl2010>("Fight.Bullets.BulletCtrl2010").Base("Fight.Bullets.BulletCtrl1010");
    ComponentRegistry::Register<BulletCtrl2014>("Fight.Bullets.BulletCtrl2014").Base("Fight.Bullets.BulletCtrl");
    ComponentRegistry::Register<BulletCtrl4007>("Fight.Bullets.BulletCtrl4007");
    ComponentRegistry::Register<WeaponCtrl1011>(ClassNameOf(1011)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl1012>(ClassNameOf(1012)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl1013>(ClassNameOf(1013)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl1014>(ClassNameOf(1014)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl1015>(ClassNameOf(1015)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl1016>(ClassNameOf(1016)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl1020>(ClassNameOf(1020)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl1021>(ClassNameOf(1021)).Base(ClassPrefix);
    ComponentRegistry::Register<WeaponCtrl1013Prefab>(WeaponCtrl1013Prefab::ClassName);
    ComponentRegistry::Register<BulletCtrl1020>(BulletCtrl1020::ClassName).Base("Fight.Bullets.BulletCtrl");
    BulletCtrl::RegisterAll();
}
