/*
 * Holds the loaded tables as static state and replaces them only after a complete build. Both
 * loading routes, folder and cache, end in LoadFrom.
 */
#include "tables/LmCfgUtils.h"

#include <stdexcept>

#include "engine/core/TestReset.h"
#include "tables/CfgError.h"
#include "tables/CfgFolderLoader.h"

namespace cfgs {

std::unique_ptr<cfgs::Tables> LmCfgUtils::_tables;
const Global* LmCfgUtils::_globalCfg = nullptr;
std::map<std::string, std::vector<uint8_t>> LmCfgUtils::_cacheDict;

const cfgs::Tables& LmCfgUtils::Tables() {
    if (!_tables) throw std::logic_error("tables read before they were loaded");
    return *_tables;
}

const Global& LmCfgUtils::GlobalCfg() {
    if (!_globalCfg) throw std::logic_error("global row read before the tables were loaded");
    return *_globalCfg;
}

void LmCfgUtils::LoadFrom(const CfgLoader& loader) {
    RegisterReset();
    // Everything that can fail works on this local, so a throw leaves the old tables and global
    // row in place.
    auto tables = std::make_unique<cfgs::Tables>(loader);
    const Global* global = tables->TbGlobal.Find(1);
    if (!global) throw CfgError("tbglobal", 0, "no row with id 1");
    // Moving the pointer does not move the Tables object, so the row found in it keeps its
    // address. A later load destroys the previous tables, and references obtained from them end
    // there.
    _tables = std::move(tables);
    _globalCfg = global;
}

void LmCfgUtils::LoadFromFolder(const std::filesystem::path& folder) { LoadFrom(CfgFolderLoader::For(folder)); }

void LmCfgUtils::AddToCache(const std::string& name, std::vector<uint8_t> bytes) {
    RegisterReset();
    // For a name already present, try_emplace changes nothing.
    _cacheDict.try_emplace(name, std::move(bytes));
}

void LmCfgUtils::BuildFromCache() {
    LoadFrom([](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        auto it = _cacheDict.find(name);
        if (it == _cacheDict.end()) return std::nullopt;
        // Returns a copy, so the cache is still whole if LoadFrom throws and the clear below is
        // skipped.
        return it->second;
    });
    _cacheDict.clear();
}

void LmCfgUtils::Reset() {
    _tables.reset();
    _globalCfg = nullptr;
    _cacheDict.clear();
}

void LmCfgUtils::RegisterReset() {
    // The static initialiser runs once, so repeated loads register a single reset callback.
    static const bool registered = [] {
        engine::TestReset::Register([] { Reset(); });
        return true;
    }();
    (void)registered;
}

}  // namespace cfgs
