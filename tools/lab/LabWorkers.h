#pragma once
#include <vector>

#include "tools/lab/LabRound.h"
#include "tools/lab/Progress.h"

namespace lab {

// Plays the plan on `jobs` worker processes (round i on worker i mod jobs), each with its own
// runtimes, nothing shared but the pipe that carries its results home; returns the results in
// plan order. Throws std::runtime_error when a worker dies before finishing its rounds.
std::vector<RoundResult> playAll(const std::vector<RoundSetup>& plan, int jobs, Progress& progress);

}  // namespace lab
