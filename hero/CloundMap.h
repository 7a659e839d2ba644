#pragma once
// The hero's sky-area companion, on the hero object: places the balloon-lifted hero in the level's
// sky area when he reaches the arrival height, and brings him back down to the level's spawn point
// when he touches the sky area's exit pipe (tagged "trunkExit").
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace tavlo {

class Rigidbody2D;

class CloundMap : public ComponentOf<CloundMap> {
 public:
  Ref<Transform> cam;
  Ref<Rigidbody2D> rb;
  float gravity = 0;
  Ref<Transform> imgClound;  // the sky backdrop

  // The lifted hero arrives at this scene height (measured like the pipe warps' heights).
  static constexpr float kArrivalHeight = 0.7f;
  static float ArrivalY();

  static inline int balloonFlights = 0;  // balloon flights that reached the sky area

  CloundMap();
  CloundMap(const CloundMap& o);  // out of line: the referenced types are complete there
  ~CloundMap() override;

  void Start() override;
  void OnCollisionEnter2D(const Collision2D& c) override;

  void MoveToSecretMap();
  void ExitFromSecretMap();
  void AnimUIFade();

 private:
  void Bind();
  bool leaving_ = false;
};

}  // namespace tavlo
