#pragma once
// Base of every bullet: a component on a pooled instance of a bullet template. The weapon
// parents and places the instance and calls Init; from then on the bullet works alone:
// damage, facing and size from its weapon, motion every frame, hits on the monsters it
// touches, and its end (time up, off screen, pierced enough, or its animation's end event
// OnAnimEnd), after which it goes back to the pool named after its node.
//
// Invariants: Dmg is a whole number; a bullet without Data (never initialised, or ended)
// does nothing; after _return the instance carries nothing into its next Init.
//
// Template: a node whose name is the template's file name ("1002(Clone)"), a trigger
// collider, a SpriteRenderer, and optionally an Animator whose last state's end event
// calls OnAnimEnd (or OnAnim1End for the bullets with an exit animation).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "fight/bullets/BulletData.h"

namespace engine {
class Collider;
template <class T>
class ClassBuilder;
}  // namespace engine

class MonsterCtrl;

class BulletCtrl : public engine::Component {
public:
    static constexpr const char* PrefabFolder = "Assets/Prefabs/Fight/Bullets/";
    static constexpr const char* BoomFolder = "Assets/Prefabs/Fight/Booms/";
    static constexpr float OutOfWorldBuffer = 0.2f;

    // The current launch record; unset until the first Init and after the bullet ended.
    std::optional<BulletData> Data;
    // Damage of one normal hit.
    float Dmg = 0;
    // Seconds lived since Init (counted only with a time limit); -infinity while an exit
    // animation plays, so the limit cannot fire twice.
    float Duration = 0;
    // Countdown of the current hit window; 0 or less: none running.
    float CurrHitDelay = 0;
    // Monsters already hit in the current hit window.
    std::vector<engine::Ref<MonsterCtrl>> HitMonsters;

    // ---- virtual operations, in the family's slot order
    void Update() override;
    // All per-shot state from data: damage, pierce count, knockback, facing, size.
    virtual void Init(const BulletData& data);

    // The hit window ended: every monster may be hit again.
    void ResetHitDelay();
    // The end event of the bullet's animation.
    void OnAnimEnd();
    // Pool address rebuilt from a node name: "(Clone)" removed, between the folder and
    // ".prefab".
    static std::string PoolPathOf(const std::string& nodeName);
    // A hit is critical when the chance is above 0 and above roll (an integer 0..99).
    static bool IsCrit(float chance, int roll);

    void OnTriggerEnter(engine::Collider* other) final;
    void OnTriggerExit(engine::Collider* other) final;
    void OnDisable() override;

    static void Reflect(engine::ClassBuilder<BulletCtrl>& c);
    // Registers the bullet classes by name ("Fight.Bullets.BulletCtrl", ...1004 and on).
    static void RegisterAll();

    // End the bullet; public so that tests and animation events can end it.
    virtual void _return();

protected:
    virtual void _move(float dt);
    virtual void _onContactStart(engine::Collider* other);
    virtual void _onContactEnd(engine::Collider* other) { (void)other; }
    virtual void _crtEffect(MonsterCtrl* monster) { (void)monster; }
    virtual void _extEffect(MonsterCtrl* monster) { (void)monster; }
    // One hit on a monster: crit roll, damage record, knockback, hit effect and sound,
    // the extra effect and the pierce count.
    void _doHit(MonsterCtrl* monster);
    // The living monster behind a collider, or nullptr.
    static MonsterCtrl* LiveMonsterOf(engine::Collider* other);
    // Whether monster is in HitMonsters.
    bool HasHit(const MonsterCtrl* monster) const;

    int _pierce = 0;
    float _knockback = 0;
};
