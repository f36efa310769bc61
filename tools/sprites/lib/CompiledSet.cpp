/*
 * Gathers finished sprites by atlas and writes the whole set below one output directory. AddSprite
 * keeps names unique within an atlas. WriteTo has PackAtlas turn an atlas into a sheet and its
 * JSON description, then writes these, the loose textures and the controllers. The paths written
 * are collected on the way, and the manifest saved from them lets the next run delete files that
 * are no longer produced.
 */
#include "CompiledSet.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "AtlasPacker.h"
#include "PngFile.h"
#include "SourceError.h"
#include "engine/assets/PackedTexture.h"

namespace sprites {
namespace fs = std::filesystem;
namespace {

// Packed textures pass through here too, so the stream is binary and bytes stay unchanged.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error(path.string() + ": cannot write");
}

// The PNG (for people and tools) and beside it the packed texture the game loads.
void WritePicture(const fs::path& root, const std::string& path, const Canvas& image, std::set<std::string>& written) {
    const fs::path png = root / path;
    fs::create_directories(png.parent_path());
    PngFile::Write(png.string(), image);
    static_assert(sizeof(Rgba) == 4, "a canvas row is RGBA bytes");
    // Cuts four characters, so the path must end in an extension of that length, such as .png.
    const std::string packedPath = path.substr(0, path.size() - 4) + ".tex";
    std::vector<uint8_t> packed =
        engine::PackedTexture::Pack(image.Width(), image.Height(), reinterpret_cast<const uint8_t*>(image.Pixels().data()));
    if (packed.empty()) throw std::runtime_error(png.string() + ": cannot pack the picture");
    WriteText(root / packedPath, std::string(packed.begin(), packed.end()));
    written.insert(path);
    written.insert(packedPath);
}

}  // namespace

void CompiledSet::AddSprite(const std::string& atlas, OutSprite sprite) {
    // Checked before anything is stored, so a duplicate leaves the set unchanged.
    if (const OutSprite* old = FindSprite(atlas, sprite.Name))
        throw SourceError(sprite.Pos.File, sprite.Pos.Line,
                          "atlas " + atlas + " already has a sprite \"" + sprite.Name + "\" (from " + old->Pos.File + ":" +
                              std::to_string(old->Pos.Line) + ")");
    Atlases[atlas].push_back(std::move(sprite));
}

// The pointer leads into the atlas's vector and may dangle after the next AddSprite to that atlas.
const OutSprite* CompiledSet::FindSprite(const std::string& atlas, const std::string& name) const {
    auto it = Atlases.find(atlas);
    if (it == Atlases.end()) return nullptr;
    for (const OutSprite& s : it->second)
        if (s.Name == name) return &s;
    return nullptr;
}

size_t CompiledSet::SpriteCount() const {
    size_t n = 0;
    for (const auto& [name, list] : Atlases) n += list.size();
    return n;
}

std::pair<Canvas, nlohmann::json> CompiledSet::PackAtlas(const std::string& atlas) const {
    const std::vector<OutSprite>& list = Atlases.at(atlas);
    std::vector<PackItem> items;
    for (const OutSprite& s : list) items.push_back({&s.Image, 0, 0});
    // Pack fills in X and Y without reordering items, so items[i] still belongs to list[i] below.
    Canvas sheet = AtlasPacker::Pack(items);
    nlohmann::json sprites = nlohmann::json::array();
    for (size_t i = 0; i < list.size(); ++i) {
        const OutSprite& s = list[i];
        nlohmann::json e = {{"name", s.Name},
                            {"rect", {items[i].X, items[i].Y, s.Image.Width(), s.Image.Height()}},
                            {"pivot", {s.Pivot[0], s.Pivot[1]}}};
        if (s.Border[0] || s.Border[1] || s.Border[2] || s.Border[3])
            e["border"] = {s.Border[0], s.Border[1], s.Border[2], s.Border[3]};
        // The atlas states 32 once as its default, so only sprites that differ carry their own
        // value.
        if (s.Ppu != 32) e["pixelsPerUnit"] = s.Ppu;
        sprites.push_back(std::move(e));
    }
    nlohmann::json j = {{"image", atlas + ".png"}, {"pixelsPerUnit", 32}, {"sprites", std::move(sprites)}};
    return {std::move(sheet), std::move(j)};
}

void CompiledSet::WriteTo(const std::string& rootDir) const {
    fs::path root(rootDir);
    std::set<std::string> written;
    for (const auto& [atlas, list] : Atlases) {
        auto [sheet, json] = PackAtlas(atlas);
        WritePicture(root, "Atlas/" + atlas + ".png", sheet, written);
        WriteText(root / ("Atlas/" + atlas + ".spriteatlasv2"), json.dump(1) + "\n");
        written.insert("Atlas/" + atlas + ".spriteatlasv2");
    }
    for (const auto& [path, image] : Textures) {
        WritePicture(root, path, image, written);
    }
    for (const auto& [path, json] : Controllers) {
        WriteText(root / path, json.dump(1) + "\n");
        written.insert(path);
    }
    // Stale files go after the writing, and the manifest is replaced last: if a write above
    // throws, the old manifest still names them for the next run.
    fs::path manifest = root / ".sprites-manifest";
    std::ifstream old(manifest);
    std::string line;
    // A missing manifest yields no lines, so a first run removes nothing. Entries containing ".."
    // are passed over, and fs::remove does not treat a file already gone as an error.
    while (std::getline(old, line))
        if (!line.empty() && !written.count(line) && line.find("..") == std::string::npos) fs::remove(root / line);
    std::string list;
    // The set is sorted, so the same outputs give the same manifest.
    for (const std::string& p : written) list += p + "\n";
    WriteText(manifest, list);
}

}  // namespace sprites
