#pragma once
// A billboard: after every per-frame update the node faces the way the main camera does,
// whatever its parents' rotation. The fight camera looks straight down with +Z up the
// screen, the pose in which a sprite lies unrotated, so the node's world rotation is
// held at the identity.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

class LmLookAtCam : public engine::Component {
public:
    void LateUpdate() override;
    static void Reflect(engine::ClassBuilder<LmLookAtCam>&) {}
};
