/*
 * Runs a pooled animation whose controller may arrive after the play was asked for. Awake starts
 * the load, Init marks the play and OnControllerLoaded settles whether there is art, so the last
 * two may come in either order. Both the end event and missing art finish in ReturnToPool.
 */
#include "fight/AnimCtrl.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/task/TaskScheduler.h"
#include "fight/AnimCtrlFag.h"
#include "framework/res/LmPoolMgr.h"
#include "framework/res/LmResUtils.h"

namespace {

engine::Task<void> LoadController(engine::Ref<AnimCtrl> self, engine::Ref<engine::Animator> anim, std::string address) {
    std::shared_ptr<const engine::AnimatorController> ctrl =
        co_await LmResUtils::Load<engine::AnimatorController>(address);
    // The component or its animator may have been destroyed during the wait; nobody then takes the
    // controller, so its hold is given back here.
    if (!self || !anim) {
        LmResUtils::Release(ctrl);
        co_return;
    }
    if (ctrl) anim->SetController(ctrl);
    self->OnControllerLoaded(ctrl != nullptr);
}

}  // namespace

void AnimCtrl::Awake() {
    engine::Animator* anim = GetNode()->GetComponent<engine::Animator>();
    // With no address to load, a controller already sitting on the animator counts as ready.
    if (!anim || AnimCtrlAddress.empty()) {
        _art = anim && anim->Controller() ? Art::Ready : Art::Missing;
        return;
    }
    engine::Spawn(LoadController(engine::Ref<AnimCtrl>(this), anim, AnimCtrlAddress));
}

void AnimCtrl::OnControllerLoaded(bool ok) {
    _art = ok ? Art::Ready : Art::Missing;
    // A play begun during the load has been waiting since Init; without a controller no end event
    // would ever come, so it ends here.
    if (!ok && _playing) OnAnimEnd();
}

void AnimCtrl::Init(const std::string& addrKey) {
    _addrKey = addrKey;
    _playing = true;
    if (_art == Art::Missing) {
        OnAnimEnd();
        return;
    }
    engine::Animator* anim = GetNode()->GetComponent<engine::Animator>();
    if (_art == Art::Ready && anim && anim->Controller()) {
        // A node back from the pool starts its one shot again.
        const engine::AnimState* first = anim->Controller()->Default();
        if (first) anim->Play(first->Name, 0);
    }
}

void AnimCtrl::OnAnimEnd() { ReturnToPool(); }

void AnimCtrl::ReturnToPool() {
    if (!_playing) return;
    // Cleared before the node is handed over, so a second end call in the same play finds false
    // and returns nothing twice.
    _playing = false;
    LmPoolMgr::Instance().Return(_addrKey, engine::Ref<engine::Node>(GetNode()));
}

void AnimCtrl::Reflect(engine::ClassBuilder<AnimCtrl>& c) {
    c.Field("Sr", &AnimCtrl::Sr).Field("AnimCtrlAddress", &AnimCtrl::AnimCtrlAddress).Method("OnAnimEnd", &AnimCtrl::OnAnimEnd);
}

void AnimCtrl::Register() {
    engine::ComponentRegistry::Register<AnimCtrl>("Fight.AnimCtrl");
    engine::ComponentRegistry::Register<AnimCtrlFag>("Fight.AnimCtrlFag").Base("Fight.AnimCtrl");
}
