#include "enemies/SnailNew.h"
