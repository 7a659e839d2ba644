#pragma once
// How many of the hero's colliders touch a carrier. The engine reports each collider pair on its own,
// so one of his shapes leaving while another still stands on the platform must not drop him.
#include "engine/core/Component.h"

namespace tavlo {

class RiderContacts : public ComponentOf<RiderContacts> {
 public:
  int count = 0;
};

}  // namespace tavlo
