/*
 * Restarts the dart's animation before the base set-up runs, and skips it when there is no
 * animator or controller, so the shot still launches.
 */
#include "fight/bullets/BulletCtrl2007.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/Animator.h"

void BulletCtrl2007::Reflect(engine::ClassBuilder<BulletCtrl2007>& c) { c.Field("_anim", &BulletCtrl2007::_anim); }

void BulletCtrl2007::Init(const BulletData& data) {
    if (!_anim) _anim = engine::Ref<engine::Animator>(GetNode()->GetComponent<engine::Animator>());
    if (engine::Animator* a = _anim.Get(); a && a->Controller()) a->Play("Anim", 0);
    BulletCtrl::Init(data);
}
