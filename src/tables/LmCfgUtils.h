#pragma once
// Where the game reads its tables: Tables() and GlobalCfg() (the Global row 1), both set
// once at boot and never changed afterwards. Before that they may not be read.
//
// Loading from the asset store is two steps that the asset side drives: AddToCache for
// every data asset as it arrives (the first asset of a name stays), then BuildFromCache
// once the request is complete. LoadFrom and LoadFromFolder build directly from a loader
// (tools, tests, the headless runner).
//
// Tests: a test reset (engine::TestReset) drops the tables and the cache, so every test
// that needs tables loads them itself.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tables/CfgLoader.h"
#include "tables/Tables.h"

namespace cfgs {

class LmCfgUtils {
public:
    // Raise std::logic_error while nothing is loaded.
    static const cfgs::Tables& Tables();
    static const Global& GlobalCfg();
    static bool IsLoaded() { return _tables != nullptr; }

    // Builds every table and fetches Global row 1. On any CfgError (missing or malformed
    // file, repeated key, no Global row 1) it rethrows and leaves the current state as it was.
    static void LoadFrom(const CfgLoader& loader);
    static void LoadFromFolder(const std::filesystem::path& folder);

    // The data assets by name while a load is in progress; the first one of a name stays.
    static void AddToCache(const std::string& name, std::vector<uint8_t> bytes);
    static const std::map<std::string, std::vector<uint8_t>>& CacheDict() { return _cacheDict; }
    // Builds from the cache; on success the cache is emptied, on failure it is kept.
    static void BuildFromCache();

    // Back to the unloaded state (tests only).
    static void Reset();

private:
    static void RegisterReset();

    static std::unique_ptr<cfgs::Tables> _tables;
    static const Global* _globalCfg;
    static std::map<std::string, std::vector<uint8_t>> _cacheDict;
};

}  // namespace cfgs
