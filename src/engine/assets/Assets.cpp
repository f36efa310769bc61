/*
 * Starts tracked instances for tasks: both public forms pass through one coroutine, which waits a
 * frame, checks the parent and then lets the store build the instance.
 */
#include "engine/assets/Assets.h"

#include "engine/core/Log.h"

namespace engine {

// Whether a parent was given is recorded now, since later a dead parent and none would look alike.
Task<AssetInstance> Assets::Instantiate(std::string address, Node* parent) {
    return InstantiateAt(std::move(address), parent, parent != nullptr, std::nullopt);
}

Task<AssetInstance> Assets::Instantiate(std::string address, Vec3 position, Quat rotation, Node* parent) {
    return InstantiateAt(std::move(address), parent, parent != nullptr, InstancePlacement{position, rotation});
}

// Parameters are held by value because they must outlast the wait.
Task<AssetInstance> Assets::InstantiateAt(std::string address, Ref<Node> parent, bool hasParent,
                                          std::optional<InstancePlacement> placement) {
    co_await NextFrame();
    if (hasParent && !parent.IsAlive()) {
        Log::Warning("Asset " + address + ": the parent was destroyed before the instance was made");
        co_return AssetInstance{};
    }
    co_return AssetStore::Instance().Instantiate(address, parent.Get(), placement);
}

}  // namespace engine
