#pragma once
// The evolved fan dart: its animation ("Anim") restarts with every shot.
#include "engine/core/Ref.h"
#include "fight/bullets/BulletCtrl.h"

namespace engine {
class Animator;
}

class BulletCtrl2007 : public BulletCtrl {
public:
    void Init(const BulletData& data) override;

    static void Reflect(engine::ClassBuilder<BulletCtrl2007>& c);

    // The animator; taken from the bullet's own node on first use when the template
    // leaves it unset.
    engine::Ref<engine::Animator> _anim;
};
