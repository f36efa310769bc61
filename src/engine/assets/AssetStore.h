#pragma once
// The asset cache: every asset loaded once per (kind, address) and kept while any hold
// on it lives. Holds are handles (AssetHandle.h): each successful load gives a new one,
// and the asset goes (its texture released, its dependencies let go) with the last.
//
// This is the synchronous core. Game code loads through Assets (Assets.h), which calls
// in here in a later frame than the request; the core itself reads files at once.
//
// Failures: a missing or malformed asset yields an empty result and exactly one log
// line (a warning naming the address and the reason; a malformed template's line is the
// template parser's own error). A failure is remembered for the run: later requests of
// the same asset yield nothing at once, without reading the file or logging again, and
// an asset that fails only because it needs a broken one fails quietly (the broken one
// has said why). A test reset forgets what failed.
//
// Dependencies are holds an asset keeps on others: a sprite on its texture or atlas, an
// atlas on its texture, a controller on its frame sprites, a template on the sprites,
// atlases, controllers and clips its fields name (AssetCatalog::KindOfReference). A
// template whose references fail still loads (each failure logs its own warning).
//
// Main thread only. The store outlives every node (it is never destroyed), so components
// may release holds from their destructors.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetKind.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/render/Texture.h"

namespace engine {

template <class T>
struct AssetLoad {
    AssetHandle Handle;  // empty on failure
    std::shared_ptr<const T> Asset;
    explicit operator bool() const { return Asset != nullptr; }
};

struct AssetInstance {
    AssetHandle Handle;  // the instance's hold on its template; empty on failure
    Ref<Node> Root;
    explicit operator bool() const { return static_cast<bool>(Handle); }
};

template <class T>
struct LabelLoad {
    AssetHandle Handle;  // one hold over every member; empty when the label had no member
    std::vector<std::string> Names;  // member names (file name without extension), in order
    std::vector<std::shared_ptr<const T>> Assets;
};

// Where an instance goes: local placement under the parent, or this world pose.
struct InstancePlacement {
    Vec3 Position;
    Quat Rotation;
};

class AssetStore {
public:
    static AssetStore& Instance();

    // ---- loads
    template <class T>
    AssetLoad<T> Load(const std::string& address) {
        AssetHandle h = Acquire(AssetKindOf<T>::Value, address);
        return {h, Get<T>(h)};
    }
    // One hold on the asset, or the empty handle and one warning.
    AssetHandle Acquire(AssetKind kind, const std::string& address);
    // The same without logging: *error receives the reason (dependencies use this, so
    // that a failure is logged once, by whoever asked first); "" when the failure was
    // reported before.
    AssetHandle TryAcquire(AssetKind kind, const std::string& address, std::string* error);
    // Ends a hold of any kind (an instance's hold also destroys the instance if it still
    // exists). False for the empty handle and for stale handles.
    bool Release(AssetHandle handle);
    bool IsValid(AssetHandle handle) const;

    template <class T>
    std::shared_ptr<const T> Get(AssetHandle handle) const {
        return std::static_pointer_cast<const T>(ObjectOf(handle, AssetKindOf<T>::Value));
    }
    // The cached asset without taking a hold; nullptr when it is not loaded.
    template <class T>
    std::shared_ptr<const T> Find(const std::string& address) const {
        return std::static_pointer_cast<const T>(FindObject(AssetKindOf<T>::Value, address));
    }

    // ---- templates and their instances (tracked: the store knows each instance's node)
    // Loads the template and builds a copy under parent (a root when nullptr), placed
    // locally as the template says, or at `placement` in world space.
    AssetInstance Instantiate(const std::string& address, Node* parent,
                              std::optional<InstancePlacement> placement = std::nullopt);
    // Destroys the instance if it still exists and ends its hold on the template.
    bool ReleaseInstance(AssetHandle handle);
    bool ReleaseInstance(const Node* root);
    Ref<Node> InstanceOf(AssetHandle handle) const;

