#pragma once
#include <chrono>
#include <cstdio>

namespace lab {

// Rounds done out of the plan, with the time left estimated from the pace so far: a bar redrawn
// in place on a terminal, a plain line every tenth of the run otherwise (logs, CI).
class Progress {
public:
    Progress(int total, FILE* to);
    void update(int done);
    void finish();

private:
    int total_;
    FILE* to_;
    bool terminal_;
    int lastTenth_ = -1;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace lab
