/*
 * Gives the enemy kinds one way to find the hero, test what they touched and book a kill. Lookups
 * go through singletons that may be absent, so they return null or a fallback, and the bookkeeping
 * calls then do nothing. Score, Report and Track pass on to EnemyReport, while Mission and
 * KillStatistic go to the GameController.
 */
#include "enemies/EnemyRules.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/SoundBase.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyReport.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "hero/TavloPlayerController.h"

namespace tavlo::rules {

TavloPlayerController* Hero() { return TavloPlayerController::Instance.get(); }

Transform* PlayerTransform() {
  if (auto* gc = GameController::Instance.get())
    if (gc->gPlayer) return gc->gPlayer.get();
  // Reached when there is no play screen or its gPlayer is unset; the result can still be null, so
  // callers must test it.
  TavloPlayerController* h = Hero();
  return h ? &h->transform() : nullptr;
}

TavloPlayerController* HeroOn(GameObject* g) {
  if (!g) return nullptr;
  // The touched collider may sit on a child part of the hero, hence the search up through the
  // parents.
  if (auto* h = g->GetComponent<TavloPlayerController>()) return h;
  return g->GetComponentInParent<TavloPlayerController>();
}

bool HeroDead(const TavloPlayerController* hero) { return TavloPlayerController::IsDead(hero); }

bool TagContains(const GameObject* g, const char* part) { return g && g->tag.find(part) != std::string::npos; }

float CameraX(float fallback) {
  Camera* cam = Camera::main();
  return cam ? cam->transform().position().x : fallback;
}

RaycastHit2D Cast(Vector2 from, Vector2 to, int mask) { return Physics2D::Linecast(from, to, mask); }

// The hit is tested first, so an empty cast never gets as far as the hero lookup.
bool HitsHero(const RaycastHit2D& h) { return h && HeroOn(h.gameObject()); }

void Mission(const std::string& name) {
  if (auto* gc = GameController::Instance.get()) gc->UpdateMission(name);
}

void KillStatistic() {
  if (auto* gc = GameController::Instance.get()) gc->UpdateEnemy();
}

void Score(float points) { EnemyReport::Score(points); }

void Report(const GameObject* g, const char* cause) {
  if (g) EnemyReport::Kill(g->name, cause);
}

void CountFadedKill(GameObject* g, const char* cause) {
  if (!g) return;
  // Switched off, not destroyed, so its name can still be read for the report and the mission
  // below.
  g->SetActive(false);
  PlayKilled();
  Score(100);
  Report(g, cause);
  Mission(g->name);
  KillStatistic();
}

void PlayKilled() {
  if (SoundBase* s = SoundBase::Instance.get()) s->PlaySoundEffect(s->enemy_killed);
}

void ExplodeBullet(GameObject* ball) {
  if (!ball) return;
  if (auto* a = ball->GetComponent<Animator>()) a->Play("Explosive_Bullet");
}

void HurtHero(TavloPlayerController* hero, int layer) {
  if (!hero) return;
  // Read before the hurt, which takes the powers away; read afterwards, a powered hero would look
  // unpowered and the layer would keep colliding with him. The default layer of -1 skips that
  // step.
  const bool powered = GameData::playerHasMush || GameData::playerCanShoot;
  Enemy::HurtHero(hero, false);
  if (powered && layer >= 0) Physics2D::IgnoreLayerCollision(Enemy::kLayerHero, layer, true);
}

void KeepHeroOffDeadLayer() { Physics2D::IgnoreLayerCollision(Enemy::kLayerHero, Enemy::kLayerDead, true); }

void Track(Component* enemy, bool (*dead)(const Component&)) { EnemyReport::Track(enemy, dead); }

}  // namespace tavlo::rules
