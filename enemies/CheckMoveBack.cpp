#include "enemies/CheckMoveBack.h"