    // ---- labels
    template <class T>
    LabelLoad<T> LoadLabel(const std::string& label,
                           const std::function<void(const std::string&, const std::shared_ptr<const T>&)>& onEach) {
        LabelLoad<T> out;
        std::vector<AssetHandle> members;
        for (const auto& [name, handle] : AcquireLabel(AssetKindOf<T>::Value, label)) {
            members.push_back(handle);
            out.Names.push_back(name);
            out.Assets.push_back(Get<T>(handle));
            if (onEach) onEach(name, out.Assets.back());
        }
        out.Handle = MakeGroup(std::move(members));
        return out;
    }

    // A reference named by a template that failed when the template loaded (so that
    // whoever shows it later need not ask again and log the failure a second time).
    bool IsBrokenReference(const std::string& address) const { return _brokenReferences.count(address) > 0; }
    void NoteBrokenReference(const std::string& address) { _brokenReferences.insert(address); }

    // ---- inspection (tests, tools)
    bool IsLoaded(AssetKind kind, const std::string& address) const;
    // Forgets which loads failed, so they are tried again (tests that repair a file).
    void ForgetFailures() {
        _broken.clear();
        _brokenReferences.clear();
    }
    // Whether a load of the asset failed this run (so it is not tried again).
    bool IsBroken(AssetKind kind, const std::string& address) const { return _broken.count(KeyOf(kind, address)) > 0; }
    // Holds on the asset (handles plus dependants); 0 when not loaded.
    int HoldCount(AssetKind kind, const std::string& address) const;
    size_t LoadedCount() const { return _entries.size(); }
    size_t LiveHandleCount() const { return _slots.size() - _freeSlots.size(); }
    // Assets decoded since the start (a cache hit does not count).
    size_t DecodeCount() const { return _decodes; }

    // Forgets every asset and handle (old handles turn stale); tests only.
    void Reset();

    // For the decoders: a hold the asset being built keeps on another asset.
    struct Entry;

private:
    enum class SlotKind : uint8_t { Asset, Instance, Group };
    struct Slot {
        uint32_t Generation = 1;
        bool Live = false;
        SlotKind Kind = SlotKind::Asset;
        Entry* Target = nullptr;           // Asset
        AssetHandle TemplateHold;          // Instance
        Ref<Node> Root;                    // Instance
        std::vector<AssetHandle> Members;  // Group
    };

    AssetStore() = default;
    static std::string KeyOf(AssetKind kind, const std::string& address);
    std::shared_ptr<const void> ObjectOf(AssetHandle handle, AssetKind kind) const;
    std::shared_ptr<const void> FindObject(AssetKind kind, const std::string& address) const;
    std::vector<std::pair<std::string, AssetHandle>> AcquireLabel(AssetKind kind, const std::string& label);
    AssetHandle MakeGroup(std::vector<AssetHandle> members);
    AssetHandle NewSlot(SlotKind kind);
    Slot* Resolve(AssetHandle handle);
    const Slot* Resolve(AssetHandle handle) const;
    void FreeSlot(AssetHandle handle);
    void Unhold(Entry* entry);
    static uint64_t NodeKey(ObjectId id) { return (static_cast<uint64_t>(id.Index) << 32) | id.Generation; }

    std::unordered_map<std::string, std::unique_ptr<Entry>> _entries;
    std::vector<Slot> _slots;
    std::vector<uint32_t> _freeSlots;
    std::unordered_map<uint64_t, AssetHandle> _instanceByNode;
    std::unordered_set<std::string> _brokenReferences;
    std::unordered_set<std::string> _broken;  // keys whose load failed
    size_t _decodes = 0;
};

// One cached asset. Count is the number of holds (handles and dependants).
struct AssetStore::Entry {
    std::string Key;
    AssetKind Kind;
    std::string Address;
    std::shared_ptr<const void> Object;
    int Count = 0;
    std::vector<AssetHandle> Dependencies;
    TextureId OwnedTexture;  // released with the entry (texture assets only)
};

}  // namespace engine
