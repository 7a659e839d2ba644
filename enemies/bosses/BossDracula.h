#pragma once
// The Dracula boss flies in passes of 11.7 s once the fight has brought it within reach: it waits,
// fades out (its box off: nothing hits it, it touches nobody), flies its curved path to the other
// end, fades back in, lets two bats loose and flies the same curve back on the next pass.
#include <string>
#include <vector>

#include "enemies/bosses/BossBase.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"

namespace tavlo {

class BossDracula : public ComponentOf<BossDracula, BossBase> {
 public:
  static constexpr float kFlightWait = 4.2f;  // the wait after a flight starts, however long it takes

  std::vector<Ref<Transform>> lstPos;  // the flight path's points, in order
  Ref<Transform> posLeft, posRight;    // where the bats appear
  std::vector<Vector3> vtPos;          // the path as flown next; reversed after each flight
  std::string invisible = "invisible", visible = "visible", endAttack = "endAttack";
  Ref<GameObject> bat;
  bool moveBoss = false;
  bool delay = false;
  Ref<BoxCollider2D> box;

  void Start() override;
  void Update() override;
  void Attack() override;
  void Move() override;
  void Die() override;

  void SpawnBat(Vector2 pos);
  // How long a flight along `vtPos` takes: its rise (or drop) from end to end over the speed.
  float FlightTime() const;

 private:
  Coroutine FlightCycle();
  // Bats it let loose; each is destroyed once its swoop is over (it hides itself at the end).
  std::vector<Ref<GameObject>> bats_;
};

}  // namespace tavlo
