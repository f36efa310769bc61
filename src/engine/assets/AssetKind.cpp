/*
 * Gives the plain words for an asset kind, which the store puts in its load warnings.
 */
#include "engine/assets/AssetKind.h"

namespace engine {

const char* AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Template: return "template";
        case AssetKind::Texture: return "texture";
        case AssetKind::Sprite: return "sprite";
        case AssetKind::Atlas: return "atlas";
        case AssetKind::AnimatorController: return "animator controller";
        case AssetKind::AudioClip: return "audio clip";
        case AssetKind::Raw: return "raw data";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "asset";
}

}  // namespace engine
