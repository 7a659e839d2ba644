#pragma once
// Placed on canvases with their camera; scaling is the canvas's own work, so this does nothing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace tavlo {

class CanvasScale : public ComponentOf<CanvasScale> {
 public:
  Ref<Camera> mCamera;
};

}  // namespace tavlo
