/*
 * Wraps the engine's asset loads in coroutines and keeps one counted handle for each object loaded
 * through Load. A Set… call spawns SetAssetTask, which loads the new asset, releases the one the
 * target shows and puts the new one in, while a small traits struct supplies the reading and
 * writing for that kind of target. Instantiated nodes stay out of LoadedDict: their handle travels
 * on an LmAutoRelease component. Template sprites take a third path, through the loader hook that
 * these operations install first.
 */
#include "framework/res/LmResUtils.h"

#include "engine/assets/AssetLease.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/TestReset.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/task/TaskScheduler.h"
#include "engine/ui/Image.h"
#include "framework/res/LmAutoRelease.h"

using engine::Ref;

namespace {

// The flag is never deleted, so the pointer captured by the reset callback stays valid. After a
// test reset the next operation installs the hook again.
bool& HooksInstalled() {
    static bool* installed = [] {
        auto* flag = new bool(false);
        engine::TestReset::Register([flag] { *flag = false; });
        return flag;
    }();
    return *installed;
}

// How each target kind is read and written by the Set… operations.
struct ImageTarget {
    using Asset = engine::Sprite;
    static std::shared_ptr<const Asset> Current(engine::ui::Image& img) { return img.GetSprite(); }
    static void Set(engine::ui::Image& img, std::shared_ptr<const Asset> sprite, bool resetSize) {
        img.SetSprite(std::move(sprite));
        if (resetSize) img.SetNativeSize();
    }
};
struct RendererTarget {
    using Asset = engine::Sprite;
    static std::shared_ptr<const Asset> Current(engine::SpriteRenderer& sr) { return sr.GetSprite(); }
    // The size flag is ignored here and for animators; it is in the signature so that SetAssetTask
    // can call every traits struct alike.
    static void Set(engine::SpriteRenderer& sr, std::shared_ptr<const Asset> sprite, bool) { sr.SetSprite(std::move(sprite)); }
};
struct AnimatorTarget {
    using Asset = engine::AnimatorController;
    static std::shared_ptr<const Asset> Current(engine::Animator& anim) { return anim.Controller(); }
    static void Set(engine::Animator& anim, std::shared_ptr<const Asset> ctrl, bool) { anim.SetController(std::move(ctrl)); }
};

// The callback runs only after the asset is set: a failed load or a destroyed target ends the task
// without it, so callers must not rely on it to finish their own work.
template <class Traits, class Target>
engine::Task<void> SetAssetTask(Ref<Target> target, std::string addrKey, bool resetSize, LmResUtils::Callback cb) {
    if (!target.IsAlive()) co_return;
    std::shared_ptr<const typename Traits::Asset> asset = co_await LmResUtils::Load<typename Traits::Asset>(addrKey);
    if (!asset) co_return;
    // The target can die during the wait. Load has already counted the asset, so that count must
    // be given back or it would never reach zero.
    if (!target.IsAlive()) {
        LmResUtils::Release(asset);
        co_return;
    }
    // Gives up the load behind the asset being replaced. When the target already shows the same
    // asset, Load has raised its count from 1 to 2 and this brings it back to 1, so the handle
    // stays held.
    LmResUtils::Release(Traits::Current(*target));
    Traits::Set(*target, std::move(asset), resetSize);
    if (cb) cb();
}

// An image whose template sprite was not preloaded: load it for the image and hold it
// for as long as the image's node lives.
engine::Task<void> LeaseSpriteTask(Ref<engine::ui::Image> img, std::string address) {
    engine::AssetLoad<engine::Sprite> loaded = co_await engine::Assets::Load<engine::Sprite>(address);
    if (!loaded) co_return;
    if (!img.IsAlive()) {
        engine::Assets::Release(loaded.Handle);
        co_return;
    }
    engine::Node* node = img->GetNode();
    // A node has one lease that collects handles, so an existing one is reused.
    auto* lease = node->GetComponent<engine::AssetLease>();
    if (!lease) lease = node->AddComponent<engine::AssetLease>();
    lease->Add(loaded.Handle);
    img->SetSprite(loaded.Asset);
}

void ShowTemplateSprite(engine::ui::Image& img, const std::string& address) {
    if (engine::SpritePtr preloaded = engine::AssetStore::Instance().Find<engine::Sprite>(address)) {
        img.SetSprite(std::move(preloaded));
        return;
    }
    // Its template already reported it missing.
    if (engine::AssetStore::Instance().IsBrokenReference(address)) return;
    // The task holds a Ref and its own copy of the address, since both the image and the caller's
    // string may be gone when the load completes.
    engine::Spawn(LeaseSpriteTask(&img, address));
}

}  // namespace

