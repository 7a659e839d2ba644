#pragma once
// A brick: its intact and used looks by look index, and whether a small living hero touches it.
// Its first child carries DestroyableBlock (the bump, the contents and the breaking).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/Sprite.h"

namespace tavlo {

class Collision2D;

class DestroyableBlockParent : public ComponentOf<DestroyableBlockParent> {
 public:
  float timeCollison = 0;
  bool isCollision = false;
  Vector3 vCurPos;
  RaycastHit2D hitDown;
  int index = 0;              // the look index (written by the block set-up at level load)
  std::vector<Sprite> spr;    // the used look, by index
  std::vector<Sprite> mySpr;  // the intact look, by index
  Ref<Transform> tavlo;

  void Start() override;
  void OnCollisionEnter2D(const Collision2D& c) override;
  void OnCollisionExit2D(const Collision2D& c) override;

  // Shows `table[index]` on the brick's renderer; an index outside the table is logged and shows
  // nothing, so a bad template cannot bring the level down.
  void ShowLook(const std::vector<Sprite>& table, const char* what);
  void ShowUsedLook() { ShowLook(spr, "used"); }

 private:
  bool lookErrorLogged_ = false;  // the used look is shown every frame on an emptied coin brick
};

}  // namespace tavlo
