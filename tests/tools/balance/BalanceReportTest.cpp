// The balance report's arithmetic and formats: quartiles, what a run's output says, the
// grouping into win rates, the survival curves, and the run lists a request makes.
#include <gtest/gtest.h>

#include <sstream>

#include "balance/lib/BalancePlan.h"
#include "balance/lib/BalanceReport.h"

namespace {

using namespace balance;

// Builds a finished run without starting the game. Level reached and kills are fixed at 5 and 100,
// which is why those numbers appear in the expected Markdown row.
RunResult Fight(int level, int tank, int seed, const std::string& result, double seconds, const char* killer = nullptr) {
    PlannedRun plan{level, tank, seed, NoPowerUps(), false};
    nlohmann::json log = {{"exists", true}, {"result", result}, {"seconds", seconds}, {"lv", 5}, {"kills", 100}};
    // Both arms must be json for the conditional to compile; without a killer the field is present
    // but null.
    log["killer"] = killer ? nlohmann::json{{"id", 1001}, {"subId", 1}, {"name", killer}} : nlohmann::json(nullptr);
    return {plan, log, 0, ""};
}

// A quartile at fraction q sits at position q * (n - 1) of the sorted values. For 4, 1, 3, 2 the
// first quartile is at 0.75, between 1 and 2, giving 1.75. No values give zeros; a single value
// fills all five fields.
TEST(BalanceReportTest, QuartilesInterpolateBetweenOrderStatistics) {
    const struct {
        std::vector<double> values;
        Quartiles expected;
    } cases[] = {
        {{}, {0, 0, 0, 0, 0}},
        {{7}, {7, 7, 7, 7, 7}},
        {{4, 1, 3, 2}, {1, 1.75, 2.5, 3.25, 4}},
        {{10, 20, 30, 40, 50}, {10, 20, 30, 40, 50}},
    };
    for (const auto& c : cases) {
        const Quartiles q = ComputeQuartiles(c.values);
        EXPECT_DOUBLE_EQ(q.Min, c.expected.Min);
        EXPECT_DOUBLE_EQ(q.Q1, c.expected.Q1);
        EXPECT_DOUBLE_EQ(q.Median, c.expected.Median);
        EXPECT_DOUBLE_EQ(q.Q3, c.expected.Q3);
        EXPECT_DOUBLE_EQ(q.Max, c.expected.Max);
    }
}

TEST(BalanceReportTest, ARunIsReadFromItsDumpLines) {
    const PlannedRun plan{2, 3, 1, FairPowerUps(), false};
    // Each dump line goes to its own place by its tag: fightLog becomes Log, the PowerUpMgr cost
    // becomes PowerUpCost. Plain text and broken JSON in between are skipped, not treated as
    // errors.
    const RunResult run = ReadRun(plan, "log noise\n{\"dump\":\"fightLog\",\"exists\":true,\"result\":\"win\",\"seconds\":900}\n"
                                        "{\"dump\":\"PowerUpMgr\",\"cost\":4321}\nnot json {\n");
    EXPECT_TRUE(run.Ok());
    EXPECT_TRUE(run.Won());
    EXPECT_EQ(run.PowerUpCost, 4321);
    EXPECT_FALSE(run.Log.contains("dump"));
    // A run that crashed before its log, or logged no fight, did not report.
    EXPECT_FALSE(ReadRun(plan, "").Ok());
    EXPECT_FALSE(ReadRun(plan, "{\"dump\":\"fightLog\",\"exists\":false}\n").Ok());
}

TEST(BalanceReportTest, GroupsCountWinsAndSurvivalPerLevelTankAndSet) {
    std::vector<RunResult> runs = {Fight(1, 1, 1, "win", 900), Fight(1, 1, 2, "fail", 300, "蝙蝠"),
                                   Fight(1, 1, 3, "fail", 120, "蝙蝠"), Fight(1, 1, 4, "win", 900),
                                   Fight(1, 2, 1, "fail", 60, "僵尸"), Fight(2, 1, 1, "fail", 30, "僵尸")};
    // A run without a log, only an error text. It shares level 1, tank 2 and no power-ups with an
    // earlier run, so it joins that group instead of forming a fourth.
    runs.push_back({{1, 2, 2, NoPowerUps(), false}, nullptr, 0, "the game exited with 134"});
    const BalanceReport report(std::move(runs));
    ASSERT_EQ(report.Groups().size(), 3u);
    const Group& first = report.Groups()[0];
    EXPECT_EQ(first.Level, 1);
    EXPECT_EQ(first.Tank, 1);
    EXPECT_EQ(first.Wins(), 2);
    EXPECT_DOUBLE_EQ(first.WinRate(), 0.5);
    // The survival times are 120, 300, 900 and 900, wins included at their full length, so the
    // median is halfway between 300 and 900.
    EXPECT_DOUBLE_EQ(first.Survival().Median, 600);
    // A run that failed to report counts against the win rate, not in the survival.
    const Group& second = report.Groups()[1];
    EXPECT_EQ(second.Runs.size(), 2u);
    EXPECT_DOUBLE_EQ(second.WinRate(), 0);
    EXPECT_DOUBLE_EQ(second.Survival().Max, 60);

    const std::string md = report.Markdown();
    // The five times are the quartiles as minutes and seconds: the first quartile is 120 + 0.75 *
    // 180 = 255 seconds, shown as 4:15.
    EXPECT_NE(md.find("| 1 | 1 | none | 4 | 50 % | 2:00 · 4:15 · 10:00 · 15:00 · 15:00 | 5 | 100 | 蝙蝠 ×2 |"), std::string::npos) << md;
    EXPECT_NE(md.find("| 1 | never | never | 1 |"), std::string::npos) << md;
    const nlohmann::json json = report.Json();
    EXPECT_EQ(json["runs"].size(), 7u);
    // Runs keep the order they were given in, so the failed one, added last, is at index 6.
    EXPECT_EQ(json["runs"][6]["error"], "the game exited with 134");
    EXPECT_EQ(json["groups"][0]["winRate"], 0.5);
}

TEST(BalanceReportTest, SurvivalCurvesStepDownAtEachFall) {
    const BalanceReport report({Fight(1, 1, 1, "win", 900), Fight(1, 2, 1, "fail", 120), Fight(1, 3, 1, "fail", 300),
                                Fight(1, 4, 1, "win", 900), Fight(3, 1, 1, "fail", 60)});
    // Tanks are pooled per level and power-up set, and time is in minutes. Of four level 1 runs,
    // one falls at 2 (0.75 left) and one at 5 (0.5); wins never lower the curve, which is carried
    // on to 15. The two blank lines matter: gnuplot splits data sets there, making level 3 index
    // 1.
    EXPECT_EQ(report.SurvivalData(), "# level 1 none\n0 1\n2 0.75\n5 0.5\n15 0.5\n\n\n# level 3 none\n0 1\n1 0\n15 0\n");
    const std::string script = report.GnuplotScript("d.dat", "p.png");
    EXPECT_NE(script.find("set output 'p.png'"), std::string::npos);
    EXPECT_NE(script.find("'d.dat' index 1 using 1:2 with steps lw 2 lc 3 dt 1 title 'level 3, none'"), std::string::npos)
        << script;
}

TEST(BalanceReportTest, ARequestPlansEveryRunAndItsScript) {
    PlanRequest request;
    request.Levels = {1, 3};
    request.Tanks = {1, 2};
    request.Seeds = 2;
    request.PowerUps = {NoPowerUps(), FairPowerUps()};
    const std::vector<PlannedRun> runs = Plan(request);
    // Levels, tanks, seeds and sets multiply to 16; the other 4 are the "still" runs, placed at
    // the end.
    ASSERT_EQ(runs.size(), 2u * 2 * 2 * 2 + 2 * 2);
    // The first four runs share level 1 and tank 1, so index 3 is the second seed with the second
    // set.
    EXPECT_EQ(RunName(runs[3]), "l1-t1-s2-fair");
    EXPECT_EQ(RunName(runs.back()), "l3-t1-s2-still");

    std::istringstream fair(ScriptText(runs[3]));
    std::string line;
    std::getline(fair, line);
    // A script holds one command per line, so only its first line is parsed as JSON here.
    const nlohmann::json fight = nlohmann::json::parse(line);
    EXPECT_EQ(fight["cmd"], "fight");
    EXPECT_EQ(fight["powerUps"]["4"], 3);
    // Compared as exact text, so key order and spacing in the script count too.
    EXPECT_NE(ScriptText(runs.back()).find("{\"cmd\":\"bot\",\"on\":true,\"steer\":false}"), std::string::npos);
    EXPECT_NE(ScriptText(runs.back()).find("wait_fight_end"), std::string::npos);
    EXPECT_EQ(ScriptText(runs[0]).find("powerUps"), std::string::npos);
}

TEST(BalanceReportTest, ListsReadNumbersAndRanges) {
    // The result is sorted and free of duplicates, whatever the order of the input.
    EXPECT_EQ(ParseList("1-3,5"), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(ParseList("3,1,3"), (std::vector<int>{1, 3}));
    // An empty result is the only sign of a bad list. One bad part rejects the whole: "1," does
    // not give 1. Zero, reversed ranges and huge ranges are refused as well.
    for (const char* bad : {"", "0", "1-", "3-1", "a", "1,", "1,,2", "2-999999"}) EXPECT_TRUE(ParseList(bad).empty()) << bad;
}

}  // namespace
