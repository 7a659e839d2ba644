#pragma once
// The left, right and crouch buttons of the play screen: while one is held its action runs every
// frame; letting go runs its cancel action once (stop, or stand up).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tavlo {

class GameObject;
class TavloPlayerController;

class TavloControllMove : public ComponentOf<TavloControllMove> {
 public:
  enum class TypeControll { left = 0, right = 1, down = 2 };

  // Multicast actions without arguments. They hold member operations, not closures, so a copied
  // button never calls back into the button it was copied from.
  struct Delegate {
    std::vector<void (TavloControllMove::*)()> calls;
    Delegate& operator+=(void (TavloControllMove::*op)()) {
      calls.push_back(op);
      return *this;
    }
    void Invoke(TavloControllMove& self) const {
      for (auto op : calls) (self.*op)();
    }
    explicit operator bool() const { return !calls.empty(); }
  };
  using BtnActionControll = Delegate;
  using CancelActionControll = Delegate;

  Ref<TavloPlayerController> tavllo;
  float dirX = 0;
  TypeControll type = TypeControll::left;
  BtnActionControll btnActionControll;
  CancelActionControll cancelActionControll;
  bool check = false;

  void Start() override;
  void Update() override;

  // The button's press and release.
  void Move();
  void Exit();

  void MovePlayer();
  void CancelMovePlayer();
  void SitDownPlayer();
  void CancelSitDownPlayer();

  // The five on-screen controls on a HUD root, named "ButtonLeft", "ButtonRight", "ButtonDown",
  // "ButtonJump" and "ButtonShoot", each bound to its component's press, hold and release, and placed
  // where the HUD's pressed highlights sit. Returns the left button.
  static GameObject* CreateOnScreenControls(GameObject* hudRoot);
  // Where they sit: one band along the bottom of the screen, run and crouch at the left, shoot and
  // jump at the right, each kSize reference pixels square.
  static constexpr float kSize = 96;
  static constexpr Vector2 kLeftAnchor{0.05f, 0.0806f};
  static constexpr Vector2 kDownAnchor{0.1375f, 0.0806f};
  static constexpr Vector2 kRightAnchor{0.225f, 0.0806f};
  static constexpr Vector2 kShootAnchor{0.856f, 0.0806f};
  static constexpr Vector2 kJumpAnchor{0.95f, 0.0806f};

  // The orders themselves, shared with the desktop keyboard so both steer the hero the same way.
  static void RunOrder(TavloPlayerController* hero, float dirX);
  static void StopOrder(TavloPlayerController* hero);
  // The controls act on the hero: he is alive and no panel holds the play.
  static bool HeroTakesOrders(const TavloPlayerController* hero);

 private:
  int pressFrame_ = -1;  // the held action starts on the frame after the press
};

}  // namespace tavlo
