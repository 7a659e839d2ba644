/*
 * Dresses one level button when it is enabled, in two independent steps: the number in the
 * object's name picks the unlocked look, and levelIndex picks how many stars light up.
 */
#include "screens/GameLevel.h"

#include <cctype>
#include <string>

#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace tavlo {

int GameLevel::ButtonLevel() const {
  const std::string& n = gameObject()->name;
  // At most six digits reach std::stoi, so the value fits an int and the call cannot throw. "12"
  // gives 12, "12a" gives 0.
  if (n.empty() || n.size() > 6) return 0;
  for (char c : n)
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
  return std::stoi(n);
}

void GameLevel::OnEnable() {
  Transform& t = transform();
  auto child = [&t](int i) -> GameObject* {
    Transform* c = t.GetChild(i);
    return c ? c->gameObject() : nullptr;
  };
  gStar1 = child(1);
  gStar2 = child(2);
  gStar3 = child(3);

  const int level = ButtonLevel();
  if (level == 0) Log::Error("level button '" + gameObject()->name + "' is not named after a level number");
  if (GameData::isDebugGame || (level > 0 && level <= GameData::GetLevelUnlock()))
    if (auto* img = GetComponent<Image>(); img && sprUnlock) img->sprite = sprUnlock;

  const int stars = GameData::LevelStars(levelIndex);
  auto earn = [this](const Ref<GameObject>& star) {
    if (!star || !sprStarUnlock) return;
    if (auto* img = star->GetComponent<Image>()) img->sprite = sprStarUnlock;
  };
  // With 2 stars the third object keeps its sprite and stays visible; zero or less hides all
  // three.
  if (stars <= 0) {
    for (auto* s : {&gStar1, &gStar2, &gStar3})
      if (*s) (*s)->SetActive(false);
  } else if (stars == 1) {
    earn(gStar1);
  } else if (stars == 2) {
    earn(gStar1);
    earn(gStar2);
  } else if (stars == 3) {
    earn(gStar1);
    earn(gStar2);
    earn(gStar3);
  }
}

}  // namespace tavlo
