#include "enemies/VBird.h"
