/*
 * Decides which folder holds the saves and moves a player from the earlier folder to the
 * preference folder by copying. The presence of the store file marks a folder as in use: once the
 * preference folder has one, nothing is copied again. CopySaves therefore brings the store over
 * last, and if it reports failure the earlier folder stays in use.
 */
#include "engine/platform/SaveFolder.h"

#include <filesystem>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

bool SameFolder(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    // Reached also when a folder does not exist yet and cannot be compared on disk. Appending ""
    // ends both paths with a separator, so "/a/b" and "/a/b/" compare equal.
    return fs::path(a).lexically_normal() / "" == fs::path(b).lexically_normal() / "";
}

bool HasStore(const std::string& dir) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(dir) / SaveFolder::StoreFile, ec);
}

// SQLite rebuilds its shared-memory index on open; a copied one would only be stale.
bool Skipped(const fs::path& name) {
    const std::string n = name.string();
    // The length check comes first because compare throws when its start lies past the end.
    return n.size() >= 4 && n.compare(n.size() - 4, 4, "-shm") == 0;
}

}  // namespace

std::string SaveFolder::Default() {
    std::string why;
    std::string preference = PreferenceDirectory(&why);
    if (preference.empty() && !why.empty()) Log::Warning("settings: no preference folder (" + why + ")");
    return Choose(preference, EarlierDirectory());
}

std::string SaveFolder::Choose(const std::string& preference, const std::string& earlier) {
    // Without a preference folder the earlier one is the answer, even if it is empty too.
    if (preference.empty()) return earlier;
    if (earlier.empty() || SameFolder(preference, earlier)) return preference;
    // An existing store in the preference folder wins, and without an earlier store there is
    // nothing to bring over.
    if (HasStore(preference) || !HasStore(earlier)) return preference;
    std::string error;
    if (!CopySaves(earlier, preference, error)) {
        Log::Warning("settings: could not copy the saves from '" + earlier + "' to '" + preference + "' (" + error +
                     "); using them where they are");
        return earlier;
    }
    Log::Info("settings: copied the saves from '" + earlier + "' to '" + preference + "' (the originals are kept)");
    return preference;
}

bool SaveFolder::CopySaves(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    // A failure here is not checked, as the next use of ec overwrites it; it shows up when the
    // first file cannot be copied.
    fs::create_directories(to, ec);
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
        std::error_code kind;
        if (!entry.is_regular_file(kind) || Skipped(entry.path().filename())) continue;
        if (entry.path().filename() != StoreFile) files.push_back(entry.path());
    }
    if (ec) {
        error = ec.message();
        return false;
    }
    // Last on purpose: HasStore must not find the store before its companion files have arrived.
    files.push_back(fs::path(from) / StoreFile);
    // What this copy made is taken back on failure, so that a later attempt never pairs
    // the store with a log copied at another time.
    std::vector<fs::path> made;
    auto undo = [&made] {
        std::error_code ignored;
        for (const fs::path& p : made) fs::remove(p, ignored);
    };
    for (const fs::path& source : files) {
        const fs::path target = fs::path(to) / source.filename();
        // A file already there is kept and not listed in made, so undo cannot delete it.
        if (fs::exists(target, ec)) continue;
        // Under a temporary name first: a file appears in its folder only once whole.
        const fs::path partial = target.string() + ".copying";
        // Listed before copying, so that a half-written file is removed as well.
        made.push_back(partial);
        fs::remove(partial, ec);
        // rename returns nothing, so the comma makes ec the condition: a set error code counts as
        // failure.
        if (!fs::copy_file(source, partial, ec) || (fs::rename(partial, target, ec), ec)) {
            error = source.filename().string() + ": " + ec.message();
            undo();
            return false;
        }
        made.push_back(target);
    }
    return true;
}

}  // namespace engine
