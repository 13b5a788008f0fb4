#include <gtest/gtest.h>

#include <cstdio>

#include "engine/EngineComponents.h"
#include "engine/core/Log.h"
#include "game/GameComponents.h"
#include "tools/lab/LabPlan.h"
#include "tools/lab/LabWorkers.h"
#include "tools/lab/WinTable.h"

namespace {

std::vector<lab::RoundResult> run(const lab::LabOptions& o, int jobs) {
    engine::registerEngineComponents();
    game::registerGameComponents();
    engine::Log::setOutputEnabled(false);
    FILE* sink = std::tmpfile();
    lab::Progress progress(0, sink);
    auto results = lab::playAll(lab::planRounds(o), jobs, progress);
    std::fclose(sink);
    return results;
}

std::string rows(const std::vector<lab::RoundResult>& results) {
    std::string s;
    for (auto& r : results) s += lab::toCsvRow(r) + "\n";
    return s;
}

// Each round has its own runtime and seed, so the tables are the same whoever plays them.
TEST(Lab, TablesDoNotDependOnTheNumberOfWorkers) {
    lab::LabOptions o;
    o.weapons = {1, 2};
    o.rounds = 2;
    o.stepLimit = 1500;
    o.seed = 7;
    const auto one = run(o, 1), eight = run(o, 8);
    ASSERT_EQ(one.size(), 8u);
    EXPECT_EQ(rows(one), rows(eight));
    for (auto& r : one) {
        SCOPED_TRACE(lab::toCsvRow(r));
        EXPECT_TRUE(r.winner == "blue" || r.winner == "red" || r.winner == "none");
        EXPECT_EQ(r.winner == "none", r.ended == "time");
        EXPECT_LE(r.steps, o.stepLimit);
        lab::RoundResult back;
        ASSERT_TRUE(lab::fromCsvRow(lab::toCsvRow(r), back));
        EXPECT_EQ(lab::toCsvRow(back), lab::toCsvRow(r));
    }
    // Another seed plays other rounds.
    o.seed = 8;
    EXPECT_NE(rows(run(o, 4)), rows(one));
}

// A round between A (Blue) and B (Red) counts for both orders, so the side cancels out; on the
// diagonal the row's wins are the Blue side's.
TEST(Lab, WinTableCountsEachRoundFromBothSides) {
    auto round = [](int b, int r, const char* winner) {
        lab::RoundResult x;
        x.setup.weaponB = b;
        x.setup.weaponR = r;
        x.winner = winner;
        return x;
    };
    std::vector<lab::RoundResult> results = {round(1, 2, "blue"), round(2, 1, "blue"),
                                             round(2, 1, "none"), round(1, 1, "red")};
    auto t = lab::WinTable::build(results, {"a", "b"}, [](const lab::RoundSetup& s, bool blue) {
        return std::string(1, static_cast<char>('a' + (blue ? s.weaponB : s.weaponR) - 1));
    });
    EXPECT_EQ(t.cells[0][1].rounds, 3);
    EXPECT_EQ(t.cells[0][1].rowWins, 1);
    EXPECT_EQ(t.cells[0][1].columnWins, 1);
    EXPECT_EQ(t.cells[0][1].draws(), 1);
    EXPECT_EQ(t.cells[1][0].rowWins, 1);
    EXPECT_EQ(t.cells[0][0].rounds, 1);
    EXPECT_EQ(t.cells[0][0].rowWins, 0);
    EXPECT_EQ(t.cells[1][1].rate(), -1) << "never met";
}

}  // namespace
