#include "game/combat/damage/explsionActiveKnockBack.h"
