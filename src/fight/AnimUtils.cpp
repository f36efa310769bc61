/*
 * Turns both kinds of play request into one spawned task. A node taken from the pool either
 * reaches Init, after which its AnimCtrl returns it, or is returned here.
 */
#include "fight/AnimUtils.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/task/TaskScheduler.h"
#include "fight/AnimCtrl.h"
#include "framework/res/LmPoolMgr.h"

void AnimUtils::PlayAnim(std::string addrKey, engine::Node* parent) {
    engine::Spawn(Play(std::move(addrKey), engine::Ref<engine::Node>(parent), false, {}));
}

void AnimUtils::PlayAnim(std::string addrKey, engine::Node* parent, engine::Vec3 pos) {
    engine::Spawn(Play(std::move(addrKey), engine::Ref<engine::Node>(parent), true, pos));
}

engine::Task<void> AnimUtils::Play(std::string addrKey, engine::Ref<engine::Node> parent, bool atPos, engine::Vec3 pos) {
    engine::Ref<engine::Node> node = co_await LmPoolMgr::Get(addrKey, 0);
    if (!node) co_return;
    AnimCtrl* ctrl = node->GetComponent<AnimCtrl>();
    if (!parent || !ctrl) {
        if (!ctrl) engine::Log::Warning("effect " + addrKey + " has no AnimCtrl");
        LmPoolMgr::Instance().Return(addrKey, node);
        co_return;
    }
    // The parent comes before the position, which would otherwise be set under the old parent.
    node->SetParent(parent.Get(), false);
    if (atPos) {
        node->SetPosition(pos);
    } else {
        node->SetLocalPosition({0, 0, 0});
    }
    // Last on purpose: with its art missing, Init returns the node to the pool at once, so nothing
    // may touch it afterwards.
    ctrl->Init(addrKey);
}
