#include "enemies/Arrow.h"
