/*
 * Reads a built assets folder back and draws it as one picture: atlas sheets cut into sprites,
 * then loose textures, then controllers state by state. Render makes the three passes in that
 * order, because the controller pass takes its frames from the atlases that the first pass loaded
 * and kept by address. Write wraps Render and saves the resulting canvas. Invalid JSON, or a frame
 * that no loaded atlas holds, ends the run with an exception.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "PngFile.h"
#include "SheetLayout.h"

namespace sprites {
namespace fs = std::filesystem;
namespace {

struct LoadedAtlas {
    Canvas Image;
    std::map<std::string, Canvas> Sprites;  // by name, cut out of the sheet
    std::vector<std::string> Order;
};

// Parsing runs without exceptions, so bad text comes back as a discarded value; a file that cannot
// be opened reads as empty and ends in the same error.
nlohmann::json ReadSheetJson(const fs::path& p) {
    std::ifstream in(p);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) throw std::runtime_error(p.string() + ": not valid JSON");
    return j;
}

LoadedAtlas LoadAtlas(const fs::path& sheet) {
    nlohmann::json j = ReadSheetJson(sheet);
    LoadedAtlas a;
    a.Image = PngFile::Read((sheet.parent_path() / j["image"].get<std::string>()).string());
    for (const auto& s : j["sprites"]) {
        const auto& r = s["rect"];
        std::string name = s["name"];
        a.Sprites[name] = a.Image.Crop(r[0], r[1], r[2], r[3]);
        a.Order.push_back(name);
    }
    std::sort(a.Order.begin(), a.Order.end());
    return a;
}

// Whole-number division picks the factor: a longest side of 16 gives 48 / 16 = 3, a side of 8
// gives 6 cut to 4, and 100 gives 0 raised to 1. An empty canvas counts as side 1, which avoids
// dividing by zero.
int Zoom(const Canvas& c) {
    int side = std::max(c.Width(), c.Height());
    return std::clamp(48 / std::max(side, 1), 1, 4);
}

std::vector<fs::path> Files(const fs::path& dir, const std::string& ending) {
    std::vector<fs::path> out;
    if (!fs::exists(dir)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        std::string n = e.path().string();
        if (e.is_regular_file() && n.size() >= ending.size() && n.compare(n.size() - ending.size(), ending.size(), ending) == 0)
            out.push_back(e.path());
    }
    // Directory iteration has no fixed order; sorting keeps the sheet the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

Canvas ContactSheet::Render(const std::string& assetsDir, int* count, const std::string& filter) {
    fs::path root(assetsDir);
    SheetLayout layout(2400, (root / "fonts" / "wqy-microhei.ttc").string());
    int images = 0;
    std::map<std::string, LoadedAtlas> atlases;  // by address "Assets/Atlas/X.spriteatlasv2"
    for (const fs::path& sheet : Files(root / "Atlas", ".spriteatlasv2")) {
        std::string address = "Assets/" + fs::relative(sheet, root).string();
        // Loaded before the filter is applied, since a controller that passes the filter may take
        // frames from an atlas that does not.
        LoadedAtlas& a = atlases[address] = LoadAtlas(sheet);
        if (address.find(filter) == std::string::npos) continue;
        layout.Heading(address + "  (" + std::to_string(a.Image.Width()) + " x " + std::to_string(a.Image.Height()) +
                       ", " + std::to_string(a.Order.size()) + " sprites)");
        for (const std::string& name : a.Order) {
            layout.Cell(a.Sprites[name], Zoom(a.Sprites[name]), "[" + name + "]");
            ++images;
        }
    }
    if (filter.empty()) layout.Heading("Standalone textures");
    for (const fs::path& png : Files(root / "Textures", ".png")) {
        if (("Assets/" + fs::relative(png, root).string()).find(filter) == std::string::npos) continue;
        Canvas c = PngFile::Read(png.string());
        layout.Cell(c, Zoom(c), "Assets/" + fs::relative(png, root).string());
        ++images;
    }
    for (const fs::path& ctrl : Files(root / "Anims", ".controller")) {
        if (("Assets/" + fs::relative(ctrl, root).string()).find(filter) == std::string::npos) continue;
        layout.Heading("Assets/" + fs::relative(ctrl, root).string());
        nlohmann::json j = ReadSheetJson(ctrl);
        for (const auto& st : j["states"]) {
            // The rate is cut to a whole number for the label, so 12.5 reads as 12 fps.
            std::string info = st["name"].get<std::string>() + (st["loop"].get<bool>() ? " loop " : " once ") +
                               std::to_string(int(st["fps"].get<float>())) + " fps" +
                               (st.contains("event") ? " -> " + st["event"].get<std::string>() : "");
            int index = 0;
            for (const auto& f : st["frames"]) {
                std::string address = f;
                size_t open = address.find('[');
                auto it = atlases.find(address.substr(0, open));
                // In "A[oil1]" the bracket is at 1 and the length is 7, so 7 - 1 - 2 = 4
                // characters are taken: "oil1".
                std::string name = open == std::string::npos ? "" : address.substr(open + 1, address.size() - open - 2);
                if (it == atlases.end() || !it->second.Sprites.count(name)) throw std::runtime_error(ctrl.string() + ": frame " + address + " is missing");
                const Canvas& c = it->second.Sprites[name];
                layout.Cell(c, Zoom(c), index == 0 ? info + " [" + name + "]" : "[" + name + "]");
                ++index, ++images;
            }
            layout.NewLine();
        }
    }
    if (count) *count = images;
    return layout.Finish();
}

int ContactSheet::Write(const std::string& assetsDir, const std::string& outPng, const std::string& filter) {
    int count = 0;
    Canvas sheet = Render(assetsDir, &count, filter);
    PngFile::Write(outPng, sheet);
    return count;
}

}  // namespace sprites
