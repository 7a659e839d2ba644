/*
 * Brings a copied enemy from its hole to the ground and then hands it over to its own kind. A
 * tween pulls it down until the linecast in FixedUpdate finds the level; that stops the tween and
 * makes the body dynamic, so that the collision handler can mark it landed and enable its Enemy or
 * SnailNew. A hero hit during the fall is dealt with in CheckdiePlayer. Once the kind has died,
 * Update waits kGoneAfter seconds and destroys the object.
 */
#include "enemies/EWormCopy.h"

#include "core/GameData.h"
#include "enemies/Enemy.h"
#include "enemies/SnailNew.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/MrJuxDebug.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjects.h"

namespace tavlo {

namespace {
constexpr int kLayerHero = 8;
constexpr int kLayerLive = 12;

bool LandsOn(const GameObject* g) {
  return g && (g->CompareTag("TiledPhysic") || g->CompareTag("Platform") || g->CompareTag("Block") ||
               g->CompareTag("trunk"));
}
}  // namespace

void EWormCopy::Start() {
  tpc = TavloPlayerController::Instance;
  enemy = GetComponent<Enemy>();
  snail_ = GetComponent<SnailNew>();
  rb = GetComponent<Rigidbody2D>();
  box = GetComponent<BoxCollider2D>();
  layer = Physics2D::GetMask({"Map"});
  Tween::MoveY(gameObject(), transform().position().y - kFallDepth, kFallSeconds);
}

bool EWormCopy::IsAlive() const {
  if (Enemy* e = enemy.get()) return !e->IsDead();
  if (SnailNew* s = snail_.get()) return !s->IsDead();
  return false;
}

// The copy's own kind takes over: the walker, or the snail (whose shell must stay solid to stand on).
void EWormCopy::WakeKind() {
  if (Enemy* e = enemy.get()) e->SetEnabled(true);
  if (SnailNew* s = snail_.get()) s->SetEnabled(true);
}

void EWormCopy::Update() {
  if (!enemy && !snail_) return;
  if (IsAlive()) return;
  deadFor_ += Time::deltaTime;
  if (deadFor_ >= kGoneAfter) Destroy(gameObject());
}

void EWormCopy::FixedUpdate() {
  if (isPool) return;
  Enemy* e = enemy.get();
  SnailNew* s = snail_.get();
  if (!e && !s) return;
  if ((e && e->enemyState == Enemy::ENEMY_STATE::DIE) || (s && s->IsDead())) return;
  const Vector3 p = transform().position();
  MrJuxDebug::Draw(p, {p.x, p.y - 0.8f, 0});
  RaycastHit2D hit = Physics2D::Linecast({p.x, p.y}, {p.x, p.y - 0.8f}, layer);
  if (!hit || !LandsOn(hit.gameObject())) return;
  // The tween would go on setting y and drag the copy through the ground it has just found.
  Tween::Kill(gameObject());
  // A trigger raises no collision events, so the walker's box has to be solid for
  // OnCollisionEnter2D to see the landing.
  if (e && box) box->SetIsTrigger(false);
  if (rb) rb->SetIsKinematic(false);
}

void EWormCopy::OnCollisionEnter2D(const Collision2D& c) {
  GameObject* other = c.gameObject;
  if (!other) return;
  if (LandsOn(other)) {
    isPool = true;
    Log::Info("chce");
    Tween::Kill(gameObject());
    WakeKind();
    if (enemy && box) box->SetIsTrigger(true);
  }
  // A landed snail keeps its solid shell, to be stood on and kicked: from then on the snail's own rules
  // meet the hero, as a landed walker's do (its box is a trigger by then).
  if (other->CompareTag("TavloPlayer") && !(isPool && snail_)) {
    // This acts on the two layers as a whole, not just on this copy: other objects on them stop
    // colliding as well.
    Physics2D::IgnoreLayerCollision(kLayerHero, kLayerLive, true);
    CheckdiePlayer();
  }
}

void EWormCopy::CheckdiePlayer() {
  TavloPlayerController* hero = tpc ? tpc.get() : TavloPlayerController::Instance.get();
  // The shielded hero is unhurt, and the copy's kind is woken at once without waiting for the
  // ground.
  if (GameData::playerHasSheild) {
    WakeKind();
    return;
  }
  if (!hero || hero->immotal) return;
  Physics2D::IgnoreLayerCollision(kLayerHero, kLayerLive, true);
  // With either power HurtHero only shrinks the hero, so he is also bounced off the copy. Without
  // one it kills him and there is no bounce.
  if (GameData::playerCanShoot || GameData::playerHasMush) {
    Enemy::HurtHero(hero, false);
    hero->JumpEnemy();
    return;
  }
  Enemy::HurtHero(hero, false);
}

}  // namespace tavlo
