#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/lab/LabRound.h"

namespace lab {

// Who beats whom: for every ordered pair of contenders (weapons, or computer levels), the rounds
// they met in on either side and how many each won. A round between A (Blue) and B (Red) counts
// for the pair (A, B) and the pair (B, A), so the side a contender fought on cancels out; on the
// diagonal (mirror rounds) the row's wins are the Blue side's.
struct WinTable {
    std::vector<std::string> labels;  // row and column contenders, in order
    struct Cell {
        int rounds = 0;
        int rowWins = 0;
        int columnWins = 0;
        int draws() const { return rounds - rowWins - columnWins; }
        // Rounds won over rounds played; a timed-out round counts as played and not won.
        double rate() const { return rounds ? static_cast<double>(rowWins) / rounds : -1; }
    };
    std::vector<std::vector<Cell>> cells;  // [row][column]

    // `side(setup, blue)` names the contender on that side of a round; `labels` fixes the order.
    static WinTable build(const std::vector<RoundResult>& results,
                          const std::vector<std::string>& labels,
                          const std::function<std::string(const RoundSetup&, bool blue)>& side);
    // One CSV row per pair that met: row, column, rounds, row_wins, column_wins, draws,
    // row_win_rate.
    std::string csv(const std::string& rowName, const std::string& columnName) const;
};

}  // namespace lab
