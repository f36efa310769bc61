/*
 * Gathers the asset addresses that the content needs, each with a reason, and tests them against a
 * built assets folder. The Add methods fill the list from tables, templates and fixed names;
 * Missing then runs Provides on each entry. Provides points the catalogue's static root at the
 * assets folder for the length of one call and passes the address to a sprite, controller or plain
 * file test. The controller test calls Provides again for its frames, and the sprite names of an
 * atlas are cached after the first read.
 */
#include "ContentCheck.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "SourceError.h"
#include "engine/assets/AssetCatalog.h"

namespace sprites {
namespace fs = std::filesystem;
namespace {

nlohmann::json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    if (!in) throw SourceError(p.string(), 0, "cannot read the file");
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) throw SourceError(p.string(), 0, "not valid JSON");
    return j;
}

std::string Common(const std::string& s) { return "Assets/Atlas/Common.spriteatlasv2[" + s + "]"; }
std::string Fight(const std::string& s) { return "Assets/Atlas/Fight.spriteatlasv2[" + s + "]"; }
std::string Audio(const std::string& s) { return "Assets/Audios/" + s + ".ogg"; }
std::string Fx(const std::string& s) { return "Assets/Anims/Fx/" + s + "/AnimCtrl.controller"; }

// The position in the list becomes the number in the sprite names: "Wanted3" gives 2, hence
// wanted_2 and marker_2. An unknown name gives -1, so the wave asks for "wanted_-1", which is
// reported unless the atlas holds such a sprite.
int RewardNumber(const std::string& name) {
    static const char* kNames[] = {"Wanted1", "Wanted2", "Wanted3", "AutoShop"};
    for (int i = 0; i < 4; ++i)
        if (name == kNames[i]) return i;
    return -1;
}

// Walks arrays and objects to any depth and looks at values, not at object keys. A string counts
// when it starts with "Assets/" and the catalogue recognises its kind; other text is passed over
// without an error.
void CollectReferences(const nlohmann::json& v, std::vector<std::string>& out) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.rfind("Assets/", 0) == 0 && engine::AssetCatalog::KindOfReference(s)) out.push_back(s);
    } else if (v.is_array() || v.is_object()) {
        for (const auto& e : v) CollectReferences(e, out);
    }
}

}  // namespace

ContentCheck::ContentCheck(std::string assetsDir) : _assets(std::move(assetsDir)) {}

// emplace leaves an existing entry alone, so an address needed from several places is counted
// once. The fixed names go in before the table rows, so Common's "gold" keeps the reason "gold
// icon" even when an achievement pays out gold.
void ContentCheck::Require(const std::string& address, const std::string& why) { _required.emplace(address, why); }

// An asset that the game's code names directly has to be listed here, or its absence goes
// unnoticed unless a table or template names it too.
void ContentCheck::AddFixedRequirements() {
    for (const char* m : {"bgm_home", "bgm_select", "bgm_powerUp", "bgm_ach", "bgm_book", "bgm_team", "bgm_win",
                          "bgm_fail", "bgm_fight1"})
        Require(Audio(m), "music the game plays by name");
    for (const char* s : {"sound_click", "sound_click_yes", "sound_lvUp", "sound_wanted", "sound_mark",
                          "sound_firework", "sound_find", "sound_fix", "sound_fire_1001"})
        Require(Audio(s), "effect the game plays by name");
    for (int i = 1; i <= 10; ++i) Require(Fight("oil" + std::to_string(i)), "experience gem");
    Require(Common("gold"), "gold icon");
    Require(Common("tank"), "map tank arrow icon");
    for (const char* fx : {"KillAll", "KillAll1012", "KillAll2012", "Fog", "Boom_big", "Firework"})
        Require(Fx(fx), "effect template animation");
    Require(Fight("mask"), "map mask");
    Require(Fight("fog"), "fog");
    Require(Fight("arrow"), "guide arrow");
    Require(Fight("hp_mini"), "healing drop");
}

