#pragma once
// Turns the placeholders under its object into live objects made from the enemy templates
// "Prefabs/Enemies/<type>", named after the placeholder's type.
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace tavlo {

class GameObject;

class LoadTiledEnemy : public ComponentOf<LoadTiledEnemy> {
 public:
  void Start() override;

  void LoadMapEnemy();
  // The template for a placeholder type; a numbered "skeleton" (bossID not 100) is one of
  // "boss0".."boss3". None when there is no such template or the name is not a plain name.
  GameObject* LoadPrefabObj(std::string name, int bossID);
  void SetEnemiesParent(Transform& t);

  // Template names are plain names: letters, digits, '_' and spaces.
  static bool IsPlainName(const std::string& name);
  // The template name LoadPrefabObj looks up for a type and boss number.
  static std::string TemplateName(const std::string& name, int bossID);
  static bool ParseWholeNumber(const std::string& text, int& out);

  // Objects spawned by type since the last level was placed (for the run report).
  static inline std::map<std::string, int> spawned;

 private:
  Coroutine LoadRoutine();
};

}  // namespace tavlo
