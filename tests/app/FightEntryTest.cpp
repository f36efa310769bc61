// The development entry into a fight, through the real program: --fight and the script
// command "fight", their refusals, and a fight that runs and dies standing still.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int Code = -1;
    std::string Out;
};

Outcome RunGame(const std::string& args, const std::string& script = "") {
    fs::path dir = fs::temp_directory_path() / ("tankgame_fightentry_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string cmd = std::string(TANKGAME_BINARY) + " --headless --seed 3 --save " + (dir / "save").string() + " " + args;
    if (!script.empty()) {
        std::ofstream(dir / "run.script") << script;
        cmd += " --script " + (dir / "run.script").string();
    }
    FILE* pipe = popen((cmd + " 2>&1").c_str(), "r");
    Outcome o;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) o.Out += buffer;
    o.Code = WEXITSTATUS(pclose(pipe));
    fs::remove_all(dir);
    return o;
}

nlohmann::json LastDump(const std::string& out, const std::string& what) {
    nlohmann::json last;
    size_t at = 0;
    while ((at = out.find("{\"dump\":\"" + what + "\"", at)) != std::string::npos) {
        size_t end = out.find('\n', at);
        last = nlohmann::json::parse(out.substr(at, end - at));
        at = end;
    }
    return last;
}

// Runs the program once per case; each is refused with exit code 2 and says why.
struct Refusal {
    std::string args;
    std::string script;
    std::string reason;
};

void ExpectRefused(const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.args + " " + c.script);
        Outcome o = RunGame(c.args, c.script);
        EXPECT_EQ(o.Code, 2);
        EXPECT_NE(o.Out.find(c.reason), std::string::npos) << o.Out;
    }
}

TEST(FightEntryTest, UnknownTanksAndLevelsAreRefused) {
    ExpectRefused({
        {"--fight 99 1 --frames 1", "", "there is no tank 99"},
        {"--fight 1 7 --frames 1", "", "there is no level 7"},
        {"", "{\"cmd\":\"fight\",\"tank\":1}\n", "fight needs integer"},
    });
}

TEST(FightEntryTest, AFightFromTheCommandLineRunsItsClock) {
    // Tank 1 has no starting experience, whose first card would pause the clock.
    Outcome o = RunGame("--fight 1 2 --seconds 2", "{\"cmd\":\"wait\",\"seconds\":1}\n{\"cmd\":\"dump\",\"what\":\"FightMgr\"}\n");
    ASSERT_EQ(o.Code, 0) << o.Out;
    nlohmann::json fight = LastDump(o.Out, "FightMgr");
    EXPECT_EQ(fight["level"], 2);
    EXPECT_EQ(fight["wave"], 1);
    // Entered within a few frames of the start: about two clock units per second.
    EXPECT_NEAR(fight["fightTime"].get<double>(), 2.0, 0.2);
    // How soon a start reaches its fight, for start-up measurements.
    EXPECT_NE(o.Out.find("boot: first fight frame (frame "), std::string::npos) << o.Out;
}

TEST(FightEntryTest, ASecondFightCommandLeavesTheFirstFight) {
    // Tank 1 second: it starts with no experience, so no first card pauses the new clock.
    Outcome o = RunGame("", "{\"cmd\":\"fight\",\"tank\":2,\"level\":3}\n{\"cmd\":\"wait\",\"seconds\":2}\n"
                        "{\"cmd\":\"fight\",\"tank\":1,\"level\":1}\n{\"cmd\":\"wait\",\"seconds\":1}\n"
                        "{\"cmd\":\"dump\",\"what\":\"FightMgr\"}\n{\"cmd\":\"dump\",\"what\":\"TankData\"}\n");
    ASSERT_EQ(o.Code, 0) << o.Out;
    EXPECT_EQ(LastDump(o.Out, "FightMgr")["level"], 1);
    EXPECT_NEAR(LastDump(o.Out, "FightMgr")["fightTime"].get<double>(), 2.0, 0.2);
    EXPECT_EQ(LastDump(o.Out, "TankData")["tank"], 1);
    EXPECT_EQ(LastDump(o.Out, "TankData")["hp"], 100);
    // Only the process's first fight is its start.
    const size_t first = o.Out.find("boot: first fight frame");
    ASSERT_NE(first, std::string::npos) << o.Out;
    EXPECT_EQ(o.Out.find("boot: first fight frame", first + 1), std::string::npos) << o.Out;
}

TEST(FightEntryTest, InvincibleAndBotCheckTheirLines) {
    ExpectRefused({
        {"", "{\"cmd\":\"invincible\"}\n", "there is no tank in a fight"},
        {"--fight 1 1", "{\"cmd\":\"wait\",\"frames\":2}\n{\"cmd\":\"invincible\",\"on\":1}\n",
         "invincible's \"on\" is true or false"},
        {"", "{\"cmd\":\"bot\"}\n", "bot needs \"on\""},
    });
}

