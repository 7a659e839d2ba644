#pragma once
// The bumped part of a brick (child 0 of the brick object): a big hero breaks a plain brick, a small
// one bumps it; a brick with contents gives a row of coins, one per hit, or a single item, and then
// shows its used look.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/TavloPlayerController.h"
#include "level/DestroyableBlockParent.h"

namespace tavlo {

class Collision2D;

class DestroyableBlock : public ComponentOf<DestroyableBlock> {
 public:
  enum class BonusType { none = 0, coin = 1, mush = 2, star = 3, diamond = 4, balloon = 5 };

  bool isCanDestroy = false;               // plain brick (written by the block set-up); nothing here reads it
  std::string bonusType;                   // the contents the level names; "---" once they are out
  BonusType _bonusType = BonusType::none;  // what the brick does (set on the brick template)
  RaycastHit2D ray1, ray2, ray3, hitDown;
  Vector3 curPos;
  bool isCollishAgain = true;
  int totalHit = 0;  // coins left; -1 once the brick no longer bumps
  std::vector<Vector3> lstPos;
  bool isMoveBlock = false;
  int indexPos = 0;
  Ref<TavloPlayerController> tpc;
  Ref<SpriteRenderer> sprite;
  Ref<DestroyableBlockParent> destroyable;

  static constexpr float kBumpHeight = 0.3f;
  static constexpr float kBumpSpeed = 2.5f;
  static constexpr const char* kUsedText = "---";

  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(const Collision2D& c) override;
  void OnCollisionExit2D(const Collision2D&) override {}

  void InitCoin(GameObject* hero);
  Coroutine MoveBlock();

  // The contents text of the level for a kind, and back ("" for none).
  static const char* KindName(BonusType t);

 private:
  Transform* Brick() const;
  void Break();
  void UsedLook();
  void Item(bool big);
  // False when the balloon was already rising or the level has none.
  bool LaunchBalloon();
};

}  // namespace tavlo
