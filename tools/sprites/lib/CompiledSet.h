#pragma once
// Everything the sprite compiler makes, in memory: atlases (named sprites, packed on
// write), standalone textures and animator controllers, keyed by their path under the
// asset root. WriteTo lays them out as the asset catalogue reads them:
//
//   Atlas/NAME.spriteatlasv2 (JSON sheet) + Atlas/NAME.png      "Assets/Atlas/NAME.spriteatlasv2[sprite]"
//   Textures/...png                                             "Assets/Textures/..."
//   Anims/PATH/AnimCtrl.controller (JSON)                       "Assets/Anims/PATH/AnimCtrl.controller"
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Canvas.h"
#include "SpriteSet.h"

namespace sprites {

struct OutSprite {
    std::string Name;
    Canvas Image;
    float Pivot[2] = {0.5f, 0.5f};
    int Border[4] = {0, 0, 0, 0};  // output pixels
    float Ppu = 32;
    SourcePos Pos;
};

class CompiledSet {
public:
    std::map<std::string, std::vector<OutSprite>> Atlases;
    std::map<std::string, Canvas> Textures;
    std::map<std::string, nlohmann::json> Controllers;

    // Throws SourceError (at the sprite's position) when the atlas already holds the name.
    void AddSprite(const std::string& atlas, OutSprite sprite);
    const OutSprite* FindSprite(const std::string& atlas, const std::string& name) const;
    size_t SpriteCount() const;

    // The sheet image and its JSON for one atlas.
    std::pair<Canvas, nlohmann::json> PackAtlas(const std::string& atlas) const;
    // Writes every file under root (folders made as needed) and deletes the files that an
    // earlier run listed in root/.sprites-manifest but this set no longer makes.
    void WriteTo(const std::string& root) const;

    static std::string AtlasAddress(const std::string& atlas, const std::string& sprite) {
        return "Assets/Atlas/" + atlas + ".spriteatlasv2[" + sprite + "]";
    }
};

}  // namespace sprites
