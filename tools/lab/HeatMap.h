#pragma once
#include <string>

#include "tools/lab/WinTable.h"

namespace lab {

// Draws a win table as a picture with the game's own renderer (offscreen): one cell per pair,
// coloured from red (the row never wins) through white (even) to blue (the row always wins),
// the win rate in percent written in the cell, the contenders along both edges, a title and a
// legend. False, with the reason on stderr, when the picture cannot be written.
bool drawHeatMap(const WinTable& table, const std::string& title, const std::string& rowAxis,
                 const std::string& columnAxis, const std::string& pngPath);

}  // namespace lab
