/*
 * Plays a single coloured animation on a node and then destroys that node. Awake starts loading
 * the controller while SetColor may come before or after it arrives, so _art and _color record
 * which half is there, and whichever comes second starts the animation. Every failure ends in
 * OnAnimEnd, the same exit as a normal finish.
 */
#include "fight_ui/Firework.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/AnimatorController.h"
#include "engine/task/TaskScheduler.h"
#include "engine/ui/Image.h"
#include "framework/res/LmResUtils.h"

namespace {

engine::Task<void> LoadController(engine::Ref<Firework> self, engine::Ref<engine::Animator> anim, std::string address,
                                  std::function<void(bool)> done) {
    std::shared_ptr<const engine::AnimatorController> ctrl =
        co_await LmResUtils::Load<engine::AnimatorController>(address);
    // Either component may have gone during the load, and then nobody is left to tell.
    if (!self || !anim) co_return;
    if (ctrl) anim->SetController(ctrl);
    done(ctrl != nullptr);
}

}  // namespace

void Firework::Reflect(engine::ClassBuilder<Firework>& c) {
    c.Field("anim", &Firework::anim).Field("AnimCtrlAddress", &Firework::AnimCtrlAddress).Method("OnAnimEnd", &Firework::OnAnimEnd);
}

void Firework::Awake() {
    // Without a reference from the template, the animator on the firework's own node.
    if (!anim) anim = engine::Ref<engine::Animator>(GetNode()->GetComponent<engine::Animator>());
    engine::Animator* animator = anim.Get();
    if (!animator || AnimCtrlAddress.empty()) {
        // With no address to load, a controller already on the animator is enough.
        _art = animator && animator->Controller() ? Art::Ready : Art::Missing;
        return;
    }
    // The fight is paused while fireworks play.
    animator->SetUseUnscaledTime(true);
    if (engine::ui::Image* image = GetNode()->GetComponent<engine::ui::Image>()) {
        animator->SpriteTarget = [target = engine::Ref<engine::ui::Image>(image)](const engine::SpritePtr& sprite) {
            if (engine::ui::Image* img = target.Get()) img->SetSprite(sprite);
        };
    }
    engine::Ref<Firework> self(this);
    std::function<void(bool)> done = [self](bool ok) {
        if (Firework* firework = self.Get()) firework->_onControllerLoaded(ok);
    };
    // The coroutine takes its arguments by value, so they outlive this call.
    engine::Spawn(LoadController(self, anim, AnimCtrlAddress, std::move(done)));
}

void Firework::_onControllerLoaded(bool ok) {
    _art = ok ? Art::Ready : Art::Missing;
    if (!ok) {
        OnAnimEnd();
        return;
    }
    // Tests whether a colour was set, not its value: colour 0 is valid and plays "Anim0".
    if (_color) _play();
}

void Firework::SetColor(int color) {
    _color = color;
    if (_art == Art::Missing) {
        OnAnimEnd();
        return;
    }
    if (_art == Art::Ready) _play();
}

void Firework::_play() {
    engine::Animator* animator = anim.Get();
    if (!animator || !animator->Play("Anim" + std::to_string(*_color))) OnAnimEnd();
}

void Firework::OnAnimEnd() {
    // A second call finds the node already being destroyed and does nothing.
    if (!GetNode()->IsDestroying()) GetNode()->Destroy();
}
