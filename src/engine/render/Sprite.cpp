/*
 * Makes sprites: the overload without a rectangle builds one the size of the texture and hands
 * over to the other, which fills the sprite.
 */
#include "engine/render/Sprite.h"

#include "engine/render/TextureStore.h"

namespace engine {

SpritePtr Sprite::Create(TextureId texture, const std::string& name, Vec2 pivot, float pixelsPerUnit) {
    const TextureData* data = TextureStore::Instance().Get(texture);
    // An unknown texture still gives a sprite, but a 0 by 0 one, which SpriteRenderer::AppendTo
    // skips.
    Rect pixels{0, 0, data ? static_cast<float>(data->Width) : 0.0f, data ? static_cast<float>(data->Height) : 0.0f};
    return Create(texture, pixels, name, pivot, pixelsPerUnit);
}

SpritePtr Sprite::Create(TextureId texture, Rect pixels, const std::string& name, Vec2 pivot, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = name;
    sprite->Texture = texture;
    sprite->Pixels = pixels;
    sprite->Pivot = pivot;
    // Zero or less becomes 32, since WorldSize divides by it.
    sprite->PixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 32;
    return sprite;
}

}  // namespace engine
