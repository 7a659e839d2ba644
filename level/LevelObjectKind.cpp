#include "level/LevelObjectKind.h"
