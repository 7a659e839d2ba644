#pragma once
// The play screen's camera: follows the hero to the right only, never back, never up or down, stops
// at the level's right bound, locks onto a boss arena, centres on an underground secret area and can
// shake. It carries the two screen-edge blockers tagged "CameraBorder" that keep the hero in view.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace tavlo {

class TavloPlayerController;
class PlayerDie;
class BoxCollider2D;

class CameraFollow : public ComponentOf<CameraFollow> {
 public:
  float xXX = 6.2f;          // margin from the level's bounds
  Vector2 maxXAndY{0, 0};    // right limit of the finish clamp when the level has no left bound
  // Look-ahead: 0, because the camera jumps to the follow target whenever the hero catches up
  // with it, and a target ahead of him would make it lurch forward in steps.
  float XOffset = 0.f;
  float smoothTimeX = 0.2f;
  Ref<Transform> boxLeft;
  Ref<Transform> boxRight;
  Ref<Transform> player;
  static inline Ref<CameraFollow> Instance;
  Vector2 velocity;
  float curPosY = 0;
  Ref<TavloPlayerController> tavlo;
  bool checkMove = false;    // the camera moved this frame; read by the backgrounds
  bool checkMap = false;     // an underwater or underground-hidden level
  Ref<PlayerDie> playerDie;
  float width = 0;           // view width in level units
  bool hidden = false;       // the level's secret area is underground
  bool stop = false;         // following is off for the rest of the screen
  Ref<BoxCollider2D> boxR;
  float posX = 0;            // smoothed follow target

  // The one clamp of the camera: the lower bound is tested first, then the upper, so a range whose
  // bounds cross (lo > hi) gives lo below it and hi otherwise, never undefined behaviour.
  static float ClampRange(float value, float lo, float hi) {
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
  }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Started by the caller on its own component: StartCoroutine(CameraFollow::Instance->Shake(0.2f, 0.2f)).
  Coroutine Shake(float duration, float magnitude);
  void SetCamMeetBoss(float x, float y);
  void SetCamFinish();
  void SetCameraHiddenMap();
  void SetCameraHiddenMapWater();
  bool CheckHidden() const;
  bool CheckMaxCamera();

  // The screen-edge blockers for a camera object that has none yet.
  void CreateBlockers();

 private:
  Vector3 HeroPosition() const;
  bool HeroAutoMoving() const;
  bool WarpRunning() const;
  bool HeroDead() const;
  float ViewWidth() const;
  float ViewHalfHeight() const;
  bool pausedAtBound_ = false;
};

}  // namespace tavlo
