#include "game/combat/sticks/RightJoystick.h"
