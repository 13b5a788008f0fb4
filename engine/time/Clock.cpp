#include "engine/time/Clock.h"

#include <chrono>
#include <thread>

#include "engine/core/Journal.h"

namespace engine {
namespace {
int64_t steadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

void Clock::sleepBlocking(int64_t ms) {
    sleeps_.push_back({journal::frame(), ms});
    if (ms > 0) doSleep(ms);
}

RealClock::RealClock() : origin_(steadyNanos()) {}
double RealClock::now() const {
    return static_cast<double>(steadyNanos() - origin_) * 1e-9;
}
void RealClock::doSleep(int64_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace engine
