/*
 * Runs LmCfgLoad on files written by a fixture and checks what reaches the table side and what
 * stays loaded. A fake sink notes its add and build calls in one list, and the first test's
 * callback writes there too, so a single comparison covers both content and order. Start only
 * begins the work, so the engine must be stepped before the results are checked.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/assets/AssetFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/task/TaskScheduler.h"
#include "framework/res/LmCfgLoad.h"

namespace {

using namespace engine;

// Records what the table side is asked to do, in order.
struct FakeTables {
    std::vector<std::string> Calls;
    bool FailBuild = false;
    // Both functions capture this, so the object must outlive the load it is handed to.
    LmCfgLoad::Sink Sink() {
        return {[this](const std::string& name, std::vector<uint8_t> bytes) {
                    Calls.push_back("add " + name + "=" + std::string(bytes.begin(), bytes.end()));
                },
                [this] {
                    Calls.push_back("build");
                    // Thrown after the call is noted, so a failed build still appears in the list.
                    if (FailBuild) throw std::runtime_error("tbglobal: no row with id 1");
                }};
    }
};

class LmCfgLoadTest : public testing::Test {
protected:
    LmCfgLoadTest() {
        _dir.WriteText("cfg/tbweapon.bytes", "W");
        _dir.WriteText("cfg/tbach.bytes", "A1");
        // Shares its name with the file above and differs only in extension, so both arrive as
        // tbach.
        _dir.WriteText("cfg/tbach.copy", "A2");
    }
    testassets::AssetDir _dir;
    FakeTables _tables;
};

TEST_F(LmCfgLoadTest, AddsEveryAssetThenBuildsCallsBackAndReleases) {
    LmCfgLoad::Start([this] { _tables.Calls.push_back("cb"); }, _tables.Sink());
    EXPECT_TRUE(_tables.Calls.empty());  // nothing before a later frame
    Engine::Step(1 / 60.0f);
    // Same-named assets arrive in name order; keeping the first is the tables' rule.
    EXPECT_EQ(_tables.Calls, (std::vector<std::string>{"add tbach=A1", "add tbach=A2", "add tbweapon=W", "build", "cb"}));
    EXPECT_EQ(AssetStore::Instance().LoadedCount(), 0u);
    EXPECT_EQ(AssetStore::Instance().LiveHandleCount(), 0u);
    EXPECT_EQ(TaskScheduler::Instance().LiveTaskCount(), 0u);
}

TEST_F(LmCfgLoadTest, AFailedBuildEndsTheTaskWithoutCallbackOrRelease) {
    Log::SetQuiet(true);
    _tables.FailBuild = true;
    bool called = false;
    LmCfgLoad::Start([&called] { called = true; }, _tables.Sink());
    Engine::Run(3);
    Log::SetQuiet(false);
    EXPECT_FALSE(called);
    EXPECT_EQ(_tables.Calls.back(), "build");
    EXPECT_EQ(Log::CountContaining(TaskScheduler::UnobservedErrorPrefix), 1);
    EXPECT_EQ(Log::CountContaining("no row with id 1"), 1);
    // The release comes after the build, so the error leaves all three files loaded.
    EXPECT_EQ(AssetStore::Instance().LoadedCount(), 3u);
}

TEST_F(LmCfgLoadTest, AnEmptyLabelStillBuildsSoTheTablesReportTheMissingFiles) {
    // Removes what the constructor wrote, so the label matches no asset.
    std::filesystem::remove_all(_dir.Root() / "cfg");
    // A null callback is accepted: the build still runs and nothing is called after it.
    LmCfgLoad::Start(nullptr, _tables.Sink());
    Engine::Step(1 / 60.0f);
    EXPECT_EQ(_tables.Calls, (std::vector<std::string>{"build"}));
    EXPECT_EQ(Log::CountContaining("Asset label cfg"), 1);
}

}  // namespace
