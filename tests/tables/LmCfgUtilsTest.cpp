// Loading all tables: the loader contract, the Global row, the asset cache, the folder
// loader, and what a failed load leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/TestReset.h"
#include "tables/CfgEncoder.h"
#include "tables/CfgError.h"
#include "tables/CfgFolderLoader.h"
#include "tables/CfgWriter.h"
#include "tables/LmCfgUtils.h"
#include "tables/TableCatalog.h"

namespace cfgs {
namespace {

// Builds small table files in memory and passes them to the loader through a function, a cache or
// a folder, then checks what is loaded afterwards. A file is a row count followed by its rows, so
// this one writes 1 and then a single Global row. The id and the speed are parameters: another id
// makes the required row 1 go missing, and the speed tells which of two files was used.
std::vector<uint8_t> GlobalFile(int id, float baseSpd) {
    Global g;
    g.Id = id;
    g.BaseSpd = baseSpd;
    CfgWriter w;
    w.WriteInt(1);
    CfgEncoder::Write(w, g);
    return w.Take();
}

// Every table empty except tbglobal.
std::map<std::string, std::vector<uint8_t>> MinimalFiles(int globalId = 1) {
    // The single byte 0x00 is a compact 0, a row count of zero, which makes a complete file for an
    // empty table.
    std::map<std::string, std::vector<uint8_t>> files;
    ForEachTable([&](auto def) { files[std::string(def.Name)] = {0x00}; });
    files["tbglobal"] = GlobalFile(globalId, 1.25f);
    return files;
}

// The map is captured by copy, so the loader stays valid when it is built from a temporary, as in
// Over(MinimalFiles()). An absent name gives nullopt, the loader's way to report a missing file.
CfgLoader Over(const std::map<std::string, std::vector<uint8_t>>& files) {
    return [files](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
}

TEST(LmCfgUtilsTest, LoadSetsTheTablesAndGlobalRowOne) {
    EXPECT_FALSE(LmCfgUtils::IsLoaded());
    EXPECT_THROW(LmCfgUtils::Tables(), std::logic_error);
    LmCfgUtils::LoadFrom(Over(MinimalFiles()));
    ASSERT_TRUE(LmCfgUtils::IsLoaded());
    EXPECT_EQ(LmCfgUtils::GlobalCfg().BaseSpd, 1.25f);
    // Comparing addresses shows that the accessor hands out the table's own row and not a copy.
    EXPECT_EQ(&LmCfgUtils::GlobalCfg(), &LmCfgUtils::Tables().TbGlobal.Get(1));
}

TEST(LmCfgUtilsTest, TheLoaderIsAskedForEveryFileInBuildOrder) {
    std::vector<std::string> asked;
    auto files = MinimalFiles();
    Tables tables([&](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        // The name is recorded before the lookup, and at() throws on a name that is not in the
        // map, so an unexpected request also fails the test.
        asked.push_back(name);
        return files.at(name);
    });
    const std::vector<std::string> order = {"tbweaponattr", "tbitemattr", "tbwave", "tbmonster", "tbach", "tbbook",
                                            "tbglobal", "tbi18nstr", "tbitem", "tblevel", "tbpickup", "tbpowerup",
                                            "tbrelic", "tbtank", "tbunlock", "tbweapon"};
    EXPECT_EQ(asked, order);
}

TEST(LmCfgUtilsTest, FailedLoadsRaiseAndLeaveNothingLoaded) {
    struct Case {
        const char* What;
        std::map<std::string, std::vector<uint8_t>> Files;
        std::string Expected;
    };
    auto missing = MinimalFiles();
    missing.erase("tbwave");
    auto truncated = MinimalFiles();
    // Four bytes leave the float that starts at byte 3 just one of its own, and the error gives
    // the start of the float, not the end of the file.
    truncated["tbglobal"].resize(4);
    std::vector<Case> cases = {
        {"missing file", missing, "tbwave: byte 0: data file missing"},
        {"no global row 1", MinimalFiles(2), "tbglobal: byte 0: no row with id 1"},
        {"truncated file", truncated, "tbglobal: byte 3: file ends inside a float"},
    };
    for (const Case& c : cases) {
        try {
            LmCfgUtils::LoadFrom(Over(c.Files));
            ADD_FAILURE() << c.What << ": no error";
        } catch (const CfgError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Expected), std::string::npos) << c.What << ": " << e.what();
        }
        // Checked after each case, since a failure late in the build must leave as little behind
        // as one at the first file.
        EXPECT_FALSE(LmCfgUtils::IsLoaded()) << c.What;
    }
}

TEST(LmCfgUtilsTest, TheFirstCachedAssetOfANameIsUsed) {
    for (const auto& [name, bytes] : MinimalFiles()) LmCfgUtils::AddToCache(name, bytes);
    // A second file under a name already cached is ignored, so the speed stays 1.25 and not 9.
    LmCfgUtils::AddToCache("tbglobal", GlobalFile(1, 9.0f));
    LmCfgUtils::BuildFromCache();
    EXPECT_EQ(LmCfgUtils::GlobalCfg().BaseSpd, 1.25f);
    EXPECT_TRUE(LmCfgUtils::CacheDict().empty());
}

TEST(LmCfgUtilsTest, AFailedBuildKeepsTheCache) {
    auto files = MinimalFiles();
    files.erase("tbunlock");
    for (const auto& [name, bytes] : files) LmCfgUtils::AddToCache(name, bytes);
    EXPECT_THROW(LmCfgUtils::BuildFromCache(), CfgError);
    // The files that were added are still there, so the absent one could be added and the build
    // tried again.
    EXPECT_EQ(LmCfgUtils::CacheDict().size(), files.size());
    EXPECT_FALSE(LmCfgUtils::IsLoaded());
}

TEST(LmCfgUtilsTest, LoadsFromAFolderOfBytesFiles) {
    namespace fs = std::filesystem;
    // The process id keeps test programs that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("tg_cfg_folder_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const auto& [name, bytes] : MinimalFiles()) {
        // The stream closes at the end of each pass, so the bytes are on disk before the folder is
        // loaded.
        std::ofstream out(CfgFolderLoader::PathOf(dir, name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    LmCfgUtils::LoadFromFolder(dir);
    EXPECT_EQ(LmCfgUtils::GlobalCfg().BaseSpd, 1.25f);
    // The folder still exists here, so nullopt stands for a missing file and not a missing folder.
    EXPECT_EQ(CfgFolderLoader::For(dir)("tbnothing"), std::nullopt);
    fs::remove_all(dir);
}

// The test reset drops loaded tables, so tests never see each other's data.
TEST(LmCfgUtilsTest, TheTestResetUnloads) {
    // A failed load throws, so reaching the reset means that there were tables to drop.
    LmCfgUtils::LoadFrom(Over(MinimalFiles()));
    engine::TestReset::RunAll();
    EXPECT_FALSE(LmCfgUtils::IsLoaded());
}

}  // namespace
}  // namespace cfgs
