/*
 * Caches decoded assets by kind and address and counts the holds on them, handing out slot handles
 * whose generation tells a live hold from a stale one. A load finds or decodes an entry, then
 * takes a slot pointing at it; a release frees the slot and drops the entry at its last hold,
 * which releases the entry's dependencies in turn. Instances and label groups use the same slots,
 * so one Release serves all three. Slots are freed before anything further is released, so a
 * repeated release finds a stale handle.
 */
#include "engine/assets/AssetStore.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetDecoders.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/TestReset.h"
#include "engine/render/TextureStore.h"

namespace engine {

AssetStore& AssetStore::Instance() {
    // Never destroyed: components release holds from their destructors, which may run
    // while other statics are torn down at exit.
    static AssetStore* store = [] {
        // Runs once, so the reset hook is registered once too.
        auto* s = new AssetStore();
        TestReset::Register([s] { s->Reset(); });
        return s;
    }();
    return *store;
}

// The kind becomes one leading digit, so one address can be cached as several kinds: Texture is 1
// and Sprite is 2, so "a.png" gives "1a.png" and "2a.png".
std::string AssetStore::KeyOf(AssetKind kind, const std::string& address) {
    return std::string(1, static_cast<char>('0' + static_cast<int>(kind))) + address;
}

// ---- handles

AssetHandle AssetStore::NewSlot(SlotKind kind) {
    uint32_t index;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Slot& slot = _slots[index];
    // The generation must survive the wipe, or old handles to this index could match again.
    uint32_t generation = slot.Generation;
    slot = Slot{};
    slot.Generation = generation;
    slot.Live = true;
    slot.Kind = kind;
    return {index, generation};
}

// Valid only until the next NewSlot, which may grow the vector and move the slots.
AssetStore::Slot* AssetStore::Resolve(AssetHandle handle) {
    if (!handle || handle.Index >= _slots.size()) return nullptr;
    Slot& slot = _slots[handle.Index];
    return slot.Live && slot.Generation == handle.Generation ? &slot : nullptr;
}

const AssetStore::Slot* AssetStore::Resolve(AssetHandle handle) const {
    return const_cast<AssetStore*>(this)->Resolve(handle);
}

// Expects a handle that has just resolved. The new generation makes all copies of it stale: after
// {4, 1} is freed, index 4 is next handed out as {4, 2}.
void AssetStore::FreeSlot(AssetHandle handle) {
    Slot& slot = _slots[handle.Index];
    slot = Slot{};
    // Generation 0 is the empty handle, so it is skipped on wrap-around.
    slot.Generation = handle.Generation + 1 == 0 ? 1 : handle.Generation + 1;
    _freeSlots.push_back(handle.Index);
}

bool AssetStore::IsValid(AssetHandle handle) const { return Resolve(handle) != nullptr; }

// ---- loads

AssetHandle AssetStore::Acquire(AssetKind kind, const std::string& address) {
    std::string error;
    AssetHandle h = TryAcquire(kind, address, &error);
    if (!h && !error.empty()) Log::Warning("Asset " + address + " (" + AssetKindName(kind) + "): " + error);
    return h;
}

AssetHandle AssetStore::TryAcquire(AssetKind kind, const std::string& address, std::string* error) {
    std::string key = KeyOf(kind, address);
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        if (_broken.count(key)) {
            // An empty reason tells Acquire to stay silent, since this failure was reported
            // before.
            if (error) error->clear();
            return {};
        }
        // Decoding can re-enter the store for dependencies, adding entries and slots, so the entry
        // is inserted and its slot taken only afterwards.
        DecodedAsset decoded = AssetDecoders::Decode(kind, address, *this);
        if (!decoded.Object) {
            for (AssetHandle dependency : decoded.Dependencies) Release(dependency);
            _broken.insert(key);
            if (error) *error = decoded.Logged ? "" : decoded.Error;
            return {};
        }
        ++_decodes;
        // This set is keyed by address alone, so a successful load of any kind clears the mark.
        _brokenReferences.erase(address);
        auto entry = std::make_unique<Entry>();
        entry->Key = key;
        entry->Kind = kind;
        entry->Address = address;
        entry->Object = std::move(decoded.Object);
        entry->Dependencies = std::move(decoded.Dependencies);
        entry->OwnedTexture = decoded.OwnedTexture;
        it = _entries.emplace(key, std::move(entry)).first;
    }
    AssetHandle h = NewSlot(SlotKind::Asset);
    _slots[h.Index].Target = it->second.get();
    // A new entry starts at 0, so its first handle makes the count 1; a second request for it
    // makes 2.
    ++it->second->Count;
    return h;
}

bool AssetStore::Release(AssetHandle handle) {
    Slot* slot = Resolve(handle);
    if (!slot) return false;
    switch (slot->Kind) {
        case SlotKind::Instance: return ReleaseInstance(handle);
        case SlotKind::Group: {
            // Moved out first, because FreeSlot wipes the slot and its member list.
            std::vector<AssetHandle> members = std::move(slot->Members);
            FreeSlot(handle);
            for (AssetHandle member : members) Release(member);
            return true;
        }
        case SlotKind::Asset: {
            Entry* entry = slot->Target;
            FreeSlot(handle);
            Unhold(entry);
            return true;
        }
    }
    return false;
}

