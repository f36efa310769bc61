#pragma once
// The orbiting blade: a node on the weapon turning about its own Y, so the blade (placed
// 0.4 units out on the template) circles the tank. It hits each monster once per hit
// window; the window is shared by the whole volley through the weapon. When its time is
// up it plays "Anim1" (still orbiting and hitting) and ends at that state's end event.
#include "engine/core/Ref.h"
#include "fight/bullets/BulletCtrl.h"

namespace engine {
class Animator;
}

class BulletCtrl1006 : public BulletCtrl {
public:
    static constexpr float HitDelay = 1.7f;
    engine::Ref<engine::Animator> anim;
    // Angular speed, degrees per second.
    float AngleDeg = 0;

    void Init(const BulletData& data) override;
    void _return() override;
    // End event of "Anim1".
    void OnAnim1End();

    static void Reflect(engine::ClassBuilder<BulletCtrl1006>& c);

protected:
    void _move(float dt) override;
    void _onContactStart(engine::Collider* other) override;
};
