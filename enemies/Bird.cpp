/*
 * Moves a flyer or spider along one axis while the living hero is near, and answers the hero's
 * hits. Update runs LeftRight or UpDown by moveDir; stomps and shield hits set moveDir to NORMAL,
 * which ends the patrol and leaves the body to physics. A stomped spider goes through SpiderHurt
 * and, with no hits left, SpiderDie; other flyers go to Enemy::Die2. Shield hits go through
 * KnockOff. Enemy's DIE state is shared by these paths, so a death is counted once.
 */
#include "enemies/Bird.h"

#include <cmath>

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "core/SoundBase.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyReport.h"
#include "enemies/VBird.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjects.h"

namespace tavlo {

void Bird::Start() {
  speed = isSpider ? 0.7f : 1.f;
  vCurrentPos = transform().position();
  // The patrol is fixed from the starting place. From (10, 3) with posX 4, the side patrol runs
  // between x 10 and 6, the vertical one between y 3 and 5, and the egg column is int(7.5) = 7,
  // that is x from 7 to just under 8.
  desPosY = vCurrentPos + Vector3{0, 2, 0};
  desPosX = vCurrentPos - Vector3{posX, 0, 0};
  posEggFallDown = static_cast<int>(vCurrentPos.x - 2.5f);
  anim = GetComponent<Animator>();
  isInGround = false;
  rb = GetComponent<Rigidbody2D>();
  enemy = GetComponent<Enemy>();
  tavlo = objects::HeroController();
  if (!enemy) Log::Error(Log::Cat("Bird: '", gameObject()->name, "' has no Enemy; its hits do nothing"));
}

void Bird::Update() {
  TavloPlayerController* hero = tavlo.get();
  // The hero may not have existed at Start, so the lookup is repeated until one is found.
  if (!hero) {
    tavlo = objects::HeroController();
    hero = tavlo.get();
  }
  const Vector3 p = transform().position();
  // Only the horizontal distance counts, so a hero far above or below still sets the flyer moving.
  if (hero && std::abs(p.x - hero->transform().position().x) <= 10 &&
      hero->playerState != TavloPlayerController::PlayerState::DIE && moveDir != MOVE_DIR::NORMAL && !isDie) {
    auto* gc = GameController::Instance.get();
    if (!gc || gc->gameState != GameController::GAME_STATE::GAMEOVER) {
      if (moveDir == MOVE_DIR::LEFT_RIGHT)
        LeftRight();
      else if (moveDir == MOVE_DIR::UP_DOWN)
        UpDown();
      if (anim) anim->SetBool("isAttack", isAttack);
    } else if (enemy && enemy->enemyState != Enemy::ENEMY_STATE::RUNNING && rb) {
      // After game over, an enemy that is not RUNNING drops straight down: x is frozen and gravity
      // raised.
      rb->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
      rb->SetGravityScale(10);
    }
  }
  // Outside the hero test, so the spider's countdown runs however far away the hero is.
  if (isSpider) DeActive();
}

void Bird::UpDown() {
  // Between the two ends the direction is kept; testing with >= and <= also catches a step that
  // overshoots an end.
  const float y = transform().position().y;
  if (y >= desPosY.y)
    isMoveUp = false;
  else if (y <= vCurrentPos.y)
    isMoveUp = true;
  transform().Translate({0, (isMoveUp ? 1.f : -1.f) * speed * Time::deltaTime, 0});
}

void Bird::LeftRight() {
  const float x = transform().position().x;
  // Turns within half a unit of either end: with ends at 10 and 6, it heads right once below 6.5
  // and left once above 9.5. The window is there because a frame's step seldom lands exactly on
  // the end.
  if (std::abs(x - desPosX.x) < 0.5f)
    isMoveLeft = false;
  else if (std::abs(x - vCurrentPos.x) < 0.5f)
    isMoveLeft = true;
  if (isMoveLeft) {
    transform().Translate({-speed * Time::deltaTime, 0, 0});
    isAttack = false;
    FlipX(1);
  } else {
    transform().Translate({speed * Time::deltaTime, 0, 0});
    FlipX(-1);
  }
  // Tested after the move, so it uses this frame's new place.
  const bool inColumn = static_cast<int>(transform().position().x) == posEggFallDown;
  if (isMoveLeft || !inColumn) {
    isAttack = true;
  } else {
    isAttack = false;
    dragAgain += 1;
  }
  // dragAgain counts the frames spent in the column on the way right: 1, 2, 3 and so on. The egg
  // drops only at 1, and leaving the column resets the count, so each pass to the right drops one.
  if (!inColumn) {
    dragAgain = 0;
  } else if (dragAgain == 1 && type == TypeEnemy::BIRD) {
    DragEgg();
    isAttack = false;
  }
}

void Bird::FlipX(float sign) {
  Vector3 s = transform().localScale();
  // Replaces the x scale outright: 1 on the way left, -1 on the way right.
  transform().SetLocalScale({sign, s.y, s.z});
}

void Bird::DragEgg() {
  // The sound comes before the spider test, so a spider makes it without dropping anything.
  if (SoundBase* s = SoundBase::Instance.get()) s->PlaySound(s->bird_stone);
  if (isSpider) return;
  Transform* from = transform().GetChild(0);
  if (!gEgg || !from) {
    Log::Error(Log::Cat("Bird: '", gameObject()->name, "' has no egg or no child 0 to drop it from"));
    return;
  }
  GameObject* egg = Instantiate(gEgg.get(), from->position());
  if (egg) egg->transform().SetLocalEulerZ(0);
}

void Bird::DeActive() {
  // Once isDeActive is set, five seconds of game time pass before child 0 is shown and the box is
  // solid again. The timer is then cleared, so the next countdown starts from 0.
  if (!isDeActive) return;
  timeShieldCountDown += Time::deltaTime;
  if (timeShieldCountDown < 5) return;
  if (Transform* part = transform().GetChild(0)) part->gameObject()->SetActive(true);
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetIsTrigger(false);
  isDeActive = false;
  timeShieldCountDown = 0;
}

void Bird::OnTriggerEnter2D(Collider2D* otherCollider) {
  GameObject* other = otherCollider ? otherCollider->gameObject() : nullptr;
  if (!other || !other->CompareTag("Enemy") || !other->GetComponent<Bird>()) return;
  // Only an object named exactly "bird" turns back, and only while heading left; one already
  // heading right keeps its course.
  if (gameObject()->name == "bird" && isMoveLeft) isMoveLeft = false;
}

void Bird::SpiderHurt() {
  if (!enemy) enemy = GetComponent<Enemy>();
  // A dead spider has no hits left to lose, nor points to give.
  if (enemy && enemy->IsDead()) return;
  EnemyReport::Score(100);
  // Must be off for the gravity set below to pull, as a kinematic body ignores it.
  if (rb) rb->SetIsKinematic(false);
  if (enemy) enemy->totalHit -= 1;
  if (Transform* part = transform().GetChild(0)) part->gameObject()->SetActive(false);
  if (rb) rb->SetGravityScale(15);
  moveDir = MOVE_DIR::NORMAL;
  // A spider with 2 hits falls with 1 left and lives; the next hit brings it to 0 and kills it.
  if (enemy && enemy->totalHit <= 0) SpiderDie();
}

void Bird::SpiderDie() {
  if (!enemy) enemy = GetComponent<Enemy>();
  if (!enemy) return;
  // A second call would otherwise report the kill and advance the mission again.
  if (enemy->enemyState == Enemy::ENEMY_STATE::DIE) return;
  if (enemy->anim) enemy->anim->Play("die");
  GameData::FadeTo(0, 2.2f, gameObject());
  gameObject()->SetLayer(0);
  enemy->enemyState = Enemy::ENEMY_STATE::DIE;
  EnemyReport::Kill(gameObject()->name, "stomp");
  // Kept as the game has it: the hero then passes through every live enemy until his next blink ends
  // or the level restarts.
  Physics2D::IgnoreLayerCollision(Enemy::kLayerHero, Enemy::kLayerLive, true);
  if (auto* gc = GameController::Instance.get()) {
    gc->UpdateMission(gameObject()->name);
    gc->UpdateEnemy();
  }
  // Held as a Ref and tested in the action, since the object may be gone by the time it runs.
  Ref<GameObject> self = gameObject();
  StartCoroutine(Helper::StartAction(
      [self] {
        if (self) self->SetActive(false);
      },
      0.5f));
}

// ---- the hero's hits ----

bool Bird::OnStomp(TavloPlayerController& hero) {
  ++EnemyReport::stomps;
  // A grounded spider moves to the dead layer at the stomp itself, even if it has hits left; one
  // in the air keeps its layer until SpiderDie.
  if (isSpider) {
    if (isInGround) {
      auto* box = GetComponent<BoxCollider2D>();
      if (!box || !box->enabled()) return true;  // a grounded spider without its box is left alone
      hero.JumpEnemy();
      gameObject()->SetLayer(Enemy::kLayerDead);
    } else {
      hero.JumpEnemy();
    }
    SpiderHurt();
    return true;
  }
  hero.JumpEnemy();
  moveDir = MOVE_DIR::NORMAL;
  if (!enemy) enemy = GetComponent<Enemy>();
  if (enemy) {
    if (enemy->rig) enemy->rig->SetGravityScale(5);
    enemy->Die2(Enemy::Cause::stomp);
  }
  return true;
}

bool Bird::Dead() {
  if (!enemy) enemy = GetComponent<Enemy>();
  // Both marks are needed: KnockOff sets isDie even without an Enemy, while stomps and other
  // deaths show only in the Enemy's state.
  return isDie || (enemy && enemy->IsDead());
}

// Both callers ask Dead() first, which also fills in `enemy`. hideThread switches off child 0,
// done only for a spider hit from below.
void Bird::KnockOff(bool hideThread) {
  isDie = true;
  if (hideThread)
    if (Transform* part = transform().GetChild(0)) part->gameObject()->SetActive(false);
  moveDir = MOVE_DIR::NORMAL;
  EnemyReport::Kill(gameObject()->name, "shield");
  if (auto* gc = GameController::Instance.get()) {
    gc->UpdateMission(gameObject()->name);
    gc->UpdateEnemy();
  }
  // Without an Enemy there is no fall to start, so the object only fades.
  if (!enemy) return GameData::FadeTo(0, 5.2f, gameObject());
  // Dead for every later death too, so nothing counts it again.
  enemy->enemyState = Enemy::ENEMY_STATE::DIE;
  enemy->FallFromTheAir(RigidbodyConstraints2D::None);
}

bool Bird::OnHeadHit(TavloPlayerController& hero) {
  // An object that also has a VBird is declined before the hit is counted.
  if (GetComponent<VBird>()) return false;
  ++EnemyReport::headHits;
  // Once: the checks run every frame while the probes still meet the falling flyer.
  if (Dead()) return true;
  if (GameData::playerHasSheild) {
    KnockOff(isSpider);
    return true;
  }
  // immotal is tested here for head hits; OnSideHit calls HurtHero without that test.
  if (!hero.immotal) Enemy::HurtHero(&hero, false);
  return true;
}

bool Bird::OnSideHit(TavloPlayerController& hero) {
  ++EnemyReport::sideHits;
  if (Dead()) return true;
  if (GameData::playerHasSheild)
    KnockOff(false);
  else
    Enemy::HurtHero(&hero, true);
  return true;
}

TAVLO_OPERATION(Bird, DragEgg);
TAVLO_OPERATION(Bird, SpiderHurt);
TAVLO_OPERATION(Bird, SpiderDie);

}  // namespace tavlo
