#pragma once
// The game's door to assets. Loads are counted per asset object: loading one asset
// several times holds it once, and it is unloaded when the last Load is matched by a
// Release. Instantiated templates release their own load when destroyed (LmAutoRelease).
// The Set… operations put a sprite or controller into a target once it has loaded, and
// do nothing to a target that was destroyed meanwhile.
//
// Every asynchronous operation completes in a later frame, on the main thread. Release
// and the Set… starters return at once.
//
// Sprites named by templates ("SpriteAddress" of an image) are held by their template,
// not counted here, so Release ignores them (see InstallTemplateHooks).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/Assets.h"
#include "engine/core/Node.h"
#include "engine/task/Task.h"

namespace engine {
class SpriteRenderer;
class Animator;
namespace ui {
class Image;
}
}  // namespace engine

class LmResUtils {
public:
    LmResUtils() = delete;
    using Callback = std::function<void()>;

    // The asset, or nullptr when the load failed (the loader logged why).
    template <class T>
    static engine::Task<std::shared_ptr<const T>> Load(std::string addrKey) {
        InstallTemplateHooks();
        engine::AssetLoad<T> loaded = co_await engine::Assets::Load<T>(addrKey);
        if (!loaded) co_return nullptr;
        Record(loaded.Asset.get(), loaded.Handle);
        co_return loaded.Asset;
    }

    // Objects not loaded through Load (and nullptr) are ignored.
    static void Release(const void* obj);
    template <class T>
    static void Release(const std::shared_ptr<T>& obj) {
        Release(static_cast<const void*>(obj.get()));
    }

    // The new node, or empty. Local placement under parent (a root when nullptr).
    static engine::Task<engine::Ref<engine::Node>> Instantiate(std::string addrKey, engine::Node* parent);
    // Placed at the world position and rotation, under parent.
    static engine::Task<engine::Ref<engine::Node>> Instantiate(std::string addrKey, engine::Vec3 pos,
                                                               engine::Quat rotation, engine::Node* parent);

    static void SetImgAsync(engine::ui::Image* img, std::string addrKey, bool resetSize, Callback cb = nullptr);
    static void SetImgAsync(engine::SpriteRenderer* sr, std::string addrKey, Callback cb = nullptr);
    static void SetImgFromAtlas(engine::ui::Image* img, const std::string& atlasAddrKey, const std::string& imgName,
                                bool resetSize, Callback cb = nullptr);
    static void SetImgFromAtlas(engine::SpriteRenderer* sr, const std::string& atlasAddrKey,
                                const std::string& imgName, Callback cb = nullptr);
    static void SetAnimCtrl(engine::Animator* anim, std::string addrKey, Callback cb = nullptr);

    // Loads of obj not yet released (0 when it is not in LoadedDict).
    static int RefCount(const void* obj);
    static size_t LoadedCount() { return LoadedDict().size(); }

    // Lets images made from templates show the sprite their template names: the sprite
    // the template preloaded, at once, or (for a template parsed elsewhere) one loaded
    // for the image and held until its node is destroyed. Idempotent; every operation
    // above calls it, so the game needs no separate step.
    static void InstallTemplateHooks();

private:
    struct Loaded {
        engine::AssetHandle Handle;
        int Count = 1;
    };
    // Step 3 of a load: one handle per asset object stays held.
    static void Record(const void* obj, engine::AssetHandle handle);
    static std::unordered_map<const void*, Loaded>& LoadedDict();
    static engine::Task<engine::Ref<engine::Node>> InstantiateTask(engine::Task<engine::AssetInstance> instantiate);
};
