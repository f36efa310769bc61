#pragma once
// A sprite atlas: one texture and named sprites over rectangles of it. Immutable once
// made; its sprites are shared objects, so "atlas[name]" always yields the same sprite.
//
// Sheet format (the file at the atlas address, JSON; the PNG sits beside it):
//   {"image": "Common.png",          the PNG, relative to the sheet's folder (required)
//    "pixelsPerUnit": 32,             default for the sprites below (optional, 1..4096)
//    "sprites": [                     required; names unique, non-empty
//      {"name": "btn_yes",
//       "rect": [x, y, w, h],         pixels, x and y from the PNG's top-left; inside the PNG, w, h > 0
//       "pivot": [0.5, 0.5],          optional, 0..1 from the rect's bottom-left (-1..2 allowed)
//       "border": [l, b, r, t],       optional nine-slice borders in pixels, >= 0, within the rect
//       "pixelsPerUnit": 32}]}        optional, 1..4096
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteAtlas {
public:
    struct Sheet {
        std::string Image;  // as written in the sheet
        nlohmann::json Sprites;
        float PixelsPerUnit = 32;
    };

    // Reads the sheet's own keys; nothing (and *error) when they are malformed.
    static std::optional<Sheet> ParseSheet(const nlohmann::json& json, std::string* error);
    // Builds the sprites over a decoded texture of width x height pixels; nothing (and
    // *error naming the sprite) when a sprite entry is malformed or leaves the image.
    static std::shared_ptr<const SpriteAtlas> Build(const std::string& name, const Sheet& sheet, TextureId texture,
                                                    int width, int height, std::string* error);

    const std::string& Name() const { return _name; }
    TextureId Texture() const { return _texture; }
    // nullptr when the atlas has no sprite of that name.
    SpritePtr Find(const std::string& spriteName) const;
    int Count() const { return static_cast<int>(_sprites.size()); }

private:
    std::string _name;
    TextureId _texture;
    std::map<std::string, SpritePtr> _sprites;
};

}  // namespace engine
