#pragma once
// Builds one asset of a kind from its address: finds the file through the catalogue,
// reads it, decodes it, and takes the holds it needs on other assets from the store.
// On failure the holds taken so far are in Dependencies for the store to release.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetKind.h"
#include "engine/render/Texture.h"

namespace engine {

class AssetStore;

struct DecodedAsset {
    std::shared_ptr<const void> Object;  // nullptr on failure
    std::vector<AssetHandle> Dependencies;
    TextureId OwnedTexture;
    std::string Error;    // the reason of a failure
    bool Logged = false;  // the failure was already logged (by the template parser)
};

class AssetDecoders {
public:
    static DecodedAsset Decode(AssetKind kind, const std::string& address, AssetStore& store);
    // The whole file; false when it cannot be opened or read.
    static bool ReadFile(const std::string& path, std::vector<uint8_t>& out);
};

}  // namespace engine
