#include "hero/TouchController.h"

namespace tavlo {

void TouchController::Update() {}

}  // namespace tavlo
