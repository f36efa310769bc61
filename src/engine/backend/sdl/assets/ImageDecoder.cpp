/*
 * Turns the bytes of an image into a stored texture: PackedTexture unpacks data it recognises as
 * its own, SdlImage decodes the rest, and both fill the same size and pixel buffer for
 * TextureStore.
 */
#include "engine/assets/ImageDecoder.h"

#include "engine/assets/PackedTexture.h"
#include "engine/backend/sdl/render/SdlImage.h"
#include "engine/render/TextureStore.h"

namespace engine {

ImageDecoder::Result ImageDecoder::Decode(const std::vector<uint8_t>& bytes, const std::string& textureName,
                                          std::string* error) {
    Result out;
    std::vector<uint8_t> pixels;
    const bool decoded = PackedTexture::Matches(bytes.data(), bytes.size())
                             ? PackedTexture::Unpack(bytes.data(), bytes.size(), out.Width, out.Height, pixels, error)
                             : SdlImage::Decode(bytes, out.Width, out.Height, pixels, error);
    // The decoder was handed error itself, so nothing is added here.
    if (!decoded) return out;
    out.Texture = TextureStore::Instance().Create(out.Width, out.Height, std::move(pixels), textureName);
    // Decoding can succeed and still yield no texture, which needs its own message.
    if (!out.Texture && error) *error = "the image has no pixels";
    return out;
}

}  // namespace engine
