#pragma once
// One hold on a loaded asset, an instance made from a template, or a label's set.
// Handles are plain values: copying one does not add a hold, and each hold is ended
// exactly once by AssetStore::Release (or ReleaseInstance). A released handle, and
// every copy of it, is stale from then on: releasing it again does nothing.
#include <cstdint>

namespace engine {

struct AssetHandle {
    uint32_t Index = 0;
    uint32_t Generation = 0;  // 0: the empty handle
    explicit operator bool() const { return Generation != 0; }
    bool operator==(const AssetHandle&) const = default;
};

}  // namespace engine
