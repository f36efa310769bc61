#pragma once
// A white flash on a sprite when it is hit: Flash shows the sprite as its white
// silhouette and Reset brings it back 0.2 s of scaled time later, so the flash holds
// while the fight is paused. A flash during a flash restarts the 0.2 s.
//
// Lifecycle contract: Start takes the node's sprite renderer when Init has not given it
// one; destruction stops the pending reset (timers are owned by this component).
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

class LmHitFlash : public engine::Component {
public:
    static constexpr float FlashSeconds = 0.2f;

    // Shows sp on the node's renderer, then Reset. Called once the component has started
    // (the tank calls it when its picture has loaded).
    void Init(engine::SpritePtr sp);
    void Flash();
    // Ends a flash now and forgets its pending reset.
    void Reset();
    bool IsFlashing() const;

    void Start() override;
    void OnDestroy() override;

    static void Reflect(engine::ClassBuilder<LmHitFlash>& c);

private:
    engine::SpriteRenderer* Renderer();

    engine::Ref<engine::SpriteRenderer> _sr;
};
