#include "hero/CheckGround.h"

#include "core/GameData.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyReport.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "hero/TavloPlayerController.h"
#if __has_include("enemies/bosses/Boss.h")
#include "enemies/bosses/Boss.h"
#define TAVLO_HERO_HAS_BOSS 1
#endif

namespace tavlo {

void CheckGround::Start() {
  if (Transform* parent = transform().parent()) tpc = parent->gameObject()->GetComponent<TavloPlayerController>();
}

void CheckGround::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->gameObject() || other->gameObject()->layer() != kLayerEnemy) return;
  [[maybe_unused]] GameObject* g = other->gameObject();
  [[maybe_unused]] TavloPlayerController* hero = tpc.get();
  if (Enemy* en = g->GetComponent<Enemy>()) {
    // One stomp from the foot per play screen; the hero's probes take over.
    if (en->OnFootStomp(*this, hero)) gameObject()->SetActive(false);
    return;
  }
#ifdef TAVLO_HERO_HAS_BOSS
  if (Boss* boss = g->GetComponent<Boss>()) {
    if (!boss->isBlink) {
      if (hero) hero->JumpEnemy();
      boss->BossHurt();
    }
  }
#endif
}

void CheckGround::JumpUpSnail(Enemy* en) {
  if (en) en->OnShellStomp(tpc.get());
}

}  // namespace tavlo
