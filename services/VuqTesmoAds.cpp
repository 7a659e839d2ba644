/*
 * Claims THIS on waking; only the object held there clears it.
 */
#include "services/VuqTesmoAds.h"

#include "engine/core/GameObject.h"

namespace tavlo {

void VuqTesmoAds::Awake() { KeepFirstInstance(THIS, this); }

void VuqTesmoAds::OnDestroy() {
  if (THIS.get() == this) THIS = nullptr;
}

}  // namespace tavlo
