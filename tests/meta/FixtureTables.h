#pragma once
// Tables for tests: the real content as the build compiled it, or a small fixture where a
// case needs specific rows (every table empty unless given, plus the Global row 1).
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tables/CfgEncoder.h"
#include "tables/CfgWriter.h"
#include "tables/LmCfgUtils.h"
#include "tables/TableCatalog.h"

class FixtureTables {
public:
    FixtureTables() {
        cfgs::ForEachTable([&](auto def) { _files[std::string(def.Name)] = {0x00}; });
        cfgs::Global global;
        global.Id = 1;
        Set("tbglobal", std::vector<cfgs::Global>{global});
    }

    // Replaces the rows of one data file ("tbach", "tbpowerup", ...).
    template <class Row>
    FixtureTables& Set(const std::string& file, const std::vector<Row>& rows) {
        cfgs::CfgWriter out;
        out.WriteInt(static_cast<int32_t>(rows.size()));
        for (const Row& row : rows) cfgs::CfgEncoder::Write(out, row);
        _files[file] = out.Take();
        return *this;
    }

    void Load() const {
        auto files = _files;
        cfgs::LmCfgUtils::LoadFrom([files](const std::string& name) -> std::optional<std::vector<uint8_t>> {
            auto it = files.find(name);
            if (it == files.end()) return std::nullopt;
            return it->second;
        });
    }

    // The game's own data files, built next to the program by the build.
    static std::filesystem::path RealFolder() {
        return std::filesystem::path(TANKGAME_BINARY).parent_path() / "assets" / "cfg";
    }
    static void LoadReal() { cfgs::LmCfgUtils::LoadFromFolder(RealFolder()); }

private:
    std::map<std::string, std::vector<uint8_t>> _files;
};
