#pragma once
// Places the level template of GameData::level ("LevelObject/Level<N>") under posMap when the play
// screen starts, and puts the hero on the level's start marker.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace tavlo {

class GameObject;

class LoadAssetBundle : public ComponentOf<LoadAssetBundle> {
 public:
  std::string path;
  Ref<Transform> posMap;
  bool check = false;  // the level was placed

  // Set when a level could not be loaded; the level map shows it on its notice line and clears it.
  static inline std::string levelNotice;

  void Start() override;
  void InstantianteObject();

  Ref<GameObject> placedLevel() const { return placed_; }

 private:
  Ref<GameObject> placed_;
};

}  // namespace tavlo
