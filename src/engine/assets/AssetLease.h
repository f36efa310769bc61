#pragma once
// Ties asset holds to a node's life: the holds end when the component is freed (its node
// destroyed), whether or not it ever woke. For assets a node needs for as long as it
// exists and that nobody else releases (sprites named by templates, for example).
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/core/Component.h"

namespace engine {

class AssetLease : public Component {
public:
    ~AssetLease() override;
    // The lease takes over the hold.
    void Add(AssetHandle handle) { _holds.push_back(handle); }
    int Count() const { return static_cast<int>(_holds.size()); }

private:
    std::vector<AssetHandle> _holds;
};

}  // namespace engine
