#include "engine/assets/AssetLease.h"

#include "engine/assets/AssetStore.h"

namespace engine {

// The destructor rather than OnDestroy: OnDestroy only runs for components that woke,
// and a node destroyed while inactive must let go of its holds too.
AssetLease::~AssetLease() {
    for (AssetHandle handle : _holds) AssetStore::Instance().Release(handle);
}

}  // namespace engine
