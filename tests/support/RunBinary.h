#pragma once
#include <string>
#include <vector>

namespace testing_support {

struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

// Runs the game's binary with these arguments (no shell), waits, and returns its exit code and
// output. Standard input is /dev/null.
RunResult runGame(const std::vector<std::string>& args);
// The same in a window on a virtual X display (xvfb-run), for tests of windowed runs.
bool haveVirtualDisplay();
RunResult runGameInWindow(const std::vector<std::string>& args);
std::string readFile(const std::string& path);
std::string tempPath(const std::string& stem);

}  // namespace testing_support