void AssetStore::Unhold(Entry* entry) {
    // With two holds the first release leaves 1 and returns; the second reaches 0 and removes the
    // entry.
    if (--entry->Count > 0) return;
    // Taken out of the map before its dependencies go, so nothing can find it half gone.
    std::unique_ptr<Entry> gone = std::move(_entries[entry->Key]);
    _entries.erase(entry->Key);
    if (gone->OwnedTexture) TextureStore::Instance().Release(gone->OwnedTexture);
    for (AssetHandle dependency : gone->Dependencies) Release(dependency);
}

// The kind check is what makes the static cast in Get sound: a handle of another kind yields
// nullptr.
std::shared_ptr<const void> AssetStore::ObjectOf(AssetHandle handle, AssetKind kind) const {
    const Slot* slot = Resolve(handle);
    if (!slot || slot->Kind != SlotKind::Asset || slot->Target->Kind != kind) return nullptr;
    return slot->Target->Object;
}

// The returned pointer keeps the object in memory but is no hold: the entry's texture still goes
// with the last handle.
std::shared_ptr<const void> AssetStore::FindObject(AssetKind kind, const std::string& address) const {
    auto it = _entries.find(KeyOf(kind, address));
    return it == _entries.end() ? nullptr : it->second->Object;
}

bool AssetStore::IsLoaded(AssetKind kind, const std::string& address) const {
    return _entries.count(KeyOf(kind, address)) > 0;
}

int AssetStore::HoldCount(AssetKind kind, const std::string& address) const {
    auto it = _entries.find(KeyOf(kind, address));
    return it == _entries.end() ? 0 : it->second->Count;
}

// ---- instances

AssetInstance AssetStore::Instantiate(const std::string& address, Node* parent,
                                      std::optional<InstancePlacement> placement) {
    AssetHandle templateHold = Acquire(AssetKind::Template, address);
    if (!templateHold) return {};
    Node* root = Get<Template>(templateHold)->Instantiate(parent);
    // Without a placement the root keeps the local pose its template gave it.
    if (placement) {
        root->SetPosition(placement->Position);
        root->SetRotation(placement->Rotation);
    }
    AssetHandle h = NewSlot(SlotKind::Instance);
    Slot& slot = _slots[h.Index];
    slot.TemplateHold = templateHold;
    slot.Root = root;
    // Lets ReleaseInstance find the handle from the root node alone.
    _instanceByNode[NodeKey(root->Id())] = h;
    return {h, root};
}

bool AssetStore::ReleaseInstance(AssetHandle handle) {
    Slot* slot = Resolve(handle);
    if (!slot || slot->Kind != SlotKind::Instance) return false;
    // Copied out before FreeSlot clears them; the template hold ends last, after the node is
    // destroyed.
    AssetHandle templateHold = slot->TemplateHold;
    Ref<Node> root = slot->Root;
    _instanceByNode.erase(NodeKey(root.Id()));
    FreeSlot(handle);
    // The node may already have been destroyed elsewhere; the template hold must end either way.
    if (root.IsAlive()) root->Destroy();
    Release(templateHold);
    return true;
}

bool AssetStore::ReleaseInstance(const Node* root) {
    if (!root) return false;
    auto it = _instanceByNode.find(NodeKey(root->Id()));
    return it != _instanceByNode.end() && ReleaseInstance(it->second);
}

Ref<Node> AssetStore::InstanceOf(AssetHandle handle) const {
    const Slot* slot = Resolve(handle);
    return slot && slot->Kind == SlotKind::Instance ? slot->Root : Ref<Node>();
}

// ---- labels

std::vector<std::pair<std::string, AssetHandle>> AssetStore::AcquireLabel(AssetKind kind, const std::string& label) {
    std::vector<std::pair<std::string, AssetHandle>> out;
    std::vector<std::string> addresses = AssetCatalog::LabelAddresses(label);
    if (addresses.empty()) Log::Warning("Asset label " + label + ": no assets under " + AssetCatalog::Root());
    for (const std::string& address : addresses)
        if (AssetHandle h = Acquire(kind, address)) out.emplace_back(AssetCatalog::NameOf(address), h);
    return out;
}

// Takes over the members' holds, which then end together when the group is released.
AssetHandle AssetStore::MakeGroup(std::vector<AssetHandle> members) {
    if (members.empty()) return {};
    AssetHandle h = NewSlot(SlotKind::Group);
    _slots[h.Index].Members = std::move(members);
    return h;
}

void AssetStore::Reset() {
    // Generations move on so that every handle from before reads as stale.
    for (auto& [key, entry] : _entries)
        if (entry->OwnedTexture) TextureStore::Instance().Release(entry->OwnedTexture);
    // Dependencies are not released one by one, because every slot is wiped below.
    _entries.clear();
    _instanceByNode.clear();
    _brokenReferences.clear();
    _broken.clear();
    _freeSlots.clear();
    // Covers slots that were already free as well. Indexes are pushed in ascending order and taken
    // from the back, so after a reset of three slots the next one used is 2.
    for (uint32_t i = 0; i < _slots.size(); ++i) {
        uint32_t next = _slots[i].Generation + 1 == 0 ? 1 : _slots[i].Generation + 1;
        _slots[i] = Slot{};
        _slots[i].Generation = next;
        _freeSlots.push_back(i);
    }
    _decodes = 0;
}

}  // namespace engine
