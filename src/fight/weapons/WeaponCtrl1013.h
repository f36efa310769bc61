#pragma once
// A doll circling the tank that bombs while a firing window is open. Each cooldown opens
// a window of the effective duration; during it a shell leaves the doll every
// 1 / BulletNum seconds and lands as a bomb near the doll's area point. The cooldown does
// not run while a window is open. BulletNum is fixed at Init.
//
// Invariants: Prefab is empty before the doll arrives and after Evo; the shot timer runs
// from Init until Evo or the component is disabled.
#include "engine/task/Task.h"
#include "fight/weapons/WeaponCtrl.h"
#include "fight/weapons/WeaponCtrl1013Prefab.h"

class WeaponCtrl1013 : public WeaponCtrl {
public:
    static constexpr float RotateDuration = 12.0f;
    static constexpr float BombSpread = 0.32f;
    static constexpr const char* ShellPrefab = "Assets/Prefabs/Fight/Bullets/1013_1.prefab";
    static constexpr const char* BombPrefab = "Assets/Prefabs/Fight/Bullets/1013.prefab";
    static constexpr const char* DollFolder = "Assets/Prefabs/Fight/Weapons/";

    engine::Ref<WeaponCtrl1013Prefab> Prefab;

    bool Init(int32_t id) override;
    void UpdateBSpd() override;
    void Evo() override;
    void Update() override;
    // The window's closing timer stops with the others, so the window closes here too:
    // an open window would otherwise freeze the cooldown for good.
    void OnDisable() override;
    void _atk() override;
    void _fire() override;
    bool InFire() const { return _inFire; }
    std::string DollPath() const;

protected:
    void _fireTrue(engine::Vec3 targetPos) override;
    // One shell from the doll toward a random point near its area; its bomb lands there.
    void _bombFrom(const WeaponCtrl1013Prefab& prefab);
    // +1 turns the doll counter-clockwise seen from above (+360 degrees about Y), -1 back.
    virtual float TurnSign() const { return 1.0f; }
    // The shot timer, one shot every 1 / BulletNum seconds from now on.
    void _startShots();
    // A loaded doll onto the tank; false, and the doll back in its pool, when the weapon
    // evolved or went while it loaded.
    static bool _seatDoll(WeaponCtrl1013* weapon, const std::string& path, const engine::Ref<engine::Node>& doll);
    // Turns a doll for good, one whole turn (sign +1 or -1 as TurnSign) per period at the
    // current bullet speed bonus.
    void _spin(engine::Node* doll, float sign) const;

private:
    void _endFire() { _inFire = false; }
    static engine::Task<void> CreateDollTask(engine::Ref<WeaponCtrl1013> self, std::string path);
    static engine::Task<void> ShellTask(engine::Ref<WeaponCtrl1013> self, engine::Vec3 from, engine::Vec3 target);

    bool _inFire = false;
};
