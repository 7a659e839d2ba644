/*
 * Keeps the brick's visible side: it shows the intact look at start, swaps to the used one on
 * request through ShowLook, and tracks in isCollision whether a small living hero is touching.
 */
#include "level/DestroyableBlockParent.h"

#include "core/GameData.h"
#include "core/SoundBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void DestroyableBlockParent::ShowLook(const std::vector<Sprite>& table, const char* what) {
  auto* sr = GetComponent<SpriteRenderer>();
  if (!sr) return;
  if (index < 0 || index >= static_cast<int>(table.size())) {
    // One flag serves both tables, so a brick logs at most one bad look, even when the used look
    // is asked for every frame.
    if (!lookErrorLogged_)
      Log::Error(Log::Cat("brick '", gameObject()->name, "': look ", index, " is outside its ", table.size(), " ", what,
                          " looks; shown empty"));
    lookErrorLogged_ = true;
    sr->sprite = nullptr;
    return;
  }
  sr->sprite = table[index];
}

void DestroyableBlockParent::Start() {
  vCurPos = transform().position();
  ShowLook(mySpr, "intact");
  if (auto* hero = TavloPlayerController::Instance.get()) tavlo = &hero->transform();
}

void DestroyableBlockParent::OnCollisionEnter2D(const Collision2D& c) {
  if (!c.gameObject || c.gameObject->name != "TavloPlayer") return;
  auto* hero = c.gameObject->GetComponent<TavloPlayerController>();
  if (TavloPlayerController::IsDead(hero) || GameData::playerHasMush) return;
  isCollision = true;
}

void DestroyableBlockParent::OnCollisionExit2D(const Collision2D& c) {
  if (!c.gameObject || c.gameObject->name != "TavloPlayer") return;
  // Size is not checked here, unlike on entry, so a hero who grew while touching still clears the
  // flag. A dead hero leaves it set.
  if (TavloPlayerController::IsDead(c.gameObject->GetComponent<TavloPlayerController>())) return;
  timeCollison = 0;
  isCollision = false;
}

}  // namespace tavlo
