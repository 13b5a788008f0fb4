#include "game/match/arena/Articulation.h"
