// The sources survive compilation: build, decode (in process and through the built tool's
// dump) and compare with the rows read from the sources.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "RealContent.h"
#include "tables/CfgFolderLoader.h"
#include "tables/TableCatalog.h"

namespace cfgtool {
namespace {

namespace fs = std::filesystem;

// The text the dump must print for the sources: each table's name line, then its rows.
std::string ExpectedDump(const ContentSet& content, const std::string* only = nullptr) {
    std::string text;
    cfgs::ForEachTable([&](auto def) {
        if (only && def.Name != *only) return;
        text += std::string(def.Name) + "\n";
        for (const auto& row : content.Rows<typename decltype(def)::Row>()) text += row.ToString() + "\n";
    });
    return text;
}

struct ToolRun {
    int Code;
    std::string Out;
};

// Runs the built tankgame-cfg with stderr folded into the output.
ToolRun RunTool(const std::string& args) {
    const std::string command = std::string(TANKGAME_CFG_TOOL) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class RoundTripTest : public testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("tg_cfg_roundtrip_" + std::to_string(::getpid()));
        fs::remove_all(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }
    fs::path _dir;
};

TEST_F(RoundTripTest, DecodedRowsEqualTheSourceRows) {
    const cfgs::Tables tables = ContentCodec::Decode(RealContent::Files());
    cfgs::ForEachTable([&](auto def) {
        using Row = typename decltype(def)::Row;
        const auto& source = RealContent::Sources().Rows<Row>();
        const auto& decoded = def.Of(tables).DataList();
        ASSERT_EQ(decoded.size(), source.size()) << def.Name;
        EXPECT_FALSE(source.empty()) << def.Name;
        for (size_t i = 0; i < source.size(); ++i) {
            EXPECT_EQ(decoded[i], source[i]) << def.Name << " row " << i + 1 << "\n" << decoded[i].ToString();
            EXPECT_EQ(decoded[i].ToString(), source[i].ToString());
        }
    });
}

TEST_F(RoundTripTest, ReencodingDecodedTablesGivesTheSameBytes) {
    const cfgs::Tables tables = ContentCodec::Decode(RealContent::Files());
    cfgs::ForEachTable([&](auto def) {
        EXPECT_EQ(ContentCodec::EncodeRows(def.Of(tables).DataList()), RealContent::Files().at(std::string(def.Name)))
            << def.Name;
    });
}

TEST_F(RoundTripTest, TheToolBuildsAndDumpsWhatTheSourcesSay) {
    ToolRun build = RunTool("build " + RealContent::SourceDir() + " " + _dir.string());
    ASSERT_EQ(build.Code, 0) << build.Out;
    cfgs::ForEachTable([&](auto def) {
        std::ifstream in(cfgs::CfgFolderLoader::PathOf(_dir, def.Name), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, RealContent::Files().at(std::string(def.Name))) << def.Name;
    });

    ToolRun dump = RunTool("dump " + _dir.string());
    ASSERT_EQ(dump.Code, 0) << dump.Out;
    EXPECT_EQ(dump.Out, ExpectedDump(RealContent::Sources()));
}

TEST_F(RoundTripTest, DumpingOneTableReadsOnlyItsOwnFile) {
    ASSERT_EQ(RunTool("build " + RealContent::SourceDir() + " " + _dir.string()).Code, 0);
    for (const auto& entry : fs::directory_iterator(_dir))
        if (entry.path().stem() != "tbunlock") fs::remove(entry.path());
    const std::string name = "tbunlock";
    ToolRun dump = RunTool("dump " + _dir.string() + " tbunlock");
    EXPECT_EQ(dump.Code, 0) << dump.Out;
    EXPECT_EQ(dump.Out, ExpectedDump(RealContent::Sources(), &name));
    // The whole set needs every file.
    ToolRun all = RunTool("dump " + _dir.string());
    EXPECT_EQ(all.Code, 1);
    EXPECT_NE(all.Out.find("tbweaponattr.bytes: byte 0: data file missing"), std::string::npos) << all.Out;
}

TEST_F(RoundTripTest, DecodeErrorsNameTheDataFileAndOffset) {
    ASSERT_EQ(RunTool("build " + RealContent::SourceDir() + " " + _dir.string()).Code, 0);
    const fs::path wave = cfgs::CfgFolderLoader::PathOf(_dir, "tbwave");
    fs::resize_file(wave, fs::file_size(wave) - 1);
    ToolRun dump = RunTool("dump " + _dir.string() + " tbwave");
    EXPECT_EQ(dump.Code, 1);
    EXPECT_NE(dump.Out.find(wave.string() + ": byte "), std::string::npos) << dump.Out;
    EXPECT_NE(dump.Out.find("file ends inside"), std::string::npos) << dump.Out;
}

TEST_F(RoundTripTest, UsageErrorsExitWithTwo) {
    EXPECT_EQ(RunTool("").Code, 2);
    EXPECT_EQ(RunTool("dump").Code, 2);
    EXPECT_EQ(RunTool("dump " + _dir.string() + " tbnothing").Code, 2);
}

}  // namespace
}  // namespace cfgtool
