#include "game/combat/sticks/LeftJoystick.h"
