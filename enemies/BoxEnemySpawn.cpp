/*
 * Watches the camera's distance until it is under 4, then opens once and leaves the rest to the
 * Release routine; meetPlayer is not cleared here, so a routine that ends early is not started
 * again.
 */
#include "enemies/BoxEnemySpawn.h"

#include <cmath>

#include "enemies/EnemyRules.h"
#include "enemies/NMummies.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace tavlo {

void BoxEnemySpawn::Start() { anim = GetComponent<SkeletonAnimation>(); }

void BoxEnemySpawn::Update() {
  if (meetPlayer) return;
  const float x = transform().position().x;
  if (std::abs(x - rules::CameraX(x + 100)) >= 4) return;
  meetPlayer = true;
  if (anim) anim->SetAnimation(0, spawn, false);
  StartCoroutine(Release());
}

Coroutine BoxEnemySpawn::Release() {
  auto near = [this] {
    const float x = transform().position().x;
    return std::abs(x - rules::CameraX(x + 100)) < 6;
  };
  // Checked before each mummy: the first comes after 0.5 s, later ones 2.5 to 3.5 s apart, as both
  // waits add up.
  while (near() && count < maxEnemy) {
    co_await WaitForSeconds(0.5f);
    if (!myPrfabs) {
      Log::Error(Log::Cat("BoxEnemySpawn: '", gameObject()->name, "' has no mummy template; it releases nothing"));
      co_return;
    }
    GameObject* copy = Instantiate(myPrfabs.get(), transform().position());
    if (copy) {
      copy->name = "mummies";
      if (auto* sk = copy->GetComponent<SkeletonAnimation>()) sk->sortingLayerName = "TavloPlayer";
      if (auto* m = copy->GetComponent<NMummies>()) m->id = count;
    }
    // A copy that failed still uses up one of maxEnemy.
    count += 1;
    co_await WaitForSeconds(Random::Range(2.f, 3.f));
  }
}

}  // namespace tavlo
