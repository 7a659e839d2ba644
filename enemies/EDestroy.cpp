/*
 * Times out enemy shots and applies their hurt rule to the hero. Awake enters a shot once in the
 * static list all_, which InScene prunes before it counts. Update hides a shot whose time is up
 * and then destroys it unless a pool keeps it. HurtRule is static, so a projectile with its own
 * trigger handler can apply the same exemptions.
 */
#include "enemies/EDestroy.h"

#include "core/GameData.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "hero/MapHidden.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

namespace {
using PS = TavloPlayerController::PlayerState;
}  // namespace

void EDestroy::Awake() { Track(this); }

void EDestroy::Track(EDestroy* shot) {
  for (auto& ref : all_)
    if (ref.get() == shot) return;
  all_.emplace_back(shot);
}

int EDestroy::InScene() {
  std::vector<Ref<EDestroy>> kept;
  for (auto& ref : all_) {
    EDestroy* d = ref.get();
    if (d && d->gameObject() && !d->gameObject()->isDestroyed() && !d->gameObject()->isTemplate()) kept.push_back(ref);
  }
  all_.swap(kept);
  return static_cast<int>(all_.size());
}

void EDestroy::OnEnable() { curPosStart = transform().position(); }

void EDestroy::OnDisable() { transform().SetPosition(curPosStart); }

void EDestroy::Update() {
  timeToHide -= Time::deltaTime;
  if (timeToHide > 0) return;
  // Refilled before the hide, so a pooled shot starts its next activation with the full 6 s.
  timeToHide = kLifetime;
  gameObject()->SetActive(false);
  if (!pooled) Destroy(gameObject());
}

void EDestroy::HurtRule(GameObject* g) {
  if (!g || g->tag.find("Tavlo") == std::string::npos) return;
  auto* hero = g->GetComponent<TavloPlayerController>();
  // A tagged object without the controller still counts as the hero: the shared instance stands in
  // for it.
  if (!hero) hero = TavloPlayerController::Instance.get();
  if (!hero) return;
  if (hero->hiddenMap && hero->hiddenMap->notDieSitDownTrunk) return;
  if (hero->playerState == PS::MOVE_TO_CASTE || hero->playerState == PS::DIE || hero->isMoveToCastle) return;
  if (GameData::playerHasSheild || hero->immotal) return;
  Enemy::HurtHero(hero, false);
}

void EDestroy::OnTriggerEnter2D(Collider2D* other) {
  if (other) HurtRule(other->gameObject());
}

}  // namespace tavlo
