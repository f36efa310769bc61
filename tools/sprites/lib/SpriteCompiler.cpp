/*
 * Compiles parsed sprite, animation and tile set definitions into atlas sprites, loose textures
 * and animation controllers. AddSource gathers every source into one set, and Compile then draws
 * from that whole set, so it has to run after the last AddSource. Each kind of definition renders
 * through a Painter and adds its results to one CompiledSet. References between sprites are
 * checked last, once everything that could provide them is there.
 */
#include "SpriteCompiler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FrameTransform.h"
#include "Painter.h"
#include "SourceError.h"
#include "SpriteParser.h"

namespace sprites {
namespace fs = std::filesystem;
namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Borders are in pixels and grow with the image, while the pivot is copied unscaled. Without a Ppu
// above 0, the default grows too: a 32-pixel drawing at scale 2 becomes 64 pixels with Ppu 64, the
// same ratio as at scale 1. A Ppu given in the source is used as it stands at any scale.
OutSprite MakeOut(const std::string& name, const Canvas& image, const SpriteOutput& o, int scale, const SourcePos& pos) {
    OutSprite s;
    s.Name = name;
    s.Image = image.Upscaled(scale);
    s.Pivot[0] = o.Pivot[0], s.Pivot[1] = o.Pivot[1];
    for (int i = 0; i < 4; ++i) s.Border[i] = o.Border[i] * scale;
    s.Ppu = o.Ppu > 0 ? o.Ppu : 32.0f * scale;
    s.Pos = pos;
    return s;
}

// The size test also refuses a bare ".png", and ".." is refused anywhere, even inside a name such
// as "a..b.png".
void CheckTexturePath(const std::string& path, const SourcePos& pos) {
    bool ok = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0 && path.find("..") == std::string::npos &&
              path[0] != '/' && path.find("//") == std::string::npos;
    if (!ok) throw SourceError(pos.File, pos.Line, "also=\"" + path + "\" must be a relative path ending in .png");
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw SourceError(p.string(), 0, "cannot read the file");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

void SpriteCompiler::AddSource(const std::string& text, const std::string& file) {
    SpriteParser(_palette).Parse(text, file, _set);
}

// References wait until all three loops are done because an animation may name a sprite from any
// atlas, including a tile, and tiles are compiled after the animations.
CompiledSet SpriteCompiler::Compile() const {
    CompiledSet out;
    for (const SpriteDef& s : _set.Sprites) CompileSprite(s, out);
    for (const AnimDef& a : _set.Anims) CompileAnim(a, out);
    for (const TileSetDef& t : _set.TileSets) CompileTiles(t, out);
    CheckReferences(out);
    return out;
}

void SpriteCompiler::CompileSprite(const SpriteDef& def, CompiledSet& out) const {
    Painter painter(_palette, _set);
    Canvas image = painter.Render(def.Draw);
    out.AddSprite(def.Out.Atlas, MakeOut(def.Name, image, def.Out, def.Out.Scale, def.Pos));
    if (!def.Out.Also.empty()) {
        CheckTexturePath(def.Out.Also, def.Pos);
        out.Textures["Textures/" + def.Out.Also] = image.Upscaled(def.Out.Scale);
    }
}

void SpriteCompiler::CompileAnim(const AnimDef& def, CompiledSet& out) const {
    Painter painter(_palette, _set);
    // Frames are drawn once and shared by the animation and its enlarged copies.
    std::vector<std::vector<Canvas>> frames;
    // A recipe starting with '=' names an existing sprite and is not drawn. It still gets an empty
    // canvas, so that frames[i][f] stays in step with States[i].Frames[f]; later tests read a
    // width of 0 as "not drawn".
    for (const StateDef& st : def.States) {
        frames.emplace_back();
        for (const std::string& recipe : st.Frames)
            frames.back().push_back(recipe[0] == '=' ? Canvas() : FrameTransform::Make(painter, def.Draw, recipe, st.Pos));
    }
    if (!def.Default.empty() &&
        std::none_of(def.States.begin(), def.States.end(), [&](const StateDef& s) { return s.Name == def.Default; }))
        throw SourceError(def.Pos.File, def.Pos.Line, "the default state \"" + def.Default + "\" is not a state of " + def.Name);
    // Runs once for the animation and once per copy, each time writing a full controller. Drawn
    // frames are enlarged and stored anew under the copy's prefix and atlas, but '=' frames keep
    // pointing at the one sprite they name, at its own size.
    auto emit = [&](const std::string& atlas, const std::string& prefix, int scale, const std::string& controller,
                    const SourcePos& pos) {
        nlohmann::json states = nlohmann::json::array();
        for (size_t i = 0; i < def.States.size(); ++i) {
            const StateDef& st = def.States[i];
            nlohmann::json addresses = nlohmann::json::array();
            for (size_t f = 0; f < st.Frames.size(); ++f) {
                if (st.Frames[f][0] == '=') {
                    // "=Units/orc_idle_0" splits into atlas "Units" and sprite "orc_idle_0". A
                    // reference without a slash yields a meaningless address here, but
                    // CheckReferences throws on it before Compile returns.
                    std::string ref = st.Frames[f].substr(1);
                    size_t slash = ref.find('/');
                    addresses.push_back(CompiledSet::AtlasAddress(ref.substr(0, slash), ref.substr(slash + 1)));
                    continue;
                }
                // The number is the position in the state's frame list, '=' frames included: if
                // frame 0 of "Idle" is a reference, the first drawn one of "orc" is "orc_idle_1".
                std::string name = prefix + "_" + Lower(st.Name) + "_" + std::to_string(f);
                out.AddSprite(atlas, MakeOut(name, frames[i][f], def.Out, scale, pos));
                addresses.push_back(CompiledSet::AtlasAddress(atlas, name));
            }
            nlohmann::json s = {{"name", st.Name}, {"frames", addresses}, {"fps", st.Fps}, {"loop", st.Loop}};
            // Only a state without frames carries a duration; the others are described by their
            // frames and fps.
            if (st.Frames.empty()) s["duration"] = st.Duration;
            if (!st.Event.empty()) s["event"] = st.Event;
            states.push_back(std::move(s));
        }
        out.Controllers["Anims/" + controller + "/AnimCtrl.controller"] = {
            {"default", def.Default.empty() ? def.States[0].Name : def.Default}, {"states", std::move(states)}};
    };
    emit(def.Out.Atlas, def.Name, def.Out.Scale, def.Controller, def.Pos);
    for (const AnimCopy& c : def.Copies) emit(c.Atlas, def.Name + c.Suffix, c.Scale, c.Controller, c.Pos);
    bool firstDrawn = !frames[0].empty() && frames[0][0].Width() > 0;
    // Each portrait is the first state's first frame again, at a scale of its own and in the
    // animation's main atlas.
    for (const auto& [name, scale] : def.Portraits) {
        if (!firstDrawn) throw SourceError(def.Pos.File, def.Pos.Line, "a portrait takes the first frame, which is not drawn here");
        out.AddSprite(def.Out.Atlas, MakeOut(name, frames[0][0], def.Out, scale, def.Pos));
    }
    if (!def.Out.Also.empty()) {
        CheckTexturePath(def.Out.Also, def.Pos);
        if (frames[0].empty() || frames[0][0].Width() == 0)
            throw SourceError(def.Pos.File, def.Pos.Line, "also= takes the first frame of the first state, which is not drawn here");
        out.Textures["Textures/" + def.Out.Also] = frames[0][0].Upscaled(def.Out.Scale);
    }
}

void SpriteCompiler::CompileTiles(const TileSetDef& def, CompiledSet& out) const {
    Painter painter(_palette, _set);
    Canvas whole = painter.Render(def.Draw);
    const int s = def.TileSize;
    SpriteOutput o;
    // The default keeps tile size divided by Ppu at 5.12 for any size: 128 pixels give a Ppu of
    // 25.
    o.Ppu = def.Ppu > 0 ? def.Ppu : s / 5.12f;
    // Tile n sits in column n / 3 (left to right) and row n % 3 (bottom to top); the image's
    // top is the far side of the map (+Z).
    for (int n = 0; n < 9; ++n) {
        // Canvas rows count from the top, hence 2 - row. With s = 64, n = 5 gives column 1 and row
        // 2, so the crop starts at (64, 0), the top middle tile.
        int col = n / 3, row = n % 3;
        Canvas tile = whole.Crop(col * s, (2 - row) * s, s, s);
        out.AddSprite(def.Atlas, MakeOut(std::to_string(n), tile, o, 1, def.Pos));
    }
}

// Looks up each '=' frame among the finished sprites, so a mistyped name stops the build at the
// state's own line. Drawn frames need no test, since CompileAnim added them itself.
void SpriteCompiler::CheckReferences(const CompiledSet& out) const {
    for (const AnimDef& a : _set.Anims)
        for (const StateDef& st : a.States)
            for (const std::string& f : st.Frames) {
                if (f[0] != '=') continue;
                std::string ref = f.substr(1);
                size_t slash = ref.find('/');
                if (slash == std::string::npos || !out.FindSprite(ref.substr(0, slash), ref.substr(slash + 1)))
                    throw SourceError(st.Pos.File, st.Pos.Line,
                                      "missing frame: state " + st.Name + " names \"" + ref + "\", which no source provides (write =ATLAS/SPRITE)");
            }
}

CompiledSet SpriteCompiler::CompileDirectory(const std::string& dir) {
    fs::path root(dir);
    SpriteCompiler compiler(Palette::Load((root / "palette.txt").string()));
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ".sprites") files.push_back(e.path());
    // Directory iteration has no fixed order; sorting makes the sources load in the same order on
    // every run.
    std::sort(files.begin(), files.end());
    if (files.empty()) throw SourceError(dir, 0, "no *.sprites file");
    for (const fs::path& f : files) compiler.AddSource(ReadAll(f), f.string());
    return compiler.Compile();
}

}  // namespace sprites
