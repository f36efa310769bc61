// Faults in the readable sources stop the build with a message naming the file, the row
// and the field, and nothing is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RealContent.h"
#include "cfg/lib/CfgTool.h"

namespace cfgtool {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class SourceErrorTest : public testing::Test {
protected:
    void SetUp() override { FreshCopy(); }
    // A pristine copy of the game's sources to break.
    void FreshCopy() {
        _root = fs::temp_directory_path() / ("tg_cfg_sources_" + std::to_string(::getpid()));
        fs::remove_all(_root);
        fs::create_directories(_root);
        fs::copy(RealContent::SourceDir(), _root / "src");
    }
    void TearDown() override { fs::remove_all(_root); }

    json Load(const std::string& name) {
        std::ifstream in(_root / "src" / (name + ".json"));
        return json::parse(in);
    }
    void Save(const std::string& name, const std::string& text) { std::ofstream(_root / "src" / (name + ".json")) << text; }

    int Build(std::string& err) {
        std::ostringstream out, errStream;
        const int code = CfgTool::Run({"build", (_root / "src").string(), (_root / "out").string()}, out, errStream);
        err = errStream.str();
        return code;
    }

    fs::path _root;
};

TEST_F(SourceErrorTest, EachFaultNamesFileRowAndField) {
    struct Case {
        const char* Table;
        std::function<void(json&)> Break;
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {"tbweapon", [](json& d) { d[2]["MaxLv"] = "8"; }, "tbweapon.json: row 3: field MaxLv: expected an integer"},
        {"tbweapon", [](json& d) { d[0].erase("Rarity"); }, "tbweapon.json: row 1: field Rarity: missing"},
        {"tbweapon", [](json& d) { d[4]["Rarety"] = 3; }, "tbweapon.json: row 5: field Rarety: unknown field"},
        {"tbwave", [](json& d) { d[1]["EventList"][0]["SpawnType"] = "Circle"; },
         "tbwave.json: row 2: field EventList[0].SpawnType: unknown enum member \"Circle\""},
        {"tbwave", [](json& d) { d[5]["Boss"][0]["WeightList"][1] = true; },
         "tbwave.json: row 6: field Boss[0].WeightList[1]: expected a number"},
        {"tbitem", [](json& d) { d[3]["MaxLv"] = 4294967296ll; }, "tbitem.json: row 4: field MaxLv: integer out of 32-bit range"},
        {"tbmonster", [](json& d) { d[0]["Bullet"] = json::array(); }, "tbmonster.json: row 1: field Bullet: expected an object"},
        {"tbbook", [](json& d) { d[7]["Id"] = d[2]["Id"]; }, "tbbook.json: row 8: field Id: repeated key 1003, first in row 3"},
        {"tbweaponattr", [](json& d) { d[9]["Lv"] = d[8]["Lv"]; },
         "tbweaponattr.json: row 10: field Id/Lv: repeated key (1002, 1), first in row 9"},
        {"tbi18nstr", [](json& d) { d[4]["Key"] = d[0]["Key"]; }, "tbi18nstr.json: row 5: field Key: repeated key \"引导解锁提示\""},
    };
    for (const Case& c : cases) {
        FreshCopy();
        json doc = Load(c.Table);
        c.Break(doc);
        Save(c.Table, doc.dump());
        std::string err;
        EXPECT_EQ(Build(err), 1) << c.Expected;
        EXPECT_NE(err.find(c.Expected), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(_root / "out")) << c.Expected;
    }
}

TEST_F(SourceErrorTest, BrokenAndMissingFilesAreNamed) {
    Save("tbrelic", "[{\"Id\": 1,");
    std::string err;
    EXPECT_EQ(Build(err), 1);
    EXPECT_NE(err.find("tbrelic.json: invalid JSON"), std::string::npos) << err;

    Save("tbrelic", "{}");
    EXPECT_EQ(Build(err), 1);
    EXPECT_NE(err.find("tbrelic.json: expected an array of row objects"), std::string::npos) << err;

    fs::remove(_root / "src" / "tbrelic.json");
    EXPECT_EQ(Build(err), 1);
    EXPECT_NE(err.find("tbrelic.json: source file missing"), std::string::npos) << err;
}

TEST_F(SourceErrorTest, AFailedConsistencyCheckWritesNothing) {
    json doc = Load("tbweaponattr");
    doc.erase(doc.begin() + 3);  // weapon 1001, level 4
    Save("tbweaponattr", doc.dump());
    std::string err;
    EXPECT_EQ(Build(err), 1);
    EXPECT_NE(err.find("tbweapon: weapon 1001: MaxLv: missing WeaponAttr level 4"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(_root / "out"));
}

}  // namespace
}  // namespace cfgtool
