#include "engine/core/Guard.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace engine::guard {
namespace {
#if defined(RAGDUEL_CHECKED) || !defined(NDEBUG)
constexpr bool kStopByDefault = true;
#else
constexpr bool kStopByDefault = false;
#endif

struct State {
    std::mutex mutex;
    bool stop = kStopByDefault;
    std::set<std::string, std::less<>> reported;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void limitReached(std::string_view limit, std::string_view detail) {
    State& s = state();
    std::string line = "limit reached: " + std::string(limit);
    if (!detail.empty()) line += " (" + std::string(detail) + ")";
    bool stop, first;
    {
        std::lock_guard lock(s.mutex);
        stop = s.stop;
        first = s.reported.emplace(limit).second;
    }
    if (stop) {
        std::fprintf(stderr, "[error] %s\n", line.c_str());
        std::fflush(stderr);
        std::abort();
    }
    if (first) Log::error(line);
}

bool stopsAtLimits() {
    std::lock_guard lock(state().mutex);
    return state().stop;
}

void setStopsAtLimits(bool on) {
    std::lock_guard lock(state().mutex);
    state().stop = on;
}

void forgetReported() {
    std::lock_guard lock(state().mutex);
    state().reported.clear();
}

}  // namespace engine::guard
