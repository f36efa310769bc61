#pragma once
// The bouncing ball: straight motion that reverses its X or Z direction (or both, in a
// corner) when it reaches an edge of the screen, clamped back onto the screen. When its
// time is up it plays "Anim1" and ends at that state's end event.
#include "engine/core/Ref.h"
#include "fight/bullets/BulletCtrl.h"

namespace engine {
class Animator;
}

class BulletCtrl1010 : public BulletCtrl {
public:
    engine::Ref<engine::Animator> anim;

    void Init(const BulletData& data) override;
    void _return() override;
    // End event of "Anim1".
    void OnAnim1End();

    static void Reflect(engine::ClassBuilder<BulletCtrl1010>& c);

protected:
    void _move(float dt) override;
    // After every bounce; nothing here.
    virtual void _onBounce() {}
};
