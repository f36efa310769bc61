#pragma once
// Base of every weapon the tank carries: one component on its own node, a child of the
// tank, made by class name ("Fight.Weapons.WeaponCtrl" + id). The base owns what all
// weapons share: the cooldown clock, the volley (BulletNum shots, at once or Interval
// seconds apart), the effective stats from the level row and the tank's attributes, the
// fire effect and sound, levelling up with the evolution check, retirement on evolution
// and the end-of-fight statistics. A subclass per id decides what one shot is (_atk, _fire).
//
// Invariants after Init: Cfg is the Weapon row of the id and AttrCfg the WeaponAttr row of
// the current level (never null); 0 <= BulletIdx <= BulletNum during a volley. A disabled
// weapon has evolved away: no frame step, no pending shots, but it keeps its statistics.
// Every timer of a weapon is keyed by the weapon and stops when it is disabled or retired.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "fight/bullets/BulletData.h"
#include "tables/CfgEnums.h"

namespace cfgs {
struct Weapon;
struct WeaponAttr;
}  // namespace cfgs
namespace engine {
class Node;
}

class BulletCtrl;
class TankCtrl;

class WeaponCtrl : public engine::Component {
public:
    static constexpr const char* ClassPrefix = "Fight.Weapons.WeaponCtrl";
    static constexpr const char* BulletFolder = "Assets/Prefabs/Fight/Bullets/";
    static constexpr const char* FireFolder = "Assets/Prefabs/Fight/Fires/";
    static constexpr float ShellFlightTime = 0.5f;
    static std::string ClassNameOf(int32_t id) { return ClassPrefix + std::to_string(id); }

    const cfgs::Weapon* Cfg = nullptr;
    const cfgs::WeaponAttr* AttrCfg = nullptr;
    // Effective cooldown (seconds) and the time gathered toward the next volley.
    float Cd = 0;
    float CurrCd = 0;
    // Shots of the current volley and the index of the next one.
    int BulletNum = 0;
    int BulletIdx = 0;
    // Bullets of the current volley that share one hit window (orbiting blades).
    std::vector<engine::Ref<BulletCtrl>> HasBullets;

    int32_t WeaponId() const;
    int32_t Lv() const;
    bool IsMaxLv() const;
    bool Disabled() const { return _disabled; }
    // Scaled seconds the weapon has been active (frozen once disabled).
    float LifeTime() const { return _lifeTime; }
    // Sum of every damage record its bullets produced.
    int TotalDmg() const { return _totalDmg; }
    void AddDmg(int dmg) { _totalDmg += dmg; }

    // ---- effective stats (the level row with the tank's attributes)
    float EffectiveCd() const;
    int EffectiveNum() const;
    float EffectiveSpd() const;
    float EffectiveDuration() const;
    // The fight's tank, or nullptr outside a fight.
    static TankCtrl* Tank();

    // ---- virtual operations, in the family's slot order
    // Level 1 of weapon id; the first volley starts on the first frame. False (nothing
    // set, one warning) when the tables lack its Weapon row or its level-1 row.
    virtual bool Init(int32_t id);
    // Recompute Cd after the cooldown attribute changed (not when disabled); CurrCd stays.
    virtual void UpdateCd();
    // React to a change of the bullet-speed attribute; nothing in the base.
    virtual void UpdateBSpd() {}
    // Retire: the evolved form replaces this weapon. Stops its timers for good.
    virtual void Evo();

    // To the next level's row, then the next volley starts on the next frame. At the top
    // level the weapon leaves the level-up pool and may put its evolution on the list.
    // False (one warning) at the top level already or without a row.
    bool LvUp();
    // Every bullet of the current volley forgets whom it hit.
    void ResetHitDelay();

    // The frame step: life time, cooldown, at most one volley a frame.
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Registers the weapon classes by name ("Fight.Weapons.WeaponCtrl", ...1001 to ...1010)
    // and the bullet classes.
    static void RegisterAll();

    // A launch record naming this weapon.
    BulletData MakeData() const;

    // Start a volley / fire one shot; public so tests and timers can drive them.
    virtual void _atk();
    virtual void _fire();

protected:
    void _playFireAnimAndAudio();
    // "Assets/Prefabs/Fight/Bullets/" + id + suffix + ".prefab".
    std::string BulletPath(const std::string& suffix = "") const;
    // A bullet launch: takes an instance of path from its pool and, if this weapon and the
    // fight root still exist when it arrives, calls setup with it (which parents, places
    // and initialises it). Otherwise the instance goes straight back. Not awaited.
    using ShotSetup = std::function<void(WeaponCtrl& weapon, engine::Node& bullet)>;
    void Launch(std::string path, ShotSetup setup);
    // Init on the instance's bullet component; without one the instance goes back to
    // path's pool (one warning) and the result is nullptr.
    static BulletCtrl* StartBullet(engine::Node& bullet, const std::string& path, const BulletData& data);
    // Parent under the fight root keeping the world placement, then place at pos.
    static void PlaceInRoot(engine::Node& bullet, engine::Vec3 pos);
    // A bullet of template path launched where it lands, at pos in the fight root, with
    // this weapon's launch record (strikes, bombs); nothing once the fight root is gone.
    void StrikeAt(const std::string& path, engine::Vec3 pos);
    // Shell flight: the "_1" shell from the weapon's position (read when the shell has
    // arrived from its pool) to target in 0.5 s, back to its pool, then _fireTrue(target).
    void FlyShell(engine::Vec3 target);
    // The real bullet at the end of a shell flight; nothing in the base.
    virtual void _fireTrue(engine::Vec3 targetPos) { (void)targetPos; }
    // The weapon's and the tank's world positions now.
    engine::Vec3 Position() const;
    static engine::Vec3 TankPosition();
    static bool TankMirrored();
    static float Attr(cfgs::EAttrKey key);

private:
    static engine::Task<void> LaunchTask(engine::Ref<WeaponCtrl> self, std::string path, ShotSetup setup);
    static engine::Task<void> ShellTask(engine::Ref<WeaponCtrl> self, std::string path, engine::Vec3 target);
    void _checkEvolution();

    float _lifeTime = 0;
    int _totalDmg = 0;
    bool _disabled = false;
};
