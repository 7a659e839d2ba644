#pragma once
// What every enemy and boss shot carries: it is hidden 6 s after each activation and put back where
// it was activated, and it hurts the hero it touches (unless he sits deep in a pipe, walks to the
// castle, is dead, shielded or immortal). A shot that belongs to no cannon's pool is destroyed when
// it is hidden, so a long level never piles up spent shots.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tavlo {

class GameObject;
class TavloPlayerController;

class EDestroy : public ComponentOf<EDestroy> {
 public:
  static constexpr float kLifetime = 6;

  float timeToHide = kLifetime;
  Vector3 curPosStart;
  // Kept by a cannon's pool: hidden, not destroyed, for its next shot.
  bool pooled = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  // The shots' hurt rule on the hero object `g` (its tag contains "Tavlo"), shared with the stone.
  static void HurtRule(GameObject* g);
  // Enemy shots in the scene now (flying or waiting in a pool), for the report. A pool's shots are
  // counted from when the pool is made (they wake at their first shot).
  static int InScene();
  static void Track(EDestroy* shot);

 private:
  static inline std::vector<Ref<EDestroy>> all_;
};

}  // namespace tavlo
