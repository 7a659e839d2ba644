#pragma once
// The single full backdrop that replaces the parallax tiles on boss levels, in a secret area and in
// the sky area. It hangs below the camera so it always fills the view.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace tavlo {

class SpriteRenderer;

class MapBackGround : public ComponentOf<MapBackGround> {
 public:
  Sprite sprBossMap;
  Sprite sprUnderWatter;
  Sprite sprHiddenMap;
  Sprite sprSkyMap;
  Ref<SpriteRenderer> img;
  static inline Ref<MapBackGround> Instance;
  Ref<Transform> player;

  void Start() override;
  void OnDestroy() override;

  void ShowBgHiddenMap();
  void ShowBgSkyMap();
  void ShowBgBossMap();
  void ShowBgUnderWaterMap() {}

  // The backdrop object with our four pictures, as a child of the camera.
  static GameObject* Create(Transform* camera);

 private:
  void Show(const Sprite& s);
};

}  // namespace tavlo
