#include "level/RiderContacts.h"
