#pragma once
// A treasure box: registered with the monster manager like a monster, so weapons target
// and hit it, but it never moves, never hurts the tank, cannot be frozen or pushed and
// gives no experience. Broken, it shows its open sprite, fades out in 0.5 s and gives one
// pickup drawn from the level's list. Its look follows the fight's box kind (BoxId).
//
// States: closed (CurHp > 0, targetable) -> opening (_isOpen, CurHp 0, still registered
// for the fade, skipped by queries that need CurHp > 0) -> back in the pool.
//
// Template "Assets/Prefabs/Fight/Monsters/Box.prefab": a node tagged "Monster" with a
// CircleCollider (Col), a SpriteRenderer (Spr) and a child DmgPos; the sprites are
// "box_" + BoxId + "_0" (closed) and "_1" (open) of "Assets/Atlas/Fight.spriteatlasv2".
#include <string>

#include "engine/tween/Tween.h"
#include "fight/monsters/MonsterCtrl.h"

class BoxCtrl : public MonsterCtrl {
public:
    static constexpr int Hp = 10;
    static constexpr const char* Atlas = "Assets/Atlas/Fight.spriteatlasv2";
    static constexpr float FadeTime = 0.5f;
    static constexpr float TintTime = 1.0f;

    // Replaces MonsterCtrl::Init for boxes: 10 hit points, closed, no configuration.
    void Init();
    // Fades to black, switches to the current box kind's sprite, fades back.
    void UpdateTexture();
    bool IsOpen() const { return _isOpen; }
    static std::string SpriteName(int boxId, bool open);

    void Update() override {}
    void Knockback(float) override {}
    void Hurt(const LmDmgData& dmgData) override;
    void Ice(bool, float, float) override {}
    void UnIce(bool) override {}
    void Kill(bool isAutoDie) override;
    void AutoDie() override;

protected:
    void _onContactStart(engine::Collider*) override {}
    void _onContactStay(engine::Collider*) override {}

private:
    void _open();
    void ShowSprite();

    bool _isOpen = false;
};
