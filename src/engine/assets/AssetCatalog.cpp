/*
 * Turns asset addresses into files below one process-wide root folder. Parse checks an address and
 * splits off a bracketed sprite name, ResolveFile tries candidate files for the remaining path,
 * and LabelAddresses goes the other way, from a folder to the addresses of its files. Both
 * functions that join a path to the root check it with SafeRelative first. The root is read at
 * each lookup, so SetRoot changes later lookups and not files already resolved.
 */
#include "engine/assets/AssetCatalog.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/FileSource.h"
#include "engine/core/TestReset.h"

namespace engine {
namespace {

constexpr const char* Prefix = "Assets/";

// The string is allocated once and not freed, so it can still be read while other statics are
// being destroyed. The test reset that restores the default is registered on first use.
std::string& RootSetting() {
    static std::string* root = [] {
        auto* r = new std::string(AssetCatalog::DefaultRoot());
        TestReset::Register([r] { *r = AssetCatalog::DefaultRoot(); });
        return r;
    }();
    return *root;
}

// Splits on "/" and refuses empty and dot segments. A leading slash gives an empty first segment,
// so absolute paths fail as well.
bool SafeRelative(const std::string& path) {
    if (path.empty() || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // The <= is needed for a trailing slash: after "a" in "a/", start is 2, equal to the size, and
    // one more pass finds the empty segment and refuses it.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

bool IsRegularFile(const std::filesystem::path& path) { return FileSource::IsFile(path.string()); }

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

void AssetCatalog::SetRoot(const std::string& root) { RootSetting() = root.empty() ? DefaultRoot() : root; }

const std::string& AssetCatalog::Root() { return RootSetting(); }

std::string AssetCatalog::DefaultRoot() {
    std::string base = FileSource::ProgramDirectory();
    return (std::filesystem::path(base.empty() ? "." : base) / "assets").string();
}

// error may be null and is written only on failure.
std::optional<AssetAddress> AssetCatalog::Parse(const std::string& address, std::string* error) {
    auto fail = [error](const char* reason) {
        if (error) *error = reason;
        return std::nullopt;
    };
    if (address.rfind(Prefix, 0) != 0) return fail("an address starts with \"Assets/\"");
    AssetAddress out;
    std::string rest = address.substr(std::char_traits<char>::length(Prefix));
    if (!rest.empty() && rest.back() == ']') {
        // For "X[btn]" the bracket is at 1 and the size is 6, so the name is 3 characters from
        // position 2, "btn", and "X" stays as the path. The path check comes after this split, so
        // it does not cover the sprite name.
        size_t open = rest.rfind('[');
        if (open == std::string::npos) return fail("a \"]\" without \"[\"");
        out.SubName = rest.substr(open + 1, rest.size() - open - 2);
        rest.resize(open);
        if (out.SubName.empty()) return fail("an empty sprite name in \"[]\"");
    }
    if (!SafeRelative(rest)) return fail("not a plain relative path");
    out.Path = std::move(rest);
    return out;
}

std::optional<std::string> AssetCatalog::ResolveFile(const std::string& path, AssetKind kind) {
    // Checked again here because callers can pass a path that did not come from Parse.
    if (!SafeRelative(path)) return std::nullopt;
    std::vector<std::string> candidates;
    if (kind == AssetKind::Texture && EndsWith(path, ".png")) candidates.push_back(path.substr(0, path.size() - 4) + ".tex");
    candidates.push_back(path);
    if (kind == AssetKind::Template || kind == AssetKind::Atlas || kind == AssetKind::AnimatorController)
        candidates.push_back(path + ".json");
    if (kind == AssetKind::AudioClip) {
        if (EndsWith(path, ".ogg")) candidates.push_back(path.substr(0, path.size() - 4) + ".wav");
        if (EndsWith(path, ".wav")) candidates.push_back(path.substr(0, path.size() - 4) + ".ogg");
    }
    // Order decides: the first candidate that is a regular file wins. A texture "a/b.png" tries
    // "a/b.tex" and then "a/b.png".
    for (const std::string& candidate : candidates) {
        std::filesystem::path file = std::filesystem::path(Root()) / candidate;
        if (IsRegularFile(file)) return file.string();
    }
    return std::nullopt;
}

std::vector<std::string> AssetCatalog::LabelAddresses(const std::string& label) {
    std::vector<std::string> names;
    // A label is a single folder name, so a slash is refused too; the result is then empty, just
    // as for a folder with no files.
    if (!SafeRelative(label) || label.find('/') != std::string::npos) return names;
    names = FileSource::ListFiles((std::filesystem::path(Root()) / label).string());
    for (std::string& name : names) name = Prefix + label + "/" + name;
    return names;
}

std::string AssetCatalog::NameOf(const std::string& address) {
    std::string path = address;
    // The bracket part goes first, because a sprite name may itself hold a slash or a dot.
    // "Assets/Atlas/Common.spriteatlasv2[btn]" gives "Common".
    if (!path.empty() && path.back() == ']') path.resize(path.rfind('[') == std::string::npos ? path.size() : path.rfind('['));
    size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

bool AssetCatalog::IsSafeRelative(const std::string& path) { return SafeRelative(path); }

// Looks only at the prefix and the ending; whether the path is well formed is left to Parse when
// the asset is decoded. A ".png" counts as a sprite here, and DecodeSprite then acquires the
// texture under it.
std::optional<AssetKind> AssetCatalog::KindOfReference(const std::string& address) {
    if (address.rfind(Prefix, 0) != 0) return std::nullopt;
    if (!address.empty() && address.back() == ']') return AssetKind::Sprite;
    if (EndsWith(address, ".png")) return AssetKind::Sprite;
    if (EndsWith(address, ".spriteatlasv2") || EndsWith(address, ".spriteatlas")) return AssetKind::Atlas;
    if (EndsWith(address, ".controller")) return AssetKind::AnimatorController;
    if (EndsWith(address, ".ogg") || EndsWith(address, ".wav")) return AssetKind::AudioClip;
    return std::nullopt;
}

std::string AssetCatalog::FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

}  // namespace engine
