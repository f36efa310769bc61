#pragma once
// A packed texture (PackedTexture.h), a PNG or any format SDL2_image reads, as bytes, into
// a TextureStore texture.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class ImageDecoder {
public:
    struct Result {
        TextureId Texture;  // empty on failure
        int Width = 0;
        int Height = 0;
    };
    // The texture is named textureName in the store. On failure *error gets the reason.
    static Result Decode(const std::vector<uint8_t>& bytes, const std::string& textureName, std::string* error);
};

}  // namespace engine