// A script given with --fight starts once the fight has entered (its tank stands, two
// frames in), so its first line may already speak to the tank; after the script command
// "fight", an "invincible" given before the tank stands applies as soon as it does.
TEST(FightEntryTest, TheFirstLinesAfterAFightReachItsTank) {
    // The bot takes the level-up cards (or the fight would wait under them) and leaves
    // the tank standing, which falls within four minutes unless invincible.
    const std::string check = "{\"cmd\":\"bot\",\"on\":true,\"steer\":false}\n"
                              "{\"cmd\":\"wait\",\"seconds\":240}\n{\"cmd\":\"dump\",\"what\":\"TankData\"}\n";
    Outcome flag = RunGame("--fight 1 1", "{\"cmd\":\"dump\",\"what\":\"time\"}\n{\"cmd\":\"invincible\"}\n" + check);
    ASSERT_EQ(flag.Code, 0) << flag.Out;
    EXPECT_EQ(LastDump(flag.Out, "time")["frame"], 2);
    EXPECT_TRUE(LastDump(flag.Out, "TankData")["invincible"].get<bool>());
    EXPECT_FALSE(LastDump(flag.Out, "TankData")["defeated"].get<bool>());

    const std::string fight = "{\"cmd\":\"fight\",\"tank\":1,\"level\":1}\n";
    Outcome line = RunGame("", fight + "{\"cmd\":\"invincible\"}\n" + check);
    ASSERT_EQ(line.Code, 0) << line.Out;
    EXPECT_TRUE(LastDump(line.Out, "TankData")["invincible"].get<bool>());
    EXPECT_FALSE(LastDump(line.Out, "TankData")["defeated"].get<bool>());

    // Switched off again before the tank stood: it never is.
    Outcome off = RunGame("", fight + "{\"cmd\":\"invincible\"}\n{\"cmd\":\"invincible\",\"on\":false}\n" + check);
    ASSERT_EQ(off.Code, 0) << off.Out;
    EXPECT_FALSE(LastDump(off.Out, "TankData")["invincible"].get<bool>());
    EXPECT_TRUE(LastDump(off.Out, "TankData")["defeated"].get<bool>());
}

// Standing still, the tank falls within minutes; invincible it outlasts that, level-ups
// (whose closing sets a short invulnerability of its own) included, until switched off.
TEST(FightEntryTest, AnInvincibleTankOutlastsTheCrowdUntilSwitchedOff) {
    const std::string enter = "{\"cmd\":\"wait\",\"frames\":2}\n{\"cmd\":\"bot\",\"on\":true,\"steer\":false}\n";
    const std::string check = "{\"cmd\":\"wait\",\"seconds\":240}\n{\"cmd\":\"dump\",\"what\":\"TankData\"}\n";
    Outcome still = RunGame("--fight 1 1", enter + check);
    ASSERT_EQ(still.Code, 0) << still.Out;
    EXPECT_TRUE(LastDump(still.Out, "TankData")["defeated"].get<bool>());

    Outcome forever = RunGame("--fight 1 1", enter + "{\"cmd\":\"invincible\"}\n" + check);
    ASSERT_EQ(forever.Code, 0) << forever.Out;
    nlohmann::json tank = LastDump(forever.Out, "TankData");
    EXPECT_FALSE(tank["defeated"].get<bool>());
    EXPECT_TRUE(tank["invincible"].get<bool>());
    EXPECT_GT(tank["lv"].get<int>(), 1);  // level-ups came and went
    EXPECT_EQ(tank["hp"], tank["maxHp"]);

    Outcome off = RunGame("--fight 1 1", enter + "{\"cmd\":\"invincible\"}\n" + check +
                                             "{\"cmd\":\"invincible\",\"on\":false}\n" + check);
    ASSERT_EQ(off.Code, 0) << off.Out;
    EXPECT_FALSE(LastDump(off.Out, "TankData")["invincible"].get<bool>());
    EXPECT_LT(LastDump(off.Out, "TankData")["hp"].get<int>(), 100);
}

// The bot on its own: it drives, takes level-ups without leaving the fight paused, and
// lasts longer than the tank that stands.
TEST(FightEntryTest, TheBotPlaysThroughLevelUps) {
    Outcome o = RunGame("--fight 1 1", "{\"cmd\":\"wait\",\"frames\":2}\n{\"cmd\":\"bot\",\"on\":true}\n"
                                       "{\"cmd\":\"wait\",\"seconds\":45}\n{\"cmd\":\"dump\",\"what\":\"TankData\"}\n"
                                       "{\"cmd\":\"dump\",\"what\":\"FightMgr\"}\n");
    ASSERT_EQ(o.Code, 0) << o.Out;
    nlohmann::json tank = LastDump(o.Out, "TankData");
    nlohmann::json fight = LastDump(o.Out, "FightMgr");
    EXPECT_FALSE(tank["defeated"].get<bool>());
    EXPECT_GE(tank["lv"].get<int>(), 2);
    EXPECT_GE(tank["weapons"].size() + tank["items"].size(), 2u);  // a card was taken
    EXPECT_NE(tank["pos"], nlohmann::json::array({0.0, 0.0}));
    // Running, not stuck under a popup: most of the 45 s went to the fight clock.
    EXPECT_TRUE(fight["ticking"].get<bool>());
    EXPECT_GT(fight["seconds"].get<double>(), 35);
}

