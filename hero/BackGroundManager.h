#pragma once
// The parallax scenery behind a level: two layers of two tiles each, drifting right at their own
// speeds while the camera scrolls, each tile jumping ahead by one tile width when the hero passes
// its partner. The sprite set follows the level's map kind.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace tavlo {

class CameraFollow;
class TavloPlayerController;

class BackGroundManager : public ComponentOf<BackGroundManager> {
 public:
  // One sprite per background object, for one map kind.
  struct SpirteImage {
    std::string nameSprite;
    int id = 0;
    std::vector<Sprite> imgBg;
  };

  static constexpr float kTileWidth = 26.f;  // tiles are this far apart and jump on by it
  // Our scenery pictures are 26 x 12 units; drawn 1.3 times larger they overlap their partner and
  // cover the play screen's 26.7 x 15 view wherever the camera is between two jumps.
  static constexpr float kTileScale = 1.3f;

  std::vector<SpirteImage> lst;         // 0 spring, 1 winter, 2 desert, 3 dungeon
  std::vector<Ref<Transform>> objImg;   // each with tile children 0 and 1
  Ref<Transform> cam;
  Ref<Transform> layer1;
  Ref<Transform> layer2;
  float speedMove1 = 1.0f;              // the far layer keeps closer to the camera
  float speedMove2 = 0.5f;
  Ref<CameraFollow> camFollow;
  Ref<Transform> player;
  static inline Ref<BackGroundManager> Instnace;
  bool checkMapBGMove = false;          // underwater and underground-hidden levels keep still
  float curentPosPlayer = 0;
  Vector2 currentCam;                   // the camera when a pipe was entered

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void MoveBgRevive();
  void MoveBgCheckPoint();
  void MoveBGParent();
  bool checkMoveBG() const;

  // The background root with both layers, their tiles and the four sprite sets, placed at (x, y):
  // the play screen puts it at its camera's position.
  static GameObject* Create(float x, float y);
  // The set index of a map kind, or -1 when the kind shows no tiles.
  static int SetIndexOf(int typeMap);

 private:
  void FindPlayer();
  void PutAtHero();
  void Wrap(Transform& layer);
  void KeepAhead(Transform& layer);
  Ref<TavloPlayerController> tavlo_;
  float lastCamX_ = 0;
  bool haveCamX_ = false;
};

}  // namespace tavlo
