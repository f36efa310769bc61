#pragma once
// A whole image file as a texture of the TextureStore. The store releases the texture
// when the asset's last handle goes.
#include "engine/render/Texture.h"

namespace engine {

struct TextureAsset {
    TextureId Texture;
    int Width = 0;
    int Height = 0;
};

}  // namespace engine