// Power-ups named on the fight line are bought before it starts, at their prices; a row
// the tables lack, a level past the row's top or a malformed map start nothing.
TEST(FightEntryTest, PowerUpsOnTheFightLineAreBoughtFirst) {
    Outcome o = RunGame("", "{\"cmd\":\"fight\",\"tank\":1,\"level\":1,\"powerUps\":{\"1\":3,\"4\":2}}\n"
                            "{\"cmd\":\"wait\",\"frames\":2}\n{\"cmd\":\"dump\",\"what\":\"TankData\"}\n"
                            "{\"cmd\":\"dump\",\"what\":\"PowerUpMgr\"}\n");
    ASSERT_EQ(o.Code, 0) << o.Out;
    nlohmann::json powerUps = LastDump(o.Out, "PowerUpMgr");
    EXPECT_EQ(powerUps["levels"], nlohmann::json({{"1", 3}, {"4", 2}}));
    EXPECT_GT(powerUps["cost"].get<int>(), 0);
    nlohmann::json tank = LastDump(o.Out, "TankData");
    // Tank 1's 100 hit points and 3 levels of +10.
    EXPECT_EQ(tank["maxHp"], 130);
    EXPECT_EQ(tank["attrs"]["AtkAdd"], 10.0);

    const struct {
        const char* powerUps;
        const char* message;
    } refused[] = {
        {"{\"99\":1}", "there is no power-up 99"},
        {"{\"2\":4}", "power-up 2 goes from 0 to 3"},
        {"{\"x\":1}", "maps power-up ids to levels"},
        {"{\"1\":1.5}", "maps power-up ids to levels"},
        {"[1]", "maps power-up ids to levels"},
    };
    for (const auto& c : refused) {
        Outcome bad = RunGame("", std::string("{\"cmd\":\"fight\",\"tank\":1,\"level\":1,\"powerUps\":") + c.powerUps +
                                      "}\n{\"cmd\":\"wait\",\"frames\":2}\n{\"cmd\":\"dump\",\"what\":\"FightMgr\"}\n");
        EXPECT_EQ(bad.Code, 2) << c.powerUps;
        EXPECT_NE(bad.Out.find(c.message), std::string::npos) << bad.Out;
        EXPECT_EQ(bad.Out.find("\"dump\":\"FightMgr\""), std::string::npos) << c.powerUps;
    }
}

// "wait_fight_end" stops at the fight's end, and the bot's fight log then tells how it
// went and what brought the tank down; a fight still on runs the whole bound.
TEST(FightEntryTest, TheFightLogTellsHowAFightEnded) {
    Outcome o = RunGame("--fight 1 1", "{\"cmd\":\"bot\",\"on\":true,\"steer\":false}\n"
                                       "{\"cmd\":\"wait_fight_end\",\"seconds\":900}\n{\"cmd\":\"dump\",\"what\":\"time\"}\n"
                                       "{\"cmd\":\"dump\",\"what\":\"fightLog\"}\n{\"cmd\":\"dump\",\"what\":\"FightMgr\"}\n");
    ASSERT_EQ(o.Code, 0) << o.Out;
    nlohmann::json log = LastDump(o.Out, "fightLog"), fight = LastDump(o.Out, "FightMgr");
    ASSERT_TRUE(log["exists"].get<bool>()) << o.Out;
    EXPECT_EQ(log["result"], "fail");
    EXPECT_EQ(fight["result"], "fail");
    EXPECT_EQ(log["seconds"], fight["seconds"]);
    EXPECT_EQ(log["kills"], fight["kills"]);
    // Stopped at the fall, not at the bound.
    EXPECT_LT(LastDump(o.Out, "time")["frame"].get<int>(), 900 * 60);
    ASSERT_TRUE(log["killer"].is_object()) << log;
    EXPECT_GE(log["killer"]["id"].get<int>(), 1001);
    EXPECT_FALSE(log["killer"]["name"].get<std::string>().empty());
    EXPECT_EQ(log["weapons"][0]["id"], 1002);  // tank 1's cannon
    EXPECT_TRUE(log["firstLvUpSeconds"].is_number()) << log;

    Outcome on = RunGame("--fight 1 1", "{\"cmd\":\"bot\",\"on\":true}\n{\"cmd\":\"wait_fight_end\",\"seconds\":2}\n"
                                        "{\"cmd\":\"dump\",\"what\":\"time\"}\n{\"cmd\":\"dump\",\"what\":\"fightLog\"}\n");
    ASSERT_EQ(on.Code, 0) << on.Out;
    EXPECT_EQ(LastDump(on.Out, "time")["frame"], 2 + 120);
    EXPECT_EQ(LastDump(on.Out, "fightLog")["result"], "none");
    EXPECT_TRUE(LastDump(on.Out, "fightLog")["killer"].is_null());
    Outcome bad = RunGame("", "{\"cmd\":\"wait_fight_end\"}\n");
    EXPECT_EQ(bad.Code, 2);
    EXPECT_NE(bad.Out.find("wait_fight_end needs"), std::string::npos) << bad.Out;
}

}  // namespace
