#include "game/match/loadout/Effacable.h"
