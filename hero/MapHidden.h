#pragma once
// The hero's pipe warps, on the hero object: standing still on an entrance pipe and crouching sinks
// him into it and, after a fade, drops him into the level's secret area; the exit pipe in there takes
// him back out of the spawn pipe further along the level. The level's secret-area markers arm it
// (isMoveMap, isExitMap, posYtrunk).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace tavlo {

class Animator;
class BoxCollider2D;
class CircleCollider2D;
class GameObject;
class MapBackGround;
class Rigidbody2D;
class TavloPlayerController;

class MapHidden : public ComponentOf<MapHidden> {
 public:
  Ref<Rigidbody2D> rig2d;
  float curGravity = 0;
  Ref<BoxCollider2D> box;
  Ref<CircleCollider2D> circle;
  Ref<TavloPlayerController> tavlo;
  bool isMoveMap = false;  // on the entrance pipe
  bool isExitMap = false;  // on the exit pipe
  Ref<Animator> animpanelChangeFade;
  Ref<GameObject> imgStarPlayer;
  bool check = false;  // a warp is moving the hero: the camera and the swim step keep still
  Ref<Transform> cam;
  Ref<MapBackGround> map;
  bool checkSitSDowmTrunk = false;  // inside a pipe: no run or jump orders
  bool underWater = false;
  bool exitMapHidden = false;  // the exit pipe was used in this play
  float posYtrunk = 0;
  float posYplayer = 0;
  bool notDieSitDownTrunk = false;  // head below the pipe top: enemy shots spare him

  // The warps' fixed heights are scene heights of a camera resting at y 0; our play camera rests
  // higher (it never moves vertically), so they are measured from its height.
  static float SceneHeight(float h);
  static constexpr float kArrivalHeight = 0;       // where the hero appears in a secret area
  static constexpr float kSinkTarget = -5.45f;     // the pipe's bottom, one step towards it
  static constexpr float kSinkThreshold = -5.42f;  // at or below it, the arrival comes at once
  static constexpr float kEnterSeconds = 1.1f;
  static constexpr float kExitSeconds = 3.f;

  // Run-wide tallies for the runner's report.
  static inline int warpsEntered = 0;  // arrivals in a secret area through an entrance pipe
  static inline int warpsLeft = 0;     // ways out of a secret area through its exit pipe, to the end

  MapHidden();
  MapHidden(const MapHidden& o);  // out of line: the referenced types are complete there
  ~MapHidden() override;

  void Start() override;
  void FixedUpdate() override;

  void SitDown();
  void MoveMap();
  void ExitsHidenMap();
  void BeforeMoveToHidenMap();
  void BeforeExitMap();
  void SetPlayerUnderWater();
  void AnimFadeEnter();
  void AnimFadeExit();

  // The fade panel: the editor's, else one made over the play screen's canvas.
  Animator* FadePanel();
  // The hero's body hidden in a pipe, or shown again.
  void HidePlayer();
  void ShowPlayer();

 private:
  void Bind();
  void ShowShieldPicture();
  std::vector<Ref<BoxCollider2D>> solidBoxes_;
  std::vector<Ref<GameObject>> hiddenParts_;
  std::string shieldLayer_;  // the shield picture's sorting layer while he is in a pipe
};

}  // namespace tavlo