// Each table is a JSON array of rows, and a table file that cannot be read stops the check with
// SourceError. Ids are turned into text with dump, which gives 1001 for a number but would keep
// the quotes around a string, so the address patterns rely on numeric ids.
void ContentCheck::AddTableRequirements(const std::string& tablesDir) {
    fs::path dir(tablesDir);
    AddFixedRequirements();
    for (const auto& r : ReadJson(dir / "tbbook.json")) Require(Common(r["Icon"]), "tbbook " + r["Id"].dump() + " Icon");
    for (const auto& r : ReadJson(dir / "tbpowerup.json")) Require(Common(r["Res"]), "tbpowerup " + r["Id"].dump() + " Res");
    for (const auto& r : ReadJson(dir / "tbweapon.json")) {
        std::string why = "tbweapon " + r["Id"].dump();
        for (const char* key : {"FireAudio", "BoomAudio"})
            if (!r[key].get<std::string>().empty()) Require(Audio(r[key]), why + " " + key);
        // The table holds only the tail of the folder name: "big" asks for
        // Assets/Anims/Fx/Boom_big/AnimCtrl.controller. An empty cell asks for nothing.
        if (!r["BoomAnim"].get<std::string>().empty()) Require(Fx("Boom_" + r["BoomAnim"].get<std::string>()), why + " BoomAnim");
        if (!r["FireAnim"].get<std::string>().empty()) Require(Fx("Fire_" + r["FireAnim"].get<std::string>()), why + " FireAnim");
    }
    for (const auto& r : ReadJson(dir / "tbtank.json")) {
        std::string id = r["Id"].dump(), why = "tbtank " + id;
        Require("Assets/Textures/Tank/" + id + "_1_0.png", why + " picture");
        Require("Assets/Anims/Tank/" + id + "_1/AnimCtrl.controller", why + " fight animation");
        Require("Assets/Anims/TankUI/" + id + "_1/AnimCtrl.controller", why + " tank page animation");
        Require("Assets/Atlas/Tank.spriteatlasv2[tank_" + id + "_defeat_0]", why + " defeat frame");
    }
    // The level picture is needed in two atlases, Tank and Common, so one row adds two
    // requirements.
    for (const auto& r : ReadJson(dir / "tblevel.json")) {
        std::string id = r["Id"].dump();
        Require("Assets/Atlas/Tank.spriteatlasv2[level_" + id + "]", "tblevel " + id + " picture");
        Require(Common("level_" + id), "tblevel " + id + " picture");
    }
    for (const auto& r : ReadJson(dir / "tbach.json")) {
        // Reward types other than Gold and Map add no requirement; for Map, the Reward field is
        // the level id used in the icon name.
        if (r["RewardType"] == "Gold") Require(Common("gold"), "tbach " + r["Id"].dump() + " reward icon");
        if (r["RewardType"] == "Map") Require(Common("level_" + r["Reward"].dump()), "tbach " + r["Id"].dump() + " reward icon");
    }
    for (const auto& r : ReadJson(dir / "tbpickup.json")) {
        int id = r["Id"];
        if (id != 4001 && id != 4005) Require(Fight("pickup_" + std::to_string(id)), "tbpickup " + std::to_string(id));
    }
    AddMonsterAndWaveRequirements(tablesDir);
}

void ContentCheck::AddMonsterAndWaveRequirements(const std::string& tablesDir) {
    fs::path dir(tablesDir);
    for (const auto& r : ReadJson(dir / "tbmonster.json")) {
        // The animation folder comes from both ids, so Id 2001 with SubId 3 gives "2001_3". The
        // icon is named by its own column and need not follow that pattern.
        std::string key = r["Id"].dump() + "_" + r["SubId"].dump(), why = "tbmonster " + key;
        Require("Assets/Atlas/Monster.spriteatlasv2[" + r["Icon"].get<std::string>() + "]", why + " Icon");
        Require("Assets/Anims/Monster/" + key + "/AnimCtrl.controller", why + " animation");
    }
    for (const auto& r : ReadJson(dir / "tbwave.json")) {
        std::string why = "tbwave " + r["Level"].dump() + "/" + r["WaveId"].dump();
        // A row whose Map is 0 or less also skips its Box and Bgm, while the Boss entries below
        // are checked for every row.
        if (r["Map"].get<int>() > 0) {
            for (int n = 0; n < 9; ++n)
                Require("Assets/Atlas/Map" + r["Map"].dump() + ".spriteatlasv2[" + std::to_string(n) + "]", why + " Map");
            int box = r["Box"];
            if (box > 0) {
                Require(Fight("box_" + std::to_string(box) + "_0"), why + " Box");
                Require(Fight("box_" + std::to_string(box) + "_1"), why + " Box");
            }
            if (r["Bgm"].get<int>() > 0) Require(Audio("bgm_map" + r["Bgm"].dump()), why + " Bgm");
        }
        for (const auto& b : r["Boss"]) {
            Require(Audio("bgm_meet" + b["BossBgm"].dump()), why + " BossBgm");
            Require(Audio("bgm_fight" + b["BossBgm"].dump()), why + " BossBgm");
            int n = RewardNumber(b["RewardType"]);
            Require("Assets/Atlas/FightUi.spriteatlasv2[wanted_" + std::to_string(n) + "]", why + " RewardType poster");
            Require(Fight("marker_" + std::to_string(n)), why + " RewardType marker");
        }
    }
}

