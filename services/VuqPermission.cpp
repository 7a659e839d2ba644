#include "services/VuqPermission.h"
