#include "tests/support/RunBinary.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

extern char** environ;

namespace testing_support {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string tempPath(const std::string& stem) {
    std::random_device rd;
    return (std::filesystem::temp_directory_path() /
            (stem + "-" + std::to_string(rd()) + std::to_string(rd())))
        .string();
}

namespace {

RunResult spawn(const char* program, std::vector<std::string> all) {
    const std::string outPath = tempPath("ragduel-out"), errPath = tempPath("ragduel-err");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    RunResult r;
    if (posix_spawnp(&pid, program, &fa, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&fa);
    r.out = readFile(outPath);
    r.err = readFile(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return r;
}

}  // namespace

RunResult runGame(const std::vector<std::string>& args) {
    std::vector<std::string> all = {RAGDUEL_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    return spawn(RAGDUEL_BINARY, std::move(all));
}

bool haveVirtualDisplay() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

RunResult runGameInWindow(const std::vector<std::string>& args) {
    // The X session's D-Bus library keeps a buffer to the end of the process; that is the
    // system's, not ours, so a leak check of a sanitized build does not count it.
    const std::string suppressions = tempPath("lsan") + ".supp";
    std::ofstream(suppressions) << "leak:libdbus-1.so\n";
    std::vector<std::string> all = {"xvfb-run", "-a", "env",
                                    "LSAN_OPTIONS=suppressions=" + suppressions, RAGDUEL_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    RunResult r = spawn("xvfb-run", std::move(all));
    std::filesystem::remove(suppressions);
    return r;
}

}  // namespace testing_support
