#pragma once
// A sprite: a rectangle of a texture with a pivot, a pixel density and nine-slice borders.
// Sprites are immutable once made and shared (std::shared_ptr<const Sprite>).
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

struct Sprite {
    std::string Name;
    TextureId Texture;
    Rect Pixels;                  // x, y from the texture's top-left, width, height in pixels
    Vec2 Pivot{0.5f, 0.5f};       // 0..1 from the bottom-left of the rectangle
    float PixelsPerUnit = 32;     // world sprites: 32 pixels per world unit
    float BorderLeft = 0, BorderBottom = 0, BorderRight = 0, BorderTop = 0;  // nine-slice, pixels

    // Size in world units.
    Vec2 WorldSize() const { return {Pixels.width / PixelsPerUnit, Pixels.height / PixelsPerUnit}; }
    bool HasBorder() const { return BorderLeft > 0 || BorderBottom > 0 || BorderRight > 0 || BorderTop > 0; }

    // A sprite over the whole of a texture (size read from the TextureStore), or over
    // `pixels` of it when given.
    static SpritePtr Create(TextureId texture, const std::string& name = "", Vec2 pivot = {0.5f, 0.5f},
                            float pixelsPerUnit = 32);
    static SpritePtr Create(TextureId texture, Rect pixels, const std::string& name = "",
                            Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 32);
};

}  // namespace engine