std::unordered_map<const void*, LmResUtils::Loaded>& LmResUtils::LoadedDict() {
    static auto* dict = [] {
        auto* d = new std::unordered_map<const void*, Loaded>();
        // The asset store forgets every handle on the same reset.
        engine::TestReset::Register([d] { d->clear(); });
        return d;
    }();
    return *dict;
}

// Three loads of one asset leave one handle and a count of 3: the first stores its handle, the
// next two release theirs at once. The third Release then gives back the stored one.
void LmResUtils::Record(const void* obj, engine::AssetHandle handle) {
    auto& dict = LoadedDict();
    auto it = dict.find(obj);
    if (it != dict.end()) {
        ++it->second.Count;
        engine::Assets::Release(handle);
        return;
    }
    dict.emplace(obj, Loaded{handle, 1});
}

void LmResUtils::Release(const void* obj) {
    if (!obj) return;
    auto& dict = LoadedDict();
    auto it = dict.find(obj);
    if (it == dict.end()) return;
    if (it->second.Count > 1) {
        --it->second.Count;
        return;
    }
    // Copied out before erase invalidates the iterator. The entry goes before the asset does, so
    // no stale count is left under an address that may be reused.
    engine::AssetHandle handle = it->second.Handle;
    dict.erase(it);
    engine::Assets::Release(handle);
}

int LmResUtils::RefCount(const void* obj) {
    auto it = LoadedDict().find(obj);
    return it == LoadedDict().end() ? 0 : it->second.Count;
}

// This is a plain function, not a coroutine, so the hook is in place before the engine is asked
// for the node.
engine::Task<Ref<engine::Node>> LmResUtils::Instantiate(std::string addrKey, engine::Node* parent) {
    InstallTemplateHooks();
    return InstantiateTask(engine::Assets::Instantiate(std::move(addrKey), parent));
}

engine::Task<Ref<engine::Node>> LmResUtils::Instantiate(std::string addrKey, engine::Vec3 pos, engine::Quat rotation,
                                                        engine::Node* parent) {
    InstallTemplateHooks();
    return InstantiateTask(engine::Assets::Instantiate(std::move(addrKey), pos, rotation, parent));
}

engine::Task<Ref<engine::Node>> LmResUtils::InstantiateTask(engine::Task<engine::AssetInstance> instantiate) {
    engine::AssetInstance instance = co_await instantiate;
    if (!instance || !instance.Root) co_return Ref<engine::Node>();
    // This load is not recorded in LoadedDict, so RefCount does not see it and the component alone
    // carries the handle.
    instance.Root->AddComponent<LmAutoRelease>()->Handle = instance.Handle;
    co_return instance.Root;
}

void LmResUtils::SetImgAsync(engine::ui::Image* img, std::string addrKey, bool resetSize, Callback cb) {
    InstallTemplateHooks();
    engine::Spawn(SetAssetTask<ImageTarget>(Ref<engine::ui::Image>(img), std::move(addrKey), resetSize, std::move(cb)));
}

void LmResUtils::SetImgAsync(engine::SpriteRenderer* sr, std::string addrKey, Callback cb) {
    InstallTemplateHooks();
    engine::Spawn(SetAssetTask<RendererTarget>(Ref<engine::SpriteRenderer>(sr), std::move(addrKey), false, std::move(cb)));
}

void LmResUtils::SetImgFromAtlas(engine::ui::Image* img, const std::string& atlasAddrKey, const std::string& imgName,
                                 bool resetSize, Callback cb) {
    // Atlas "icons" and image "coin" give the address "icons[coin]", loaded and counted like any
    // other sprite.
    SetImgAsync(img, atlasAddrKey + "[" + imgName + "]", resetSize, std::move(cb));
}

void LmResUtils::SetImgFromAtlas(engine::SpriteRenderer* sr, const std::string& atlasAddrKey,
                                 const std::string& imgName, Callback cb) {
    SetImgAsync(sr, atlasAddrKey + "[" + imgName + "]", std::move(cb));
}

void LmResUtils::SetAnimCtrl(engine::Animator* anim, std::string addrKey, Callback cb) {
    InstallTemplateHooks();
    engine::Spawn(SetAssetTask<AnimatorTarget>(Ref<engine::Animator>(anim), std::move(addrKey), false, std::move(cb)));
}

void LmResUtils::InstallTemplateHooks() {
    if (HooksInstalled()) return;
    HooksInstalled() = true;
    engine::ui::Image::SetSpriteLoader(&ShowTemplateSprite);
}
