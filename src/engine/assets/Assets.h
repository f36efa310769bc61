#pragma once
// The awaitable side of the asset loader, for tasks. Every operation completes in a
// later frame than the one that started it (the task phase of the next frame), as the
// game expects of a real loader; requests of one frame complete in the order they were
// made. The work itself is done by the AssetStore at that moment.
//
//     AssetLoad<Sprite> icon = co_await Assets::Load<Sprite>("Assets/Atlas/Common.spriteatlasv2[gold]");
//     if (icon) image->SetSprite(icon.Asset);
//     ...
//     Assets::Release(icon.Handle);
//
// A task destroyed while it waits takes no hold, so nothing leaks.
#include <functional>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"

namespace engine {

class Assets {
public:
    template <class T>
    static Task<AssetLoad<T>> Load(std::string address) {
        co_await NextFrame();
        co_return AssetStore::Instance().Load<T>(address);
    }

    // A tracked instance under parent (nullptr: a root). Fails with one warning when
    // parent was given and is gone by the time the instance is made.
    static Task<AssetInstance> Instantiate(std::string address, Node* parent);
    static Task<AssetInstance> Instantiate(std::string address, Vec3 position, Quat rotation, Node* parent);

    // Every member of the label as a T; onEach runs for each member in order, just
    // before the task completes.
    template <class T>
    static Task<LabelLoad<T>> LoadLabel(std::string label,
                                        std::function<void(const std::string&, const std::shared_ptr<const T>&)> onEach) {
        co_await NextFrame();
        co_return AssetStore::Instance().LoadLabel<T>(label, onEach);
    }

    static bool Release(AssetHandle handle) { return AssetStore::Instance().Release(handle); }
    static bool ReleaseInstance(AssetHandle handle) { return AssetStore::Instance().ReleaseInstance(handle); }
    static bool ReleaseInstance(const Node* root) { return AssetStore::Instance().ReleaseInstance(root); }

private:
    static Task<AssetInstance> InstantiateAt(std::string address, Ref<Node> parent, bool hasParent,
                                             std::optional<InstancePlacement> placement);
};

}  // namespace engine
