#include "level/ZigzagUtils.h"
