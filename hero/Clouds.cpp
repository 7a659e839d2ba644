#include "hero/Clouds.h"

// Cloud decorations stay where the level puts them: the parallax layers do the moving.
