#pragma once
// Holds, for one fight, the templates its waves will spawn (and so their sprite sheets)
// and the sheets its tank, arrows and map items draw from. A sheet decoded on first use costs
// 4-25 ms in the frame that first spawns from it (a wave's first monster, a map change,
// the first arrow); loaded during the entry, those frames cost what any other does.
// Loads are synchronous, so what a fight does frame by frame is the same either way.
//
// The same holds for glyphs: a damage number or a HUD figure that needs a glyph the
// font has not drawn yet rasterises it in that frame (and may start an atlas page), so
// the entry draws every character they can show beforehand.
//
// And for the white copies of sheets: a hit shows a sprite as its white silhouette, and
// the first on a sheet copies the whole sheet (3 MB for the monsters') in that frame, so
// the entry makes the copies of every sheet the fight's flashing sprites draw from.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/render/Texture.h"

namespace engine {
class Node;
}

class FightPreload {
public:
    FightPreload() = default;
    FightPreload(const FightPreload&) = delete;
    FightPreload& operator=(const FightPreload&) = delete;
    ~FightPreload() { Release(); }

    // Every address the level's waves and the fight's markers need, once each.
    static std::vector<std::string> TemplatesOf(int32_t level);
    static std::vector<std::string> AtlasesOf();

    // Holds what loads, and makes the white copies of the sheets their flashing sprites
    // use; a template that does not load stays for its spawn to report.
    void Hold(int32_t level);
    // Textures drawn by the held templates' nodes that flash or glow (a hit flash, a
    // super-armour rim) and by the tank's body, once each.
    std::vector<engine::TextureId> FlashingSheets() const;
    // Every character a damage number can show: digits, the sign, the shield's word.
    static std::string DamageCharacters();
    // Rasterises them as the damage numbers draw them (the default world text style).
    static void RasterizeDamageGlyphs();
    // Characters the HUD's figures show (clock, kills, gold, level), rasterised for every
    // text under the node at the size it draws at now.
    static constexpr const char* HudCharacters = "0123456789:/+-%.";
    static void RasterizeHudGlyphs(engine::Node& hud);
    void Release();
    size_t HeldCount() const { return _holds.size(); }

private:
    std::vector<engine::AssetHandle> _holds;
};
