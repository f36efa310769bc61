#pragma once
// The player tank: the component on the node of "Assets/Prefabs/Fight/Tank.prefab". It
// drives where the joystick points, faces its direction of travel, shows the HP bar,
// regenerates, takes contact damage (armour, reflection, invulnerability), hands its death
// to the fight (revive or defeat), scales its pickup zone, and holds the mounted weapons
// and the owned accessories.
//
// States: alive (CurHp >= 0); invulnerable (alive and IsDaddy: hits are ignored); dying
// or reviving (CurHp < 0: no movement, hits ignored, no regeneration; the joystick does
// not steer, and its last input applies once the tank is back); defeated (after Fail: the defeat frame is shown).
//
// Template fields: ArrowPrefab (address of the guide-arrow template), Anim, Spr, HitFlash, HpBar,
// DmgPos, FirePos, PickupArea. The sprite "Assets/Textures/Tank/<id>_1_0.png", the
// controller "Assets/Anims/Tank/<id>_1/AnimCtrl.controller" and the defeat frame
// "Assets/Atlas/Tank.spriteatlasv2[tank_<id>_defeat_0]" are loaded by Init.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "fight/ItemData.h"
#include "fight/TankData.h"
#include "framework/comp/LmHitFlash.h"
#include "framework/events/LmEventArgs.h"
#include "framework/utils/LmDmgData.h"

namespace cfgs {
struct Monster;
struct Tank;
}
namespace engine {
class Animator;
class SpriteRenderer;
template <class T>
class ClassBuilder;
}  // namespace engine

class Arrow;
class WeaponCtrl;

class TankCtrl : public engine::Component {
public:
    static constexpr const char* TankAtlas = "Assets/Atlas/Tank.spriteatlasv2";
    // The tank holds at most this many active (not evolved-away) weapons.
    static constexpr int MaxActiveWeapons = 6;
    static constexpr int MaxItems = 6;
    static constexpr float StripHalfHeight = 2.56f;
    static constexpr int DieSortingOrder = 10;

    // ---- template parts
    std::string ArrowPrefab;
    engine::Ref<engine::Animator> Anim;
    engine::Ref<engine::SpriteRenderer> Spr;
    // On Spr's node: the white flash of a hit.
    engine::Ref<LmHitFlash> HitFlash;
    engine::Ref<engine::Node> HpBar;
    engine::Ref<engine::Node> DmgPos;
    engine::Ref<engine::Node> FirePos;
    engine::Ref<engine::Node> PickupArea;

    // ---- state
    std::unique_ptr<TankData> Data;
    // Last non-zero movement direction, (-1, 0) at creation; read by weapons.
    engine::Vec2 LastDir{-1, 0};
    // Mounted weapons in mounting order, evolved-away ones included.
    std::vector<engine::Ref<WeaponCtrl>> WeaponList;
    // Owned accessories in order of acquisition.
    std::vector<ItemData> ItemList;

    // Data for the tank row (full HP), art loads, starting weapons, pickup zone.
    void Init(const cfgs::Tank& tankCfg);
    // Contact damage from a monster (its controller is dmgData.DmgSrc).
    void Hurt(const LmDmgData& dmgData);
    // Up to the maximum; adds what was healed to Data->TotalHeal.
    void Heal(float add);
    // Invulnerable for `time` seconds of scaled time, replacing any remaining time.
    void SetDaddy(float time);
    bool IsDaddy() const { return _isDaddy; }
    // Automation only (watching or measuring a whole fight): while set, every hit is
    // ignored, whatever the invulnerability timer says.
    void SetInvincible(bool on) { _invincible = on; }
    bool IsInvincible() const { return _invincible; }

    void UpdateHpBar();
    void UpdatePickupArea();
    void UpdateCd();
    void UpdateBSpd();
    // A new guide arrow under the tank; nullptr until its template has loaded.
    Arrow* CreateArrow();

    // ---- inventory
    WeaponCtrl* GetWeapon(int32_t id) const;
    // Levels up an owned weapon, mounts a new one.
    void AddWeapon(int32_t id);
    // Retires what evolved weapon id replaces and mounts id.
    void EvoWeapon(int32_t id);
    ItemData* GetItem(int32_t id);
    // Levels up an owned accessory (applying its next row), or adds a new one.
    void AddItem(int32_t id);
    std::vector<int32_t> GetCanLvUpWeapons() const;
    std::vector<int32_t> GetCanLvUpItems() const;
    std::vector<int32_t> GetCanLvUpList() const;
    void AddCosmicCannon();
    // MaxActiveWeapons weapons that have not evolved away.
    bool IsFull() const;
    int ActiveWeaponCount() const;

    engine::Vec2 Dir() const { return _dir; }
    bool IsDefeated() const { return _defeated; }
    // The monster row whose hit last took hit points (nullptr before any such hit): what
    // brought a defeated tank down.
    const cfgs::Monster* LastHitBy() const { return _lastHitBy; }
    engine::Vec3 Position() const;

    // Where the defeat frame and the arrow template arrive once loaded (held until destroyed).
    void SetArt(engine::SpritePtr dieFrame, std::shared_ptr<const engine::Template> arrowTemplate);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(engine::ClassBuilder<TankCtrl>& c);
    // Registers "Fight.TankCtrl" for templates.
    static void Register();

    // Event handlers ("JoystickDrag", "JoystickUp").
    void _onJoystickDrag(LmEventArgs& args);
    void _onJoystickUp(LmEventArgs& args);

private:
    void _move(float dt);
    void _autoHeal(float dt);
    void _die();
    void _cancelDaddy();
    WeaponCtrl* _addWeapon(int32_t id);
    void _addItem(int32_t id);
    void _applyAttrs(const ItemData& item);
    void _steer(engine::Vec2 dir);
    void _release();
    void _applyStickWhileDown();
    void _setFacing(bool flipped);
    void _loadArt(int32_t tankId);

    // A drag (its direction) or a release.
    struct StickInput {
        bool Released = false;
        engine::Vec2 Dir;
    };

    engine::Vec2 _dir;
    // The last stick input while down (CurHp < 0), applied once the tank is back.
    std::optional<StickInput> _stickWhileDown;
    float _curAutoHealInterval = 0;
    bool _isDaddy = false;
    bool _invincible = false;
    bool _defeated = false;
    const cfgs::Monster* _lastHitBy = nullptr;
    engine::Ref<WeaponCtrl> _weapon1021;
    engine::Ref<WeaponCtrl> _weapon2010;
    engine::Ref<WeaponCtrl> _weapon4007;
    engine::SpritePtr _dieFrame;
    std::shared_ptr<const engine::Template> _arrowTemplate;
};
