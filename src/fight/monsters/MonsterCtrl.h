#pragma once
// The behaviour of one monster node: its numbers, one of four movement modes, knockback,
// freezing, damage with floating numbers, contact damage on the tank, its death and drops.
// The monster manager creates, registers and removes monsters; the wave spawner sets
// movement modes and lifetimes; weapons call Hurt, Knockback, Ice and Kill.
//
// States: alive (CurHp > 0); frozen, a sub-state of alive (IsIced or IceLeftTime > 0: no
// movement, no contact damage, animator stopped); knocked back (KnockbackTime > 0: the
// knockback step replaces movement, also while frozen); dying (CurHp <= 0, "Die"
// playing until its end event calls OnAnimDieEnd, which removes the monster).
//
// Template: a node tagged "Monster" with a CircleCollider (Col), an Animator (Anim), a
// SpriteRenderer (Spr) with its hit flash (HitFlash: every hit shows the sprite white for a
// moment), a child node for damage numbers (DmgPos) and a FightArt naming
// the animator controller, whose states are "Walk" (default), "Idle" (played while a
// chasing monster stands at the tank, when the controller has it) and "Die" (not
// looping, end event "OnAnimDieEnd"). A monster whose animator has no controller (art
// missing) skips the animation and ends its death at once, so it never lingers half dead.
//
// Subclasses by template: MonsterCtrl1050 (bomber), MonsterCtrl1089 (shooter),
// MonsterCtrl4001 (projectile), BoxCtrl (treasure box).
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "fight/monsters/MonsterCell.h"
#include "fight/monsters/MonsterData.h"
#include "fight/monsters/MonsterMoveArgs.h"
#include "framework/comp/LmHitFlash.h"
#include "framework/utils/LmDmgData.h"
#include "tables/BossData.h"
#include "tables/CfgEnums.h"
#include "tables/MonsterKey.h"

namespace engine {
class Animator;
class CircleCollider;
class Collider;
class SpriteRenderer;
template <class T>
class ClassBuilder;
}  // namespace engine

class MonsterCtrl : public engine::Component {
public:
    static constexpr const char* PrefabFolder = "Assets/Prefabs/Fight/Monsters/";
    // Squared distance to the tank beyond which a monster is relocated (5.12 units).
    static constexpr float ResetPosSqrDistance = 26.2144f;
    static constexpr float KnockbackDuration = 0.12f;
    static constexpr float ContactInterval = 0.5f;

    // ---- template parts
    engine::Ref<engine::CircleCollider> Col;
    engine::Ref<engine::Animator> Anim;
    engine::Ref<engine::SpriteRenderer> Spr;
    engine::Ref<LmHitFlash> HitFlash;
    engine::Ref<engine::Node> DmgPos;

    // ---- state read and written by the manager, the spawner and the weapons
    std::optional<MonsterData> Data;
    // The cell whose list holds this monster while it is registered.
    MonsterCell Cell;
    // Set for bosses: they drop a reward marker and count in the manager's boss count.
    std::optional<cfgs::BossData> BossData;
    float KnockbackTime = 0;
    // The current death gives no drops.
    bool IsAutoDie = false;
    // Seconds after which the monster dies by itself; 0 or less: never.
    float LifeTime = 0;
    // Never relocated when it falls far behind the tank.
    bool DisableResetPos = false;
    // Engine time of the last contact damage.
    double LastAtkTime = 0;
    // Held by the global freeze; IceLeftTime: seconds left of an ordinary freeze.
    bool IsIced = false;
    float IceLeftTime = 0;

    // The template address of a monster variant.
    static std::string PrefabPath(const cfgs::MonsterKey& key);

