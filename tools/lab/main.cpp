// ragduel-lab: tournaments of computer fighters, headless, on every core; writes a table of every
// round, a summary of who beats whom and a heat map of the win rates.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/EngineComponents.h"
#include "engine/core/Log.h"
#include "game/GameComponents.h"
#include "tools/lab/HeatMap.h"
#include "tools/lab/LabPlan.h"
#include "tools/lab/LabWeapons.h"
#include "tools/lab/LabWorkers.h"
#include "tools/lab/WinTable.h"

namespace {

// Drops empty items, so "sword,,gun" gives two names and a text of commas alone gives an empty
// list.
std::vector<std::string> splitList(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, ',')) {
        if (!item.empty()) out.push_back(item);
    }
    return out;
}

// The stream is tested after close because buffered text may reach the disk only then, and a full
// disk would show up no earlier.
bool writeText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream os(p, std::ios::binary);
    os << text;
    os.close();
    if (!os) std::fprintf(stderr, "ragduel-lab: could not write %s\n", p.c_str());
    return static_cast<bool>(os);
}

}  // namespace

// Runs in stages that build on each other: parse and check the options, make the output folder,
// plan, play, then write the files. Bad options or an unusable folder end with 2 before any round
// is played; a failed run or a file that could not be written ends with 1.
int main(int argc, char** argv) {
    lab::LabOptions o;
    std::string weapons = "all", arenas = "random", levelsBlue = "5", levelsRed = "5";
    // 0 stands for "not given"; the range check below keeps a user from passing it.
    int level = 0;
    double timeLimit = 60;
    CLI::App app{"ragduel-lab: seeded computer-against-computer duels, headless, on every core"};
    app.add_option("--weapons", weapons,
                   "weapons by catalogue name, comma-separated, or all (default)");
    app.add_option("--arenas", arenas,
                   "arena values (0..31 but 21), comma-separated and played in turn, all, or "
                   "random (default: one drawn per round)");
    app.add_option("--level", level, "computer level of both sides, 1..9")->check(CLI::Range(1, 9));
    app.add_option("--levels-blue", levelsBlue, "computer levels of the Blue side (default 5)");
    app.add_option("--levels-red", levelsRed, "computer levels of the Red side (default 5)");
    app.add_flag("--levels", o.levelsReport,
                 "every level 1..9 against every level, weapons drawn from --weapons per round");
    app.add_flag("--health-bars", o.healthBars, "fight with health bars on");
    app.add_option("--rounds", o.rounds, "rounds per pairing and side (default 4)")
        ->check(CLI::Range(1, 100000));
    app.add_option("--time-limit", timeLimit,
                   "seconds of fight before a round is a draw (default 60)")
        ->check(CLI::Range(1.0, 3600.0));
    app.add_option("--seed", o.seed, "seed of the whole run (default 1)");
    app.add_option("--jobs", o.jobs, "worker processes (default: one per core)")
        ->check(CLI::Range(1, 1024));
    app.add_option("--out", o.out, "output folder (default lab-out)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives here as a ParseError, with exit code 0; real errors are
        // all folded into 2.
        return app.exit(e) == 0 ? 0 : 2;
    }

    // "all" leaves o.weapons empty, and the labels of the weapon report further down read an empty
    // list as every weapon.
    if (weapons != "all") {
        for (auto& name : splitList(weapons)) {
            auto w = lab::weaponByName(name);
            if (!w) {
                std::string known;
                for (auto& k : lab::allWeapons()) known += " " + k.name;
                std::fprintf(stderr, "ragduel-lab: --weapons: no weapon named \"%s\"; known:%s\n",
                             name.c_str(), known.c_str());
                return 2;
            }
            o.weapons.push_back(w->index);
        }
    }
    // The valid arenas depend on the health bar setting, so this has to come after parsing.
    const auto valid = lab::duelArenas(o.healthBars);
    if (arenas == "all") {
        o.arenas = valid;
    } else if (arenas != "random") {
        for (auto& a : splitList(arenas)) {
            int v = -1;
            try {
                size_t used = 0;
                v = std::stoi(a, &used);
                // stoi stops at the first character it can't use, so "12x" would pass as 12;
                // comparing the length used turns it into -1. Text with no number throws and
                // leaves v at -1 as well.
                if (used != a.size()) v = -1;
            } catch (const std::exception&) {
            }
            if (std::find(valid.begin(), valid.end(), v) == valid.end()) {
                std::fprintf(stderr,
                             "ragduel-lab: --arenas: \"%s\" is not an arena value (0..31 but 21; "
                             "22 only with health bars, 31 only without)\n",
                             a.c_str());
                return 2;
            }
            o.arenas.push_back(v);
        }
    }
    // Fills out with the levels in text, replacing what it held. Returns false at the first bad
    // entry and also for a text with no entries, so a list that passes has at least one level.
    auto levels = [](const std::string& text, const char* opt, std::vector<int>& out) {
        out.clear();
        for (auto& l : splitList(text)) {
            int v = 0;
            try {
                size_t used = 0;
                v = std::stoi(l, &used);
                if (used != l.size()) v = 0;
            } catch (const std::exception&) {
            }
            if (v < 1 || v > 9) {
                std::fprintf(stderr, "ragduel-lab: %s: \"%s\" is not a level 1..9\n", opt,
                             l.c_str());
                return false;
            }
            out.push_back(v);
        }
        return !out.empty();
    };
    // --level takes precedence: when it is given, the two per-side lists are not even read.
    if (level) {
        o.levelsBlue = o.levelsRed = {level};
    } else if (!levels(levelsBlue, "--levels-blue", o.levelsBlue) ||
               !levels(levelsRed, "--levels-red", o.levelsRed)) {
        return 2;
    }
    // The default 60 s gives 3000 steps. Adding 0.5 rounds to the nearest step, so a product just
    // under a whole number doesn't lose one to the cast.
    o.stepLimit = static_cast<int>(timeLimit * 50 + 0.5);  // fixed steps of 0.02 s
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one worker.
    if (o.jobs == 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    std::error_code ec;
    // The error code overload reports failure without throwing. The check that follows looks at
    // the folder itself, so one that already exists is accepted.
    std::filesystem::create_directories(o.out, ec);
    if (!std::filesystem::is_directory(o.out)) {
        std::fprintf(stderr, "ragduel-lab: --out: cannot make the folder %s\n", o.out.c_str());
        return 2;
    }

    // This comes before playAll forks, so each worker inherits the registered components and the
    // muted log.
    engine::registerEngineComponents();
    game::registerGameComponents();
    engine::Log::setOutputEnabled(false);

    const auto plan = lab::planRounds(o);
    std::fprintf(stderr, "ragduel-lab: %zu rounds on %d worker(s), results in %s\n", plan.size(),
                 o.jobs, o.out.c_str());
    lab::Progress progress(static_cast<int>(plan.size()), stderr);
    std::vector<lab::RoundResult> results;
    try {
        results = lab::playAll(plan, o.jobs, progress);
    } catch (const std::exception& e) {
        // The leading newline moves off a progress bar that may still be sitting on the current
        // line.
        std::fprintf(stderr, "\nragduel-lab: %s\n", e.what());
        return 1;
    }
    progress.finish();

    const std::filesystem::path out(o.out);
    std::string rows = std::string(lab::csvHeader()) + "\n";
    // The rows follow the plan's order whatever the number of workers, because playAll sorts by
    // index.
    for (auto& r : results) rows += lab::toCsvRow(r) + "\n";
    bool ok = writeText(out / "rounds.csv", rows);

    lab::WinTable table;
    // The report decides what counts as a contender. With levels, a level 3 sword against a level
    // 7 gun counts only as Lv3 against Lv7; with weapons, the same round counts only as sword
    // against gun.
    if (o.levelsReport) {
        std::vector<std::string> labels;
        for (int l = 1; l <= 9; ++l) labels.push_back("Lv" + std::to_string(l));
        // The text built here must equal the labels above, or build would skip the rounds.
        table = lab::WinTable::build(results, labels, [](const lab::RoundSetup& s, bool blue) {
            return "Lv" + std::to_string(blue ? s.levelB : s.levelR);
        });
        // The call stands before "&& ok" so that this file is still written when an earlier one
        // failed; the other way round, the short circuit would skip it.
        ok = writeText(out / "levels.csv", table.csv("level", "opponent_level")) && ok;
        ok = lab::drawHeatMap(table, "Computer levels", "level", "level",
                              (out / "levels.png").string()) &&
             ok;
    } else {
        std::vector<std::string> labels;
        if (o.weapons.empty()) {
            for (auto& w : lab::allWeapons()) labels.push_back(w.name);
        } else {
            // Rows and columns follow the order in which the weapons were typed.
            for (int w : o.weapons) labels.push_back(lab::weaponName(w));
        }
        table = lab::WinTable::build(results, labels, [](const lab::RoundSetup& s, bool blue) {
            return lab::weaponName(blue ? s.weaponB : s.weaponR);
        });
        ok = writeText(out / "summary.csv", table.csv("weapon", "opponent_weapon")) && ok;
        ok = lab::drawHeatMap(table, "Weapon against weapon", "weapon", "weapon",
                              (out / "heatmap.png").string()) &&
             ok;
    }
    int decided = 0;
    // The comparison adds 1 for a win by either side and 0 for a round that timed out.
    for (auto& r : results) decided += r.winner != "none";
    std::fprintf(stderr, "%d of %zu rounds decided, the rest timed out\n", decided, results.size());
    return ok ? 0 : 1;
}
