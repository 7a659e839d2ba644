#pragma once
// The mummy box: once the camera comes within 4 units it opens and releases up to maxEnemy mummies,
// named "mummies", 0.5 s and then 2 to 3 s apart, while the camera stays within 6 units; then never
// again.
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace tavlo {

class GameObject;

class BoxEnemySpawn : public ComponentOf<BoxEnemySpawn> {
 public:
  Ref<GameObject> myPrfabs;
  Ref<SkeletonAnimation> anim;
  bool meetPlayer = false;
  int count = 0;
  int maxEnemy = 1;
  std::string none = "none", spawn = "spawn";

  void Start() override;
  void Update() override;

 private:
  Coroutine Release();
};

}  // namespace tavlo
