#pragma once
// Where addresses point. Every address is "Assets/" + a path relative to the asset root
// (the built assets folder: <directory of the program>/assets unless SetRoot chose
// another), optionally followed by "[name]" to pick one sprite of an atlas:
//
//   "Assets/Prefabs/Home/PageHome.prefab"       -> <root>/Prefabs/Home/PageHome.prefab
//   "Assets/Textures/Tank/1_1_0.png"            -> <root>/Textures/Tank/1_1_0.png
//   "Assets/Atlas/Common.spriteatlasv2[btn]"    -> sprite "btn" of the sheet <root>/Atlas/Common.spriteatlasv2
//   "Assets/Audios/bgm_win.ogg"                 -> <root>/Audios/bgm_win.ogg
//
// Fallbacks, tried in this order when the file itself is absent: for JSON kinds
// (templates, atlas sheets, animator controllers) the path + ".json"; for audio clips
// the same path with ".wav" for ".ogg" (and ".ogg" for ".wav").
// A texture's ".png" path finds the packed texture of the same name (".tex", written
// beside it by the content compiler) first, so a start unpacks pixels instead of
// inflating PNGs; the PNG serves where no packed one exists.
// Paths are case-sensitive; "..", ".", empty segments and backslashes are refused, so no
// address reaches outside the root.
//
// Labels: label L names the folder <root>/L/. Its members are the regular files directly
// inside it, in byte order of their names, each addressed "Assets/L/" + file name and
// named by its file name without extension ("cfg" -> "Assets/cfg/tbweapon.bytes", "tbweapon").
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetKind.h"

namespace engine {

struct AssetAddress {
    std::string Path;     // relative to the root, "/" separated, never empty
    std::string SubName;  // the sprite name inside "[...]", "" when none
};

class AssetCatalog {
public:
    // The folder that addresses resolve in. An empty path restores the default.
    static void SetRoot(const std::string& root);
    static const std::string& Root();
    static std::string DefaultRoot();

    // Splits and checks an address; nothing (and *error) when it is not a valid one.
    static std::optional<AssetAddress> Parse(const std::string& address, std::string* error = nullptr);
    // The file that holds the asset at `path` for `kind`, after the fallbacks above;
    // nothing when none exists.
    static std::optional<std::string> ResolveFile(const std::string& path, AssetKind kind);
    // The addresses of a label's members; empty when the folder is absent.
    static std::vector<std::string> LabelAddresses(const std::string& label);
    // The name of the asset at an address or path: file name without directory and
    // extension (the part before the first dot).
    static std::string NameOf(const std::string& address);
    // The folder part of a path relative to the root ("" for a file at the root).
    static std::string FolderOf(const std::string& path);
    // The kind an address found inside a template names, judged by its form: "[name]" or
    // ".png" a sprite, ".spriteatlasv2"/".spriteatlas" an atlas, ".controller" an
    // animator controller, ".ogg"/".wav" an audio clip; nothing for anything else
    // (templates included: a template never preloads another).
    static std::optional<AssetKind> KindOfReference(const std::string& address);
    static bool IsSafeRelative(const std::string& path);
};

}  // namespace engine
