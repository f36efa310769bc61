/*
 * Turns the blade's node, hits monsters on contact and holds back the bullet's end until the exit
 * animation has played. _return only starts "Anim1"; OnAnim1End, registered in Reflect, then runs
 * the base return.
 */
#include "fight/bullets/BulletCtrl1006.h"

#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/Animator.h"
#include "fight/monsters/MonsterCtrl.h"

void BulletCtrl1006::Reflect(engine::ClassBuilder<BulletCtrl1006>& c) {
    c.Field("anim", &BulletCtrl1006::anim).Method("OnAnim1End", &BulletCtrl1006::OnAnim1End);
}

void BulletCtrl1006::Init(const BulletData& data) {
    BulletCtrl::Init(data);
    HitMonsters.clear();
    if (engine::Animator* a = anim.Get(); a && a->Controller()) a->Play("Anim0");
}

void BulletCtrl1006::_move(float dt) {
    engine::Node* node = GetNode();
    engine::Vec3 e = node->LocalEulerAngles();
    node->SetLocalEulerAngles({e.x, e.y + AngleDeg * dt, e.z});
}

void BulletCtrl1006::_onContactStart(engine::Collider* other) {
    MonsterCtrl* monster = LiveMonsterOf(other);
    if (!monster || HasHit(monster)) return;
    _doHit(monster);
    HitMonsters.emplace_back(monster);
    // Only the hit that opens a window starts the countdown; further hits leave it running, so
    // they cannot stretch the window.
    if (CurrHitDelay <= 0) CurrHitDelay = HitDelay;
}

void BulletCtrl1006::_return() {
    if (!Data) return;
    // A Duration of 0 or less means no time limit, and minus infinity stays there whatever finite
    // time is taken off.
    Duration = -std::numeric_limits<float>::infinity();
    // Without an exit animation to wait for, the blade ends at once.
    engine::Animator* a = anim.Get();
    if (!a || !a->Controller() || !a->Play("Anim1")) BulletCtrl::_return();
}

void BulletCtrl1006::OnAnim1End() {
    if (Data) BulletCtrl::_return();
}
