#pragma once
// Put on every node that LmResUtils::Instantiate creates: when the node is destroyed, the
// instantiation's load is released and the loader forgets the instance.
#include "engine/assets/AssetHandle.h"
#include "engine/core/Component.h"

class LmAutoRelease : public engine::Component {
public:
    engine::AssetHandle Handle;

    ~LmAutoRelease() override;
    void OnDestroy() override;

private:
    void ReleaseHandle();
};
