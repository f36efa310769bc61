// tankgame-balance: plays the bot through every level and tank of the request, several
// seeds each, with and without bought power-ups, side by side on the cores, and writes the
// balance report. scripts/balance builds it and draws the plot; see the README.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "balance/lib/BalancePlan.h"
#include "balance/lib/BalanceReport.h"
#include "balance/lib/RunPool.h"

namespace fs = std::filesystem;
using namespace balance;

namespace {

constexpr const char* Usage =
    "usage: tankgame-balance --game BINARY --out DIR [--levels 1-3] [--tanks 1-7] [--seeds 5]\n"
    "                        [--jobs N] [--power none,fair] [--no-still]\n";

struct Args {
    std::string Game, Out;
    PlanRequest Request;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    int Jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
};

// Refuses the whole list at the first unknown name, and an empty list too.
bool ReadPowerSets(const std::string& text, std::vector<PowerUpSet>& out) {
    std::stringstream parts(text);
    std::string name;
    while (std::getline(parts, name, ',')) {
        if (name == "none") out.push_back(NoPowerUps());
        else if (name == "fair") out.push_back(FairPowerUps());
        else return false;
    }
    return !out.empty();
}

// Returns false for anything unusable, and main then prints the usage. A flag given twice keeps
// its last value.
bool Parse(int argc, char** argv, Args& args) {
    std::string power = "none,fair";
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--no-still") {
            args.Request.StillRuns = false;
            // The only flag without a value, so it is handled before the check that another
            // argument follows.
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (flag == "--game") args.Game = value;
        else if (flag == "--out") args.Out = value;
        else if (flag == "--levels") args.Request.Levels = ParseList(value);
        else if (flag == "--tanks") args.Request.Tanks = ParseList(value);
        else if (flag == "--power") power = value;
        else if (flag == "--seeds" || flag == "--jobs") {
            // Reusing the list parser gives the check for a positive number: "0" yields no values
            // and "5-6" yields two, and both are refused.
            const std::vector<int> n = ParseList(value);
            if (n.size() != 1) return false;
            (flag == "--seeds" ? args.Request.Seeds : args.Jobs) = n[0];
        } else return false;
    }
    // Malformed level and tank lists arrive here as empty vectors. The power sets are read once,
    // after the loop, so a repeated --power replaces the earlier one instead of adding to it.
    return !args.Game.empty() && !args.Out.empty() && !args.Request.Levels.empty() && !args.Request.Tanks.empty() &&
           ReadPowerSets(power, args.Request.PowerUps);
}

// A file that can't be opened gives an empty text, which ReadRun then reports as a run without a
// fight log.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Flushing first brings out write errors that would otherwise surface only in the destructor,
    // where nobody sees them.
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!Parse(argc, argv, args)) {
        std::cerr << Usage;
        return 2;
    }
    const fs::path out = args.Out, runsDir = out / "runs";
    std::error_code ec;
    // Clears the files of an earlier call, so that old output can't be read as the result of a run
    // that never started this time.
    fs::remove_all(runsDir, ec);
    fs::create_directories(runsDir, ec);
    if (ec) {
        std::cerr << "tankgame-balance: cannot make " << runsDir << ": " << ec.message() << "\n";
        return 1;
    }
    const std::vector<PlannedRun> plan = Plan(args.Request);
    std::vector<Job> jobs;
    for (const PlannedRun& run : plan) {
        const fs::path base = runsDir / RunName(run);
        if (!WriteFile(base.string() + ".script", ScriptText(run))) {
            std::cerr << "tankgame-balance: cannot write " << base << ".script\n";
            return 1;
        }
        // Each run gets a save file of its own, so fights running side by side don't share one.
        // Jobs are added in plan order, and the loop that reads the results relies on jobs[i]
        // belonging to plan[i].
        jobs.push_back({{args.Game, "--headless", "--seed", std::to_string(run.Seed), "--save", base.string() + ".save",
                         "--script", base.string() + ".script"},
                        base.string() + ".out", base.string() + ".err"});
    }
    std::cerr << "tankgame-balance: " << jobs.size() << " fights, " << args.Jobs << " at a time\n";
    const auto started = std::chrono::steady_clock::now();
    RunAll(jobs, args.Jobs, [&jobs](const Job& job, int done) {
        if (job.ExitCode != 0) std::cerr << "  " << job.OutFile << ": exit " << job.ExitCode << "\n";
        // With 225 jobs this prints at 10, 20 and so on up to 220, and then at 225.
        if (done % 10 == 0 || done == static_cast<int>(jobs.size()))
            std::cerr << "  " << done << " / " << jobs.size() << " done\n";
    });
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::vector<RunResult> results;
    for (size_t i = 0; i < plan.size(); ++i) {
        RunResult r = ReadRun(plan[i], ReadFile(jobs[i].OutFile));
        // A bad exit code outranks the log: even a run with a complete fight log counts as failed,
        // and a "no fight log" error gives way to the exit code.
        if (jobs[i].ExitCode != 0) r.Error = "the game exited with " + std::to_string(jobs[i].ExitCode);
        results.push_back(std::move(r));
    }
    const BalanceReport report(std::move(results));
    nlohmann::json json = report.Json();
    // The report knows only the runs, so the time taken and the number of parallel jobs are added
    // to the JSON here.
    json["wallSeconds"] = wall;
    json["parallel"] = args.Jobs;
    const std::string markdown = report.Markdown();
    // The plot script holds the paths as built from --out, so with a relative directory gnuplot
    // has to be started from the same working directory as this program.
    if (!WriteFile(out / "report.json", json.dump(1) + "\n") || !WriteFile(out / "report.md", markdown) ||
        !WriteFile(out / "survival.dat", report.SurvivalData()) ||
        !WriteFile(out / "survival.gp", report.GnuplotScript((out / "survival.dat").string(), (out / "survival.png").string()))) {
        std::cerr << "tankgame-balance: cannot write the report into " << out << "\n";
        return 1;
    }
    // Only the table goes to standard output; progress and errors go to standard error, so the
    // table can be redirected by itself.
    std::cout << markdown;
    std::cerr << "tankgame-balance: " << plan.size() << " fights in " << wall << " s; report in " << out << "\n";
    // A lost fight is a normal result. The exit code is 1 only when a run failed to report or a
    // file could not be written, and 2 for wrong arguments.
    int failed = 0;
    for (const RunResult& r : report.Runs()) failed += r.Ok() ? 0 : 1;
    return failed ? 1 : 0;
}
