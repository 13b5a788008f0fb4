#pragma once
#include <string_view>

namespace engine {

// Limits that working code and real content never reach: rounds of deferred destroys, rounds of
// contact hand-outs, repeats of one timer in a frame. Reaching one means a fault upstream (a
// callback that feeds itself, a timer faster than the frame), so checked builds (debug or
// sanitizer) stop right there and the test that got there fails with the limit's name. Release
// builds log the first time each limit is reached and carry on within it: a player is better
// served by a frame that leaves work for the next one than by a crash.
namespace guard {

// Reports that `limit` (a short fixed name naming the owner, "Runtime: destroy rounds") was
// reached; `detail` says by what.
void limitReached(std::string_view limit, std::string_view detail = {});

// Whether reaching a limit stops the program; the build decides, tests of the release path
// switch it off.
bool stopsAtLimits();
void setStopsAtLimits(bool on);
// Tests: every limit logs again.
void forgetReported();

}  // namespace guard
}  // namespace engine
