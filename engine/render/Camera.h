#pragma once
// An orthographic camera: `orthographicSize` is half the view height in world units; the view
// is always 16:9, the reference image's shape.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tavlo {

class Camera : public ComponentOf<Camera> {
 public:
  Camera();
  Camera(const Camera& o);
  ~Camera() override;

  float orthographicSize = 5.f;
  Color backgroundColor{0.36f, 0.58f, 0.99f, 1.f};
  // Moves the picture without moving the camera: the view is centred on position + lensShift
  // (world units). Game code that reads the camera's position is unaffected; drawing and the
  // screen/world conversions follow the shifted view.
  Vector2 lensShift{0, 0};
  Vector2 viewCenter() const;

  // The camera the world is drawn through: the first active one tagged "MainCamera", else the
  // first active one; none when there is no camera.
  static Camera* main();

  float aspect() const;
  float pixelsPerUnit() const;  // reference pixels per world unit
  float viewWidth() const { return 2.f * orthographicSize * aspect(); }

  // Screen points are reference pixels with the origin at the bottom-left and y up
  // (0..1280, 0..720); z is passed through.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // The pointer's pixels (y down, as Input gives them) to the world.
  Vector2 PointerToWorld(Vector2 pixel) const;

 private:
  uint64_t sequence_;
};

}  // namespace tavlo
