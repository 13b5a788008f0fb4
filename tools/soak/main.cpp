// ragduel-soak: plays many seeded rounds of the duel, computer against computer, over every
// weapon pair, every arena, both bar settings and survival, in parallel worker processes, and
// reports what went wrong: crashes (a worker killed by a signal), hangs (a round past its frame
// budget, or a worker silent for too long), and non-finite poses of any body or object.
//
//   ragduel-soak [--rounds N] [--jobs J] [--seed S] [--max-frames F] [--survival-frames F]
//
// Round i is fully determined by --seed and i, so a reported round replays alone with
// --first i --rounds 1.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/match/arena/GameBegin.h"
#include "game/match/settings/GameManager.h"
#include "tests/support/TestRuntime.h"

namespace {

struct Config {
    long rounds = 1000;
    long first = 0;
    int jobs = 4;
    uint64_t seed = 1;
    int maxFrames = 60 * 180;      // a duel round longer than three minutes is a hang
    int survivalFrames = 60 * 40;  // survival has no end of its own under the computer
    int silentSeconds = 120;       // a worker that reports nothing this long is stuck
};

constexpr int kWeapons = 30;
constexpr int kRandomArena = 21;

// What round i plays: weapon pairs walk all 30x30, bars alternate, and one round in eight is
// survival (one or two players). A watched demo draws its arena itself (seeded), so arenas are
// covered by the draw and counted in the report.
struct Round {
    int weaponB, weaponR, map;
    bool bars, survival, twoPlayerSurvival;
};

Round roundFor(long i) {
    Round r{};
    r.weaponB = 1 + static_cast<int>(i % kWeapons);
    r.weaponR = 1 + static_cast<int>((i / kWeapons + i) % kWeapons);
    int arena = static_cast<int>(i % 31);
    r.map = arena >= kRandomArena ? arena + 1 : arena;
    r.bars = (i / 2) % 2 == 1;
    r.survival = i % 8 == 7;
    r.twoPlayerSurvival = r.survival && (i / 8) % 2 == 1;
    return r;
}

bool finite(engine::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A position or angle that is not a number anywhere in the scene.
bool posesFinite(engine::Runtime& rt) {
    bool ok = true;
    rt.forEachObject([&](engine::GameObject& g) {
        const auto& t = g.transform();
        ok = ok && finite(t.position()) && std::isfinite(t.rotation());
    });
    for (auto* rb : rt.findObjectsOfType<engine::Rigidbody2D>()) {
        const engine::Vec2 p = rb->position();
        ok = ok && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(rb->rotation());
    }
    return ok;
}

// Plays one round; returns "ok FRAMES ARENA", "hang FRAMES ARENA" or "nonfinite FRAME ARENA".
std::string play(const Config& c, long i) {
    testing_support::TestOptions o;
    o.presentation = true;  // headless: sprites load, nothing is drawn
    o.seed = c.seed * 1000003u + static_cast<uint64_t>(i);
    testing_support::TestRuntime t(o);
    engine::Runtime& rt = t.rt();
    rt.platform().setFlag("demo");
    auto* gm = rt.createObject("GameManager")->addComponent<game::GameManager>();
    const Round r = roundFor(i);
    gm->weaponB = r.weaponB;
    gm->weaponR = r.weaponR;
    gm->map = r.map;
    gm->HealthBar = r.bars;
    gm->Survival = r.survival;
    gm->TwoPlayerSurvival = r.twoPlayerSurvival;
    gm->OnePlayer = !r.twoPlayerSurvival;
    t.load("duel");
    const auto* begin = rt.findObjectOfType<game::GameBegin>(true);
    std::string arena = " ";
    arena += std::to_string(begin ? begin->RandomMap : -1);
    const int wins = gm->GaucheVictory + gm->DroiteVictory;
    const int budget = r.survival ? c.survivalFrames : c.maxFrames;
    for (int f = 1; f <= budget; ++f) {
        t.frame();
        if (f % 30 == 0 && !posesFinite(rt)) return "nonfinite " + std::to_string(f) + arena;
        if (!r.survival && gm->GaucheVictory + gm->DroiteVictory != wins)
            return "ok " + std::to_string(f) + arena;
    }
    if (!posesFinite(rt)) return "nonfinite " + std::to_string(budget) + arena;
    return (r.survival ? "ok " : "hang ") + std::to_string(budget) + arena;
}

// A worker plays rounds first+k, first+k+jobs, ... and writes "start I" before and
// "I RESULT" after each, so the parent knows which round a crash hit.
[[noreturn]] void work(const Config& c, int k, int fd, long from) {
    for (long i = from; i < c.first + c.rounds; i += c.jobs) {
        dprintf(fd, "start %ld\n", i);
        const std::string result = play(c, i);
        dprintf(fd, "%ld %s\n", i, result.c_str());
    }
    (void)k;
    _exit(0);
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    int k = 0;
    long current = -1;  // round in progress
    std::string buffer;
    std::chrono::steady_clock::time_point heard;
};

bool parseArgs(int argc, char** argv, Config& c) {
    for (int a = 1; a < argc; ++a) {
        std::string opt = argv[a];
        if (a + 1 >= argc) return false;
        char* end = nullptr;
        const char* v = argv[++a];
        const long long n = std::strtoll(v, &end, 10);
        if (*v == '\0' || *end != '\0' || n < 0 || n > 100'000'000) return false;
        if (opt == "--rounds") {
            c.rounds = static_cast<long>(n);
        } else if (opt == "--first") {
            c.first = static_cast<long>(n);
        } else if (opt == "--jobs" && n >= 1 && n <= 64) {
            c.jobs = static_cast<int>(n);
        } else if (opt == "--seed") {
            c.seed = static_cast<uint64_t>(n);
        } else if (opt == "--max-frames" && n >= 1) {
            c.maxFrames = static_cast<int>(n);
        } else if (opt == "--survival-frames" && n >= 1) {
            c.survivalFrames = static_cast<int>(n);
        } else {
            return false;
        }
    }
    return true;
}

Worker spawn(const Config& c, int k, long from) {
    int p[2];
    if (pipe(p) != 0) {
        std::perror("ragduel-soak: pipe");
        std::exit(1);
    }
    pid_t pid = fork();
    if (pid == 0) {
        close(p[0]);
        work(c, k, p[1], from);
    }
    close(p[1]);
    Worker w;
    w.pid = pid;
    w.fd = p[0];
    w.k = k;
    w.heard = std::chrono::steady_clock::now();
    return w;
}

}  // namespace

int main(int argc, char** argv) {
    Config c;
    if (!parseArgs(argc, argv, c)) {
        std::fprintf(stderr,
                     "usage: ragduel-soak [--rounds N] [--first I] [--jobs J] [--seed S] "
                     "[--max-frames F] [--survival-frames F]\n");
        return 2;
    }
    engine::Log::setOutputEnabled(false);
    std::vector<Worker> workers;
    for (int k = 0; k < c.jobs && c.first + k < c.first + c.rounds; ++k)
        workers.push_back(spawn(c, k, c.first + k));

    long played = 0, duelRounds = 0, survivalRounds = 0, frames = 0;
    std::vector<std::string> problems;
    std::map<std::string, long> counts;
    std::set<int> arenas, weapons;
    const auto start = std::chrono::steady_clock::now();
    while (!workers.empty()) {
        std::vector<pollfd> fds;
        for (auto& w : workers) fds.push_back({w.fd, POLLIN, 0});
        poll(fds.data(), fds.size(), 1000);
        for (size_t n = 0; n < workers.size();) {
            Worker& w = workers[n];
            bool closed = false;
            if (fds[n].revents & (POLLIN | POLLHUP)) {
                char buf[4096];
                const ssize_t got = read(w.fd, buf, sizeof buf);
                if (got <= 0) {
                    closed = true;
                } else {
                    w.buffer.append(buf, static_cast<size_t>(got));
                    w.heard = std::chrono::steady_clock::now();
                }
            }
            for (size_t nl; (nl = w.buffer.find('\n')) != std::string::npos;) {
                const std::string line = w.buffer.substr(0, nl);
                w.buffer.erase(0, nl + 1);
                long i = 0;
                char what[32] = {0};
                int value = 0, arena = -1;
                if (std::sscanf(line.c_str(), "start %ld", &i) == 1) {
                    w.current = i;
                } else if (std::sscanf(line.c_str(), "%ld %31s %d %d", &i, what, &value, &arena) >=
                           3) {
                    if (!roundFor(i).survival) arenas.insert(arena);
                    weapons.insert(roundFor(i).weaponB);
                    weapons.insert(roundFor(i).weaponR);
                    w.current = -1;
                    ++played;
                    ++counts[what];
                    frames += value;
                    (roundFor(i).survival ? survivalRounds : duelRounds) += 1;
                    if (std::strcmp(what, "ok") != 0)
                        problems.push_back("round " + std::to_string(i) + ": " + line);
                }
            }
            const bool silent =
                std::chrono::steady_clock::now() - w.heard > std::chrono::seconds(c.silentSeconds);
            if (silent && !closed) {
                kill(w.pid, SIGKILL);
                problems.push_back("round " + std::to_string(w.current) + ": stuck (no frame for " +
                                   std::to_string(c.silentSeconds) + " s)");
                ++counts["stuck"];
                closed = true;
            }
            if (!closed) {
                ++n;
                continue;
            }
            int status = 0;
            waitpid(w.pid, &status, 0);
            close(w.fd);
            const long crashed = w.current;
            const int k = w.k;
            workers.erase(workers.begin() + static_cast<long>(n));
            fds.erase(fds.begin() + static_cast<long>(n));
            if (WIFSIGNALED(status) && !silent) {
                problems.push_back("round " + std::to_string(crashed) + ": crash (signal " +
                                   std::to_string(WTERMSIG(status)) + ")");
                ++counts["crash"];
            } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
                problems.push_back("round " + std::to_string(crashed) + ": worker exit " +
                                   std::to_string(WEXITSTATUS(status)));
                ++counts["crash"];
            }
            // Carry on after the round that went wrong.
            if (crashed >= 0 && crashed + c.jobs < c.first + c.rounds)
                workers.push_back(spawn(c, k, crashed + c.jobs));
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("rounds played: %ld (duel %ld, survival %ld), frames %ld, %.1f s on %d jobs\n",
                played, duelRounds, survivalRounds, frames, seconds, c.jobs);
    std::printf("crashes: %ld, hangs: %ld, stuck: %ld, non-finite poses: %ld\n", counts["crash"],
                counts["hang"], counts["stuck"], counts["nonfinite"]);
    std::printf(
        "arenas drawn: %zu, weapons played: %zu, bars on and off, survival one and two "
        "players\n",
        arenas.size(), weapons.size());
    for (const auto& p : problems) std::printf("  %s\n", p.c_str());
    return problems.empty() ? 0 : 1;
}
