/*
 * Builds an atlas in two stages, so that the sheet's JSON can be read before its image is decoded.
 * ParseSheet checks the top-level keys and yields the image name; Build then needs the decoded
 * texture and its size, because each sprite's rect is checked against the image. Both are all or
 * nothing: the first malformed value ends the work with a reason in error, and no partly filled
 * sheet or atlas reaches the caller.
 */
#include "engine/assets/SpriteAtlas.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Beyond these a sheet is broken, not merely unusual: a sprite drawn at 1e308 pixels per
// unit, or with its pivot a thousand sizes away, is a typo or a damaged file.
constexpr float MinPixelsPerUnit = 1, MaxPixelsPerUnit = 4096;
constexpr float MinPivot = -1, MaxPivot = 2;

// A pixels-per-unit value in range, or nothing.
std::optional<float> ReadPixelsPerUnit(const nlohmann::json& j) {
    if (!j.is_number()) return std::nullopt;
    double v = j.get<double>();
    // Written as a negated range so that NaN, for which both comparisons are false, is refused as
    // well.
    if (!(v >= MinPixelsPerUnit && v <= MaxPixelsPerUnit)) return std::nullopt;
    return static_cast<float>(v);
}

const std::string PpuRule = "\"pixelsPerUnit\" must be from 1 to 4096";

// Requires an array of exactly count numbers. On failure out may already hold the leading values,
// so callers must give up rather than fall back to the defaults they put there.
bool ReadNumbers(const nlohmann::json& j, size_t count, float* out) {
    if (!j.is_array() || j.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return false;
        double v = j[i].get<double>();
        // A double beyond float's range would turn into infinity.
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
        out[i] = static_cast<float>(v);
    }
    return true;
}

// Returns the reason for a failure, and nothing on success. On failure out is left partly filled,
// which is harmless because Build then drops the sprite along with the atlas.
std::optional<std::string> BuildSprite(const nlohmann::json& entry, float defaultPpu, TextureId texture, int width,
                                       int height, Sprite& out) {
    if (!entry.is_object()) return "an entry is not an object";
    // The contains test has to come first: operator[] on a const JSON object must not be given a
    // missing key.
    if (!entry.contains("name") || !entry["name"].is_string() || entry["name"].get<std::string>().empty())
        return "an entry has no name";
    out.Name = entry["name"].get<std::string>();
    const std::string where = "sprite '" + out.Name + "': ";
    float rect[4];
    if (!entry.contains("rect") || !ReadNumbers(entry["rect"], 4, rect)) return where + "\"rect\" must be [x, y, w, h]";
    // Touching the far edge is allowed: in an image 256 wide, x 224 with w 32 ends at 256 and
    // passes, while x 225 with the same w is refused.
    if (rect[2] <= 0 || rect[3] <= 0 || rect[0] < 0 || rect[1] < 0 || rect[0] + rect[2] > width ||
        rect[1] + rect[3] > height)
        return where + "the rect leaves the image";
    out.Pixels = {rect[0], rect[1], rect[2], rect[3]};
    out.Texture = texture;
    float pivot[2] = {0.5f, 0.5f};
    // The pivot keeps its centre default only when the key is absent; a present but malformed one
    // fails the sprite.
    if (entry.contains("pivot") && (!ReadNumbers(entry["pivot"], 2, pivot) || pivot[0] < MinPivot ||
                                    pivot[0] > MaxPivot || pivot[1] < MinPivot || pivot[1] > MaxPivot))
        return where + "\"pivot\" must be [x, y], each from -1 to 2";
    out.Pivot = {pivot[0], pivot[1]};
    float border[4] = {0, 0, 0, 0};
    // Opposite borders may meet but not overlap: on a rect 32 wide, left 20 and right 12 pass and
    // leave no middle column, while left 20 and right 13 are refused.
    if (entry.contains("border") && (!ReadNumbers(entry["border"], 4, border) || border[0] < 0 || border[1] < 0 ||
                                     border[2] < 0 || border[3] < 0 || border[0] + border[2] > rect[2] ||
                                     border[1] + border[3] > rect[3]))
        return where + "\"border\" must be [left, bottom, right, top], none negative, within the rect";
    out.BorderLeft = border[0], out.BorderBottom = border[1], out.BorderRight = border[2], out.BorderTop = border[3];
    out.PixelsPerUnit = defaultPpu;
    if (entry.contains("pixelsPerUnit")) {
        std::optional<float> ppu = ReadPixelsPerUnit(entry["pixelsPerUnit"]);
        if (!ppu) return where + PpuRule;
        out.PixelsPerUnit = *ppu;
    }
    return std::nullopt;
}

}  // namespace

std::optional<SpriteAtlas::Sheet> SpriteAtlas::ParseSheet(const nlohmann::json& json, std::string* error) {
    auto fail = [error](const std::string& reason) {
        if (error) *error = reason;
        return std::nullopt;
    };
    if (!json.is_object()) return fail("the sheet is not a JSON object");
    Sheet sheet;
    if (!json.contains("image") || !json["image"].is_string() || json["image"].get<std::string>().empty())
        return fail("the sheet names no \"image\"");
    sheet.Image = json["image"].get<std::string>();
    if (json.contains("pixelsPerUnit")) {
        std::optional<float> ppu = ReadPixelsPerUnit(json["pixelsPerUnit"]);
        if (!ppu) return fail(PpuRule);
        sheet.PixelsPerUnit = *ppu;
    }
    if (!json.contains("sprites") || !json["sprites"].is_array()) return fail("the sheet has no \"sprites\" array");
    // Only known to be an array at this point; its entries are checked one by one in Build.
    sheet.Sprites = json["sprites"];
    return sheet;
}

std::shared_ptr<const SpriteAtlas> SpriteAtlas::Build(const std::string& name, const Sheet& sheet, TextureId texture,
                                                      int width, int height, std::string* error) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->_name = name;
    atlas->_texture = texture;
    for (const nlohmann::json& entry : sheet.Sprites) {
        auto sprite = std::make_shared<Sprite>();
        // A value here means failure, so the branch is taken when BuildSprite hands back a reason.
        if (auto reason = BuildSprite(entry, sheet.PixelsPerUnit, texture, width, height, *sprite)) {
            if (error) *error = *reason;
            return nullptr;
        }
        // emplace leaves an existing entry alone and reports false, which is how a repeated name
        // is caught instead of one sprite silently hiding the other.
        if (!atlas->_sprites.emplace(sprite->Name, sprite).second) {
            if (error) *error = "sprite '" + sprite->Name + "' is named twice";
            return nullptr;
        }
    }
    return atlas;
}

SpritePtr SpriteAtlas::Find(const std::string& spriteName) const {
    auto it = _sprites.find(spriteName);
    return it == _sprites.end() ? nullptr : it->second;
}

}  // namespace engine
