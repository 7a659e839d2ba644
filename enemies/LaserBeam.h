#pragma once
// The giant snail's laser: a line from the beam object to its first child, the end point. While on,
// the end creeps left at `speed`, cut short by the map; the hero on the line shrinks or dies (the star
// shield does not protect him).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit2D.h"

namespace tavlo {

class LineRenderer;
class Transform;

class LaserBeam : public ComponentOf<LaserBeam> {
 public:
  Ref<LineRenderer> _lineRenderer;
  float speed = 3.5f;
  int lmMap = 0;
  int lmPlayer = 0;
  Ref<Transform> trVFXEnd;
  Ref<Transform> trEndPoint;
  // Where the end point starts, in the beam's own space: every laser starts like the first one,
  // wherever the beam object was when it woke.
  Vector3 startEndPoint;
  Vector3 desPoint;
  RaycastHit2D hitMap, hitPlayer;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The end point back at its start, and the line's second point with it.
  void ResetPos();
};

}  // namespace tavlo
