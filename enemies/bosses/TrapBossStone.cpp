#include "enemies/bosses/TrapBossStone.h"