void ContentCheck::AddTemplateRequirements(const std::string& prefabsDir) {
    if (!fs::exists(prefabsDir)) return;
    for (const auto& e : fs::recursive_directory_iterator(prefabsDir)) {
        if (!e.is_regular_file()) continue;
        std::string name = e.path().filename().string();
        // The text is searched for anywhere in the file name, so "a.prefab.json" is read as well
        // as "a.prefab".
        if (name.find(".prefab") == std::string::npos) continue;
        std::vector<std::string> refs;
        CollectReferences(ReadJson(e.path()), refs);
        for (const std::string& r : refs) Require(r, "template " + fs::relative(e.path(), prefabsDir).string());
    }
}

// Call it through Provides, which sets the root that ResolveFile works from. A sheet that is
// absent or not valid JSON is cached as an empty set, so its sprites all count as missing without
// another read. A sheet changed after its first lookup is not read again by this object.
bool ContentCheck::ProvidesSprite(const std::string& path, const std::string& sprite) const {
    auto it = _sheets.find(path);
    if (it == _sheets.end()) {
        std::set<std::string> names;
        if (auto file = engine::AssetCatalog::ResolveFile(path, engine::AssetKind::Atlas)) {
            std::ifstream in(*file);
            nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
            if (j.is_object() && j.contains("sprites"))
                for (const auto& s : j["sprites"])
                    if (s.contains("name") && s["name"].is_string()) names.insert(s["name"].get<std::string>());
        }
        it = _sheets.emplace(path, std::move(names)).first;
    }
    return it->second.count(sprite) > 0;
}

// One frame that is not a string, or that Provides refuses, fails the whole controller. A state
// without "frames" counts as having none and passes.
bool ContentCheck::ProvidesController(const std::string& path) const {
    auto file = engine::AssetCatalog::ResolveFile(path, engine::AssetKind::AnimatorController);
    if (!file) return false;
    std::ifstream in(*file);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("states")) return false;
    for (const auto& s : j["states"])
        for (const auto& f : s.value("frames", nlohmann::json::array()))
            if (!f.is_string() || !Provides(f.get<std::string>())) return false;
    return true;
}

bool ContentCheck::Provides(const std::string& address) const {
    // The old root is put back before returning, so the caller's catalogue is left as it was. In
    // the nested calls made for controller frames the saved root is already _assets, so the outer
    // call carries on with the right folder.
    std::string previous = engine::AssetCatalog::Root();
    engine::AssetCatalog::SetRoot(_assets);
    bool ok = false;
    std::optional<engine::AssetAddress> a = engine::AssetCatalog::Parse(address);
    std::optional<engine::AssetKind> kind = engine::AssetCatalog::KindOfReference(address);
    // An address that does not parse, or whose kind is unknown, leaves ok false and is reported as
    // missing.
    if (a && kind) {
        if (!a->SubName.empty()) ok = ProvidesSprite(a->Path, a->SubName);
        else if (*kind == engine::AssetKind::AnimatorController) ok = ProvidesController(a->Path);
        else ok = engine::AssetCatalog::ResolveFile(a->Path, *kind).has_value();
    }
    engine::AssetCatalog::SetRoot(previous);
    return ok;
}

std::vector<std::string> ContentCheck::Missing() const {
    std::vector<std::string> out;
    for (const auto& [address, why] : _required)
        if (!Provides(address)) out.push_back(address + " (" + why + ")");
    return out;
}

}  // namespace sprites
