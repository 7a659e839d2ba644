#pragma once
// The hero's movement executor: stops him (MoveCancel) and turns him (Flip) for everyone else.
// It also carries the desktop keyboard, which presses the same controls as the on-screen buttons:
// left / right / down arrows, space to jump, X or left shift to shoot.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class Rigidbody2D;
class TavloPlayerController;

class TestControllEditor : public ComponentOf<TestControllEditor> {
 public:
  Ref<TavloPlayerController> tavloControll;
  Ref<Rigidbody2D> rig2d;
  float moveX = 0, moveY = 0;
  bool isHold = false, isMoveLeft = false, isMoveRight = false;
  bool checkTestControll = false;  // the arrow-key test control is steering

  void Awake() override;
  void Start() override;
  void Update() override;

  void MoveCancel();
  void Flip(int flip);
  void MoveLeft();
  void MoveRight();
  void HoldDown();
  void HoldCancel();
  // The arrow-key test control of the editor: arrows run, down tries the pipe. The desktop keyboard
  // below replaces it in play; it stays for test scenes.
  void TestControll();

  // Presses and releases of the desktop keys, handled with the on-screen buttons' input each frame;
  // what a held key does runs in Update, as a held button does.
  void KeyboardEvents();

 private:
  struct HeldKey {
    bool check = false;
    int pressFrame = -1;
    bool Acts() const;
  };
  HeldKey left_, right_, down_, shoot_;
  bool shootDown_ = false;
  void Bind();
  void Move(float dir);
};

}  // namespace tavlo
