#pragma once
// The play screen's spawner of block contents: the mushroom, the fire item, the star, the diamond
// and the brick debris, copied from the hero's templates. Blocks and bricks reach it through
// `instance`.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

class InitObject : public ComponentOf<InitObject> {
 public:
  Ref<TavloPlayerController> tavloController;
  static inline Ref<InitObject> instance;

  static constexpr float kMushLift = 0.4f;
  static constexpr float kStarLift = 0.3f;
  static constexpr float kDebrisLife = 1.2f;
  static constexpr int kBrickScore = 10;

  // The screen's spawner; a screen built without one gets one on first use.
  static InitObject* Get();

  void Awake() override;
  void Update() override;

  void InitMush(Vector3 position);
  void InitShield(Vector3 position);
  void InitDiamond(Vector3 position);
  void InitBomb(Vector3 position);
  void InitBrokenBlock(Vector3 position);

 private:
  TavloPlayerController* Hero();
  GameObject* Copy(GameObject* original, Vector3 at, const char* kind);
  // Items handed out in this screen, watched until they are taken (the run report counts pickups).
  struct Spawned {
    std::string kind;
    Ref<GameObject> object;
  };
  std::vector<Spawned> watched_;
};

}  // namespace tavlo
