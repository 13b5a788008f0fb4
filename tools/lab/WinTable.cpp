/*
 * Tallies round results into a square table of contenders and prints it as CSV. The caller's side
 * function turns each round into two labels, whose positions pick the cells, so its names must
 * match the labels exactly.
 */
#include "tools/lab/WinTable.h"

#include <cstdio>
#include <sstream>

namespace lab {

WinTable WinTable::build(const std::vector<RoundResult>& results,
                         const std::vector<std::string>& labels,
                         const std::function<std::string(const RoundSetup&, bool blue)>& side) {
    WinTable t;
    t.labels = labels;
    t.cells.assign(labels.size(), std::vector<Cell>(labels.size()));
    auto at = [&](const std::string& l) -> int {
        for (size_t i = 0; i < labels.size(); ++i) {
            if (labels[i] == l) return static_cast<int>(i);
        }
        return -1;
    };
    for (const RoundResult& r : results) {
        const int b = at(side(r.setup, true)), red = at(side(r.setup, false));
        // A round with a contender outside the labels is left out of the table.
        if (b < 0 || red < 0) continue;
        Cell& br = t.cells[static_cast<size_t>(b)][static_cast<size_t>(red)];
        br.rounds += 1;
        if (r.winner == "blue") br.rowWins += 1;
        if (r.winner == "red") br.columnWins += 1;
        // A mirror round has one cell, already counted above; going on would count it twice.
        // Otherwise, a Blue sword beating a Red hammer is a row win in [sword][hammer] and a
        // column win in [hammer][sword].
        if (b == red) continue;
        Cell& rb = t.cells[static_cast<size_t>(red)][static_cast<size_t>(b)];
        rb.rounds += 1;
        if (r.winner == "red") rb.rowWins += 1;
        if (r.winner == "blue") rb.columnWins += 1;
    }
    return t;
}

std::string WinTable::csv(const std::string& rowName, const std::string& columnName) const {
    std::ostringstream os;
    os << rowName << ',' << columnName << ",rounds,row_wins,column_wins,draws,row_win_rate\n";
    for (size_t i = 0; i < labels.size(); ++i) {
        for (size_t j = 0; j < labels.size(); ++j) {
            const Cell& c = cells[i][j];
            // Skipping pairs that never met also keeps their rate of -1 out of the file.
            if (!c.rounds) continue;
            char rate[32];
            std::snprintf(rate, sizeof rate, "%.4f", c.rate());
            os << labels[i] << ',' << labels[j] << ',' << c.rounds << ',' << c.rowWins << ','
               << c.columnWins << ',' << c.draws() << ',' << rate << '\n';
        }
    }
    return os.str();
}

}  // namespace lab
