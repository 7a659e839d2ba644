#pragma once
// The on-screen controls on the desktop: they show while a pointer or a touch is being used and hide
// after keyboard input. While they show, the play camera raises the picture (`kFramingLift`) so the
// ground line, the hero on it and the finish stand clear of the controls' band at the bottom.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tavlo {

class GameObject;

class OnScreenControls : public ComponentOf<OnScreenControls> {
 public:
  static inline Ref<OnScreenControls> Instance;
  // The last kind of input used, kept across screens: a player who steers with the keyboard does
  // not get the buttons back on the next level. The phone's default is the touch screen.
  static inline bool pointerInUse = true;

  // Height of the controls' band at the bottom of the screen, reference pixels.
  static constexpr float kBandTop = 112.f;
  // World units the picture rises while the controls show, and how fast it moves there.
  static constexpr float kFramingLift = 1.25f;
  static constexpr float kFramingSpeed = 6.f;  // units per second of real time

  Ref<GameObject> controls;  // the buttons and their pressed highlights
  Ref<GameObject> bar;       // the band's backing, shown with them

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The controls are on screen now.
  static bool Shown();
  // The lens shift the play camera should have (0 or -kFramingLift), and one step towards it.
  static float TargetShift();
  static float StepShift(float current, float dt);

 private:
  void Apply();
  Vector2 lastPointer_;
};

}  // namespace tavlo
