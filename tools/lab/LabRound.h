#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Assets;
}

namespace lab {

// One round the lab plays: two computer fighters with the given weapons and levels in one arena.
struct RoundSetup {
    int index = 0;      // position in the plan: results are written in this order
    uint64_t seed = 0;  // the round's own seed, independent of which worker plays it
    int weaponB = 1;    // weapon index of the Blue (left) fighter
    int weaponR = 1;    // and of the Red (right) one
    int levelB = 5;     // computer level 1..9 of each side
    int levelR = 5;
    int arena = 0;  // the match settings' arena value (0..31 but 21)
    bool healthBars = false;
    int stepLimit = 3000;  // fixed steps before the round counts as timed out
};

struct RoundResult {
    RoundSetup setup;
    std::string winner;  // "blue", "red" or "none" (timed out)
    int steps = 0;       // fixed steps until the win (or the limit)
    std::string ended;   // "head" (a decisive hit), "bar" (a health bar ran out) or "time"
};

// Plays rounds in fresh runtimes that share one asset store (templates parse once per worker).
class RoundPlayer {
public:
    RoundPlayer();
    ~RoundPlayer();
    RoundResult play(const RoundSetup& setup);

private:
    std::shared_ptr<engine::Assets> assets_;
};

// One result as a CSV row (no newline), and back; false for a line that is not one.
std::string toCsvRow(const RoundResult& r);
bool fromCsvRow(const std::string& line, RoundResult& out);
const char* csvHeader();

}  // namespace lab
