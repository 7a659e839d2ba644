/*
 * Bounces a fireball along the floor and decides what it does to the things it meets. The two
 * contact handlers first apply the rules tied to tags, names and the Enemy component, then
 * AskTargets offers the hit to BulletHitTarget components. Explode, Stop and SafeRemove mark the
 * ball spent and lead to End, which removes it once. A spent ball still finishes the contacts of
 * its physics step and refuses later ones.
 */
#include "enemies/Bullet.h"

#include <algorithm>
#include <cmath>

#include "core/EventDispatcher.h"
#include "core/EventID.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/SoundBase.h"
#include "enemies/Bird.h"
#include "enemies/BulletHitTarget.h"
#include "enemies/Cactus.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyReport.h"
#include "enemies/Snail.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/MrJuxDebug.h"
#include "level/BonusBlock.h"
#include "level/LevelObjects.h"

namespace tavlo {

namespace {
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The hero's x scale as the play screen knows him: his facing sign times his size.
float HeroScaleX() {
  if (Transform* hero = objects::Hero()) return hero->localScale().x;
  return 1;
}

void AddScore(float points) { GameData::scores += points; }

void PlayExplosion() { SoundBase::PlayEffect(&SoundBase::explosion); }
}  // namespace

// Balls join all_ in Awake; counting also drops the ones that are gone or being destroyed.
int Bullet::Alive() {
  std::vector<Ref<Bullet>> kept;
  for (auto& ref : all_) {
    Bullet* b = ref.get();
    if (b && b->gameObject() && !b->gameObject()->isDestroyed()) kept.push_back(ref);
  }
  all_.swap(kept);
  return static_cast<int>(all_.size());
}

void Bullet::Awake() {
  all_.emplace_back(this);
  Physics2D::IgnoreLayerCollision(kLayerHero, kLayer, true);
}

// Whatever hides a ball (a sea mine's own rule, a snail) is its end.
void Bullet::OnDisable() {
  if (ending_ || gameObject()->isDestroyed()) return;
  ending_ = true;
  Destroy(gameObject());
}

// A ball that is spent still meets the other contacts of the step that spent it.
bool Bullet::Spent() const { return done_ && Time::fixedTime != doneAt_; }

void Bullet::Spend() {
  if (done_) return;
  done_ = true;
  // Spent compares against this time: a ball used up at 1.20 still meets the other contacts of
  // 1.20 and refuses those of 1.22.
  doneAt_ = Time::fixedTime;
}

void Bullet::Start() {
  anim = GetComponent<Animator>();
  rig = GetComponent<Rigidbody2D>();
  dir = HeroScaleX();
}

void Bullet::Update() {
  // Nothing stops a ball that falls into a pit: it goes once it is below the level.
  if (transform().position().y <= kFloorY) End(0);
}

void Bullet::FixedUpdate() {
  if (done_) return;
  const Vector3 p = transform().position();
  // A floor within 0.12 below the ball's position bounces it, except a BonusBlock or while
  // isFallDown is set.
  const Vector2 from{p.x, p.y}, to{p.x, p.y - 0.12f};
  hitDown = Physics2D::Linecast(from, to, lmMap);
  MrJuxDebug::Draw(p, {to.x, to.y, 0});
  if (!hitDown || isFallDown) return;
  GameObject* floor = hitDown.gameObject();
  if (floor && floor->GetComponent<BonusBlock>()) return;
  // Pushed on every step that finds the floor this close, along the hero's facing of the moment.
  if (rig) rig->AddForce({0.5f * HeroScaleX(), 3}, ForceMode2D::Impulse);
}

// ---- what the rules do to the ball ----

void Bullet::HitSound() { SoundBase::PlayEffect(&SoundBase::killed_by_bullet); }

void Bullet::Explode() {
  if (anim) anim->Play("Explosive_Bullet");
  // Only the call that spends the ball halts it and takes its weight, so the burst stays in place;
  // a later call leaves its motion alone.
  if (!done_) {
    Spend();
    if (rig) {
      rig->SetVelocity({0, 0});
      rig->SetGravityScale(0);
    }
  }
  End(kBurstSeconds);
}

void Bullet::SafeRemove() {
  Spend();
  StartCoroutine(Helper::StartAction([this] { End(0); }, 0.1f));
}

void Bullet::Stop() {
  Spend();
  End(0);
}

void Bullet::DisableCircle() {
  if (auto* c = GetComponent<CircleCollider2D>()) c->SetEnabled(false);
}

void Bullet::DisableBox() {
  if (auto* b = GetComponent<BoxCollider2D>()) b->SetEnabled(false);
}

void Bullet::End(float delay) {
  // The first End decides: after Explode has set the burst delay, an End(0) no longer cuts it
  // short.
  if (ending_ || gameObject()->isDestroyed()) return;
  // Set before the object is switched off, since that runs OnDisable, which would otherwise
  // destroy it a second time.
  ending_ = true;
  if (delay <= 0) {
    gameObject()->SetActive(false);
    Destroy(gameObject());
  } else {
    Destroy(gameObject(), delay);
  }
}

Coroutine Bullet::Hop(Vector3 dest, float time) {
  if (hopping) co_return;
  hopping = true;
  const Vector3 start = transform().position();
  float t = 0;
  // t would reach 1 after time seconds, but the loop leaves just past 0.8: with time 0.5 the hop
  // lasts about 0.4 s and covers about 80% of the way to dest.
  while (t <= 0.8f) {
    Vector3 p = Vector3::Lerp(start, dest, t);
    p.y += std::sin(t * 3.14159265f) * hopHeight;
    transform().SetPosition(p);
    t += Time::deltaTime / time;
    co_await NextFrame{};
  }
  // hopping stays set through this pause, so a new hop is refused until it is over.
  co_await WaitForSeconds(0.4f);
  hopping = false;
}

// ---- contacts ----

void Bullet::AskTargets(GameObject* other, GameObject* bodyObject, bool trigger) {
  const BulletContact contact = trigger ? BulletContact::Trigger : BulletContact::Collision;
  // The collider may sit on a child of the body, so both objects are asked, but the same one not
  // twice.
  for (GameObject* g : {other, bodyObject == other ? nullptr : bodyObject}) {
    if (!g || g->isDestroyed()) continue;
    std::vector<BulletHitTarget*> targets = g->GetComponents<BulletHitTarget>();
    std::stable_sort(targets.begin(), targets.end(), [](const BulletHitTarget* a, const BulletHitTarget* b) {
      return a->bulletRank() < b->bulletRank();
    });
    for (BulletHitTarget* t : targets) {
      // A target that switched the ball off ends the round; a ball that is merely bursting is
      // still active and goes on to the next target.
      if (ending_ && !gameObject()->activeSelf()) return;
      if (t->OnBulletHit(*this, contact)) return;
    }
  }
}

void Bullet::EnemyOnCollision(Enemy& e) {
  HitSound();
  if (e.isBulletBack) {
    Explode();
    Stop();
    return;
  }
  DisableCircle();
  Explode();
  if (Bird* bird = e.GetComponent<Bird>()) {
    if (bird->isSpider)
      bird->SpiderHurt();
    else
      e.Die(Enemy::Cause::fireball);
  } else {
    e.Die2(Enemy::Cause::fireball);
  }
}

void Bullet::EnemyOnTrigger(Enemy& e) {
  // A frog not yet dead gets its mission count, dead layer and death animation here; the branches
  // below still run for it afterwards.
  if (e.enemyType == Enemy::ENEMY_TYPE::FROG && e.enemyState != Enemy::ENEMY_STATE::DIE) {
    if (auto* gc = GameController::Instance.get()) gc->UpdateMission(e.gameObject()->name);
    e.gameObject()->SetLayer(Enemy::kLayerDead);
    if (Transform* part = e.transform().GetChild(0)) part->gameObject()->SetActive(false);
    if (e.anim) e.anim->SetBool("isDie", true);
  }
  if (e.isBulletBack) {
    Stop();
    return;
  }
  DisableCircle();
  if (Bird* bird = e.GetComponent<Bird>()) {
    AddScore(100);
    if (bird->isSpider) {
      bird->SpiderHurt();
    } else {
      e.Die(Enemy::Cause::fireball);
      if (e.rig) e.rig->SetGravityScale(3);
    }
  } else if (!e.isTurtle || e.GetComponent<Snail>()) {
    // A turtle without a Snail component gets no kill from this branch.
    e.Die2(Enemy::Cause::fireball);
  }
}

// A sea mine scores 100 and explodes; only a trigger contact removes it.
void Bullet::SeaMine(GameObject& mine, bool trigger) {
  AddScore(100);
  DisableCircle();
  if (trigger)
    PlayExplosion();
  else
    HitSound();
  Explode();
  if (auto* a = mine.GetComponent<Animator>()) a->Play("explosive");
  if (trigger) Destroy(&mine);
}

void Bullet::OnCollisionEnter2D(const Collision2D& c) {
  GameObject* other = c.gameObject;
  if (!other || Spent()) return;
  // The rules from here on do not exclude one another, so an object that matches several gets each
  // of them. After the border has removed the ball, AskTargets stops at its first target because
  // the ball is inactive.
  if (other->CompareTag("CameraBorder")) End(0);
  if (Enemy* e = other->GetComponent<Enemy>()) EnemyOnCollision(*e);
  if (other->name == "sea_bomb") SeaMine(*other, false);
  if (other->CompareTag("BOSS") || other->CompareTag("elementBossStone")) {
    HitSound();
    Explode();
    EventDispatcherExtension::PostEvent(this, EventID::HurtBoss);
  }
  if (other->CompareTag("trunk")) {
    HitSound();
    Explode();
  }
  GameObject* own = c.collider ? c.collider->gameObject() : nullptr;
  AskTargets(other, own, false);
}

void Bullet::OnTriggerEnter2D(Collider2D* otherCollider) {
  if (!otherCollider || Spent()) return;
  GameObject* other = otherCollider->gameObject();
  if (!other) return;
  const std::string& tag = other->tag;
  if (tag == "CameraBorder") End(0);
  // The search is case-sensitive: "Block" does not cover "fblock", which needs its own test.
  if (Contains(tag, "Block") || Contains(tag, "TiledPhysic") || Contains(tag, "fblock")) Explode();
  if (tag == "cactus") {
    AddScore(100);
    // The rising cactus is an enemy of the run: the report counts its end as a fireball kill.
    if (other->GetComponent<Cactus>()) EnemyReport::Kill(other->name, "fireball");
    Explode();
    if (auto* a = other->GetComponent<Animator>()) a->SetBool("isDie", true);
    Destroy(other);
  }
  if (other->name == "sea_bomb") SeaMine(*other, true);
  if (tag == "water") {
    Explode();
    Destroy(other);
  }
  if (tag == "Enemy") {
    Explode();
    HitSound();
    if (Enemy* e = other->GetComponent<Enemy>()) EnemyOnTrigger(*e);
  }
  // Targets are asked after the tag rules, so they may get a ball that is already bursting. The
  // collider's own object comes first, then that of its body.
  Rigidbody2D* body = otherCollider->attachedRigidbody();
  AskTargets(other, body ? body->gameObject() : nullptr, true);
}

}  // namespace tavlo
