#include "enemies/EWormCopy.h"