    // ---- operations (virtual in the family's slot order)
    void Update() override;
    // Builds Data from the table row and resets every field; false (nothing set) when the
    // tables have no such monster.
    virtual bool Init(const cfgs::MonsterKey& key, std::optional<cfgs::BossData> bossData);
    // Pushes the monster away from the tank for 0.12 s.
    virtual void Knockback(float value);
    virtual void Hurt(const LmDmgData& dmgData);
    // fromAirCooler: the global freeze, which no resistance stops; otherwise an ordinary
    // freeze of strength `chance` for `time` seconds.
    virtual void Ice(bool fromAirCooler, float chance, float time);
    virtual void UnIce(bool fromAirCooler);
    // Instant kill; kill-resistant monsters survive. isAutoDie: no drops.
    virtual void Kill(bool isAutoDie);
    // Death without drops (lifetime over); resistance does not protect.
    virtual void AutoDie();

    void SetMoveType(cfgs::EMonsterMoveType moveType, MonsterMoveArgs args = {});
    cfgs::EMonsterMoveType MoveType() const { return _moveType; }
    // Back to the pool of the template this node was made from.
    void Return();
    // The end of the death: drops unless IsAutoDie, then removal from the manager.
    void OnAnimDieEnd();

    bool IsFrozen() const { return IsIced || IceLeftTime > 0; }
    // Listed in the monster manager's grid.
    bool IsRegistered() const { return _registered; }
    // Takes part in crowd separation: it has a collider and a configuration and does not
    // fly (boxes and flying units are left alone). Taken when it is initialised.
    bool InCrowd() const { return _inCrowd; }
    float CurLifeTime() const { return _curLifeTime; }
    engine::Vec3 Position() const { return GetNode()->Position(); }
    // The collider's world radius on the plane (0 without a collider), taken when the
    // monster is initialised (templates do not rescale monsters).
    float Radius() const { return _radius; }

    // A registered monster destroyed by someone else leaves the manager's grid.
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider* other) final;
    void OnTriggerStay(engine::Collider* other) final;
    void OnTriggerExit(engine::Collider* other) final;

    static void Reflect(engine::ClassBuilder<MonsterCtrl>& c);
    // Registers the monster classes by name ("Fight.Monsters.MonsterCtrl", ...1050,
    // ...1089, ...4001, "Fight.Monsters.BoxCtrl").
    static void RegisterAll();

protected:
    virtual void _move(float dt);
    virtual void _onContactStart(engine::Collider* other);
    virtual void _onContactStay(engine::Collider* other);
    void _onContactEnd(engine::Collider* other);

    // The shared part of Init for subclasses that replace it.
    void ResetState();
    // Plays "Die", or ends the death at once when there is no animation to play.
    void PlayDie();
    // Shows a damage number at DmgPos (nothing without it).
    void ShowNumber(int value, LmEDmgType type) const;
    // Tank contact rules shared by start and stay: alive, not frozen, the other is "Player".
    bool CanHurtTank(const engine::Collider* other) const;
    void HurtTank(int dmg, LmEDmgType type);
    // Mirrors the sprite for a negative sign, unmirrors for a positive one.
    void FaceBySign(float sign);
    // Runs the per-frame steps up to movement; false when this frame is over for it.
    bool UpdateLife(float dt);
    void PlayState(const char* state);

private:
    friend class MonsterMgr;
    void _moveTrack(float dt);
    void _moveLine(float dt);
    void _moveLineYoyo(float dt);
    void _moveHorWave();
    void _knockback(float dt);

    engine::Vec3 _knockbackDir;
    float _knockbackSpd = 0;
    cfgs::EMonsterMoveType _moveType = cfgs::EMonsterMoveType::Track;
    MonsterMoveArgs _moveArgs;
    engine::Vec3 _startPos;
    float _curLifeTime = 0;
    float _lineYoyoDuration = 0;
    float _lineYoyoTime = 0;
    int _lineYoyoSpdDir = 1;
    bool _walking = true;
    // Mirrors Spr's FlipX: only this controller turns a monster's sprite.
    bool _flipX = false;
    float _radius = 0;
    bool _inCrowd = false;
    bool _registered = false;
};
