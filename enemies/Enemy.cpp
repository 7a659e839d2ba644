/*
 * Drives an enemy whose behaviour is chosen by its enemyType, bossType, haveBoots, armorType and
 * turboBoots values. FixedUpdate runs the probes, the hero contact and the movement rules, and
 * many of its paths end in Tail, which handles distance, the floor and the sliding speed. The
 * hero's hits come in through OnStomp, OnSideHit, OnFootStomp and OnShellStomp, those of other
 * enemies through the collision and trigger handlers. Die and Die2 both return at once for an
 * enemy already dead. For a shelled enemy turboBoots is the state of the shell, which stomps and
 * kicks advance.
 */
#include "enemies/Enemy.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/SoundBase.h"
#include "enemies/Bird.h"
#include "enemies/Crab.h"
#include "enemies/EWormCopy.h"
#include "enemies/EnemyReport.h"
#include "enemies/SnailNew.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/CheckGround.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjects.h"

namespace tavlo {

namespace {
using PS = TavloPlayerController::PlayerState;

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

RaycastHit2D Cast(Vector2 from, Vector2 to, int mask) { return Physics2D::Linecast(from, to, mask); }

// The named layers of the turn and edge probes, looked up once.
int MapMask() {
  static const int mask = Physics2D::GetMask({"Map"});
  return mask;
}
// A hit on either layer counts, so one cast over both answers the same as a cast for each.
int MapOrPlatformMask() {
  static const int mask = Physics2D::GetMask({"Map", "Platform"});
  return mask;
}

void PlayKilled() {
  if (SoundBase* s = SoundBase::Instance.get()) s->PlaySoundEffect(s->enemy_killed);
}

void CountMission(const std::string& name) {
  if (auto* gc = GameController::Instance.get()) gc->UpdateMission(name);
}
void CountEnemy() {
  if (auto* gc = GameController::Instance.get()) gc->UpdateEnemy();
}

// Uses the controller's own body first and looks one up only if that is unset. Without a body the
// speed is 0, which SideContactArmed takes as resting.
float HeroVy(const TavloPlayerController* h) {
  if (h->rig2d) return h->rig2d->velocity().y;
  if (auto* rb = h->gameObject()->GetComponent<Rigidbody2D>()) return rb->velocity().y;
  return 0;
}

// The run's "enemies" counters start afresh with the world.
void HookReport() {
  Engine::Get().AddSystem(FramePhase::Reset, "enemies.report", [] { EnemyReport::Reset(); });
}
}  // namespace

const char* Enemy::CauseName(Cause c) {
  switch (c) {
    case Cause::stomp:
      return "stomp";
    case Cause::fireball:
      return "fireball";
    case Cause::shell:
      return "shell";
    case Cause::shield:
      return "shield";
    case Cause::fall:
      return "fall";
    case Cause::height:
      return "height";
  }
  return "stomp";
}

// Names the first part that is missing, and an empty string means complete. The Enemy component is
// looked up early because the last checks read haveBoots and enemyType from it. Awake turns the
// answer into valid_, without which FixedUpdate does nothing.
std::string Enemy::MissingPart(const GameObject* root) {
  if (!root) return "the template itself";
  const Enemy* e = root->GetComponent<Enemy>();
  if (!e) return "the Enemy component";
  if (!root->GetComponent<Rigidbody2D>()) return "a Rigidbody2D";
  if (!root->GetComponent<BoxCollider2D>()) return "a BoxCollider2D";
  if (!root->GetComponent<Animator>()) return "an Animator";
  if (!root->transform().Find("groundCheck")) return "the child \"groundCheck\"";
  if (!root->transform().Find("checkMoveBack")) return "the child \"checkMoveBack\"";
  if (e->haveBoots == HAVE_BOOTS::YES && root->transform().childCount() < 3) return "child 2 (the shell)";
  if (e->enemyType == ENEMY_TYPE::FLY && !root->GetComponent<Bird>()) return "the Bird companion of a flyer";
  if (e->enemyType == ENEMY_TYPE::JUMP && !root->transform().Find("Foot")) return "the child \"Foot\"";
  return {};
}

// Shrinks a hero who has a power and kills one who has none. It tests neither the shield nor
// immotal itself, so a caller that wants those to spare him has to check them first. endThrowPose
// also ends his shoot animation, and only when he shrinks.
void Enemy::HurtHero(TavloPlayerController* hero, bool endThrowPose) {
  if (!hero) return;
  ++EnemyReport::heroHurt;
  if (GameData::playerCanShoot || GameData::playerHasMush) {
    objects::ShrinkHero(hero);
    if (endThrowPose && hero->isAnimNormal()) hero->anim->SetBool("shoot", false);
    return;
  }
  objects::KillHero(hero);
}

void Enemy::Awake() {
  HookReport();
  // A flip of 1 heads left and -1 heads right, see the velocities in MovementRule and Tail.
  flip = 1;
  anim = GetComponent<Animator>();
  // Off until the hero comes within 10 units, when FixedUpdate switches it on.
  if (anim) anim->SetEnabled(false);
  enemyState = ENEMY_STATE::RUNNING;
  box = GetComponent<BoxCollider2D>();
  rig = GetComponent<Rigidbody2D>();
  groundCheck1 = transform().Find("groundCheck");
  trCheckMoveBack = transform().Find("checkMoveBack");
  if (enemyType == ENEMY_TYPE::JUMP) groundCheck = transform().Find("Foot");
  // MovementRule walks at fishSpeed for each type; only a swimmer draws its own, so a group of
  // them does not move in step.
  fishSpeed = enemyType == ENEMY_TYPE::SWIM ? Random::Range(0.4f, 1.1f) : speed;
  // Dead and blinking enemies never touch the hero.
  Physics2D::IgnoreLayerCollision(kLayerHero, kLayerDead, true);
  // A template is neither checked nor entered in the report's list, as it takes no part in the
  // level.
  if (gameObject()->isTemplate()) return;
  const std::string missing = MissingPart(gameObject());
  valid_ = missing.empty();
  if (!valid_) {
    // A broken template stands still rather than crash: the level stays playable.
    Log::Error(Log::Cat("Enemy: '", gameObject()->name, "' lacks ", missing, "; it does not act"));
  }
  EnemyReport::all.emplace_back(this);
}

void Enemy::Start() { tavlo = objects::HeroController(); }

// ---- turning ----

bool Enemy::isGround() const {
  // MovementRule turns the enemy round when this line hits, so there it serves as an obstacle
  // probe. CountDown reads the same answer as being on the ground.
  if (!groundCheck1) return false;
  const Vector2 from = transform().position();
  const Vector2 to = groundCheck1->position();
  return static_cast<bool>(Cast(from, to, MapOrPlatformMask()));
}

bool Enemy::EdgeProbe() const {
  // A true answer means there is still ground ahead. Answering false without the child would
  // reverse the enemy on each step.
  if (!trCheckMoveBack) return true;
  return static_cast<bool>(Cast(transform().position(), trCheckMoveBack->position(), MapMask()));
}

// Keeps the walking direction and the drawn facing in one value, so they cannot disagree. Enemies
// with "vbird" in their name are left out and keep both.
void Enemy::Flip(int dir, int mul) {
  if (Contains(gameObject()->name, "vbird")) return;
  flip = static_cast<float>(dir * mul);
  Vector3 s = transform().localScale();
  transform().SetLocalScale({flip, s.y, s.z});
}

// Changes only the facing. A hop takes its direction from the hero's side, so flip is left alone.
void Enemy::FrogFlip(int dir) {
  Vector3 s = transform().localScale();
  transform().SetLocalScale({static_cast<float>(dir), s.y, s.z});
}

// Turns away from t: with t on the right flip becomes 1 and the enemy heads left. The same rule
// parts two walkers that meet and sends a kicked shell away from the hero.
void Enemy::CheckTurnBack(Transform* t, Transform* /*other*/) {
  if (!t) return;
  Flip(t->position().x > transform().position().x ? 1 : -1, 1);
}

void Enemy::BossTurnBack() { Reverse(); }

void Enemy::SnailTurnBack(Transform* t) {
  if (!t) return;
  vSnailMoveDir = t->position().x > transform().position().x ? Vector2{-1, 0} : Vector2{1, 0};
}

// ---- the physics step ----

void Enemy::FixedUpdate() {
  if (!valid_) return;
  // Clears the cached downward cast of the last step, so that MapBelowWithin casts again from the
  // new position.
  belowCast_ = false;
  auto* gc = GameController::Instance.get();
  if (gc && gc->isBossDie) return;
  TavloPlayerController* hero = tavlo.get();
  // The hero may not have existed yet when Start ran, so the lookup is tried again until it
  // succeeds.
  if (!hero) {
    tavlo = objects::HeroController();
    hero = tavlo.get();
  }
  const Vector3 p = transform().position();
  const float sx = transform().localScale().x;

  // Far behind the hero: switched off, but this step still runs to its end.
  if (hero && hero->transform().position().x - p.x > 8 && !GameData::inSecretMap) gameObject()->SetActive(false);

  // Outside this window only Tail runs. That is also the path of an enemy that died in an earlier
  // step, as it is no longer RUNNING.
  const bool window = hero && std::abs(p.x - hero->transform().position().x) <= 10 &&
                      enemyState == ENEMY_STATE::RUNNING && hero->playerState != PS::DIE;
  if (!window) return Tail();

  if (anim) anim->SetEnabled(true);
  // With no boosting snail anywhere there is none ahead either.
  hitAheadSnail_ = SnailNew::AnyExists() ? Cast({p.x - 0.3f * sx, p.y - 0.1f}, {p.x - 0.5f * sx, p.y - 0.1f}, lmEnemy)
                                         : RaycastHit2D{};
  if (hitAheadSnail_ && hitAheadSnail_.gameObject()->GetComponent<SnailNew>()) Reverse();

  // The shell part is shown except while the shell is sliding.
  if (haveBoots == HAVE_BOOTS::YES)
    if (Transform* shell = transform().GetChild(2)) shell->gameObject()->SetActive(turboBoots != TURBOR_BOOTS::ACTIVE);

  // Falling at 1.5 or faster kills a walker. A sliding shell is exempt and may drop off a ledge.
  if (enemyType == ENEMY_TYPE::WALK && turboBoots != TURBOR_BOOTS::ACTIVE && rig && rig->velocity().y <= -1.5f)
    Die2(Cause::fall);

  // The frog has its own stomp test, side contact and movement, and none of the walking rules
  // below apply to it. Its death takes a hit from totalHit, so with none left it hops no more.
  if (enemyType == ENEMY_TYPE::FROG) {
    CheckDie();
    FrogSideContact(p, sx);
    if (totalHit >= 1) FrogHop();
    return Tail();
  }

  if (turboBoots != TURBOR_BOOTS::NORMAL) isCheckDistance = false;
  // The fall rule above may have killed the enemy in this very step; a dead one must not go on to
  // hurt the hero or walk.
  if (enemyState == ENEMY_STATE::DIE || enemyState == ENEMY_STATE::DIE2) return;

  SideContact(p, sx);
  // The enemy was alive just above, so DIE here means that the side contact has killed it.
  // MovementRule needs to know this to run the one DeadStateStep.
  const bool becameDie = enemyState == ENEMY_STATE::DIE;

  if (isFlyingFish) return Tail();

  const bool ground = MapBelowWithin(0.5f);
  // Only a standing shelled enemy turns at a wall: the others skip the probe.
  const bool wall = bossType == BOSS_TYPE::STAND && haveBoots == HAVE_BOOTS::YES &&
                    static_cast<bool>(Cast(p, {p.x - 0.4f * sx, p.y}, lmMap));

  // In the air a walker or boss gets no new walking speed. Only the edge probe is refreshed, and
  // at the floor height the fade starts before Tail switches it off.
  if (!ground && (enemyType == ENEMY_TYPE::WALK || enemyType == ENEMY_TYPE::BOSS)) {
    if (p.y <= kFloorY) GameData::FadeTo(0, 0.5f, gameObject());
    isMoveBack = EdgeProbe();
    return Tail();
  }

  if (!isCheckDistance) {
    if (MovementRule(false, wall, becameDie)) Tail();
    return;
  }

  Transform* player = objects::Hero();
  if (!player || std::abs(p.x - player->position().x) > 10) return Tail();
  if (!MapBelowWithin(0.35f)) {
    AirborneLayer(kLayerAirborne);
    return Tail();
  }
  AirborneLayer(kLayerLive);
  if (enemyType == ENEMY_TYPE::FLY) return;
  if (enemyType != ENEMY_TYPE::WALK) return Tail();
  if (MovementRule(true, wall, becameDie)) Tail();
}

// One cast straight down a step answers the ground probe (0.5) and the airborne and sliding checks
// (0.35): the closest hit of the longer line lies within the shorter one exactly when that one hits.
// Nothing moves the enemy within its step, so every reader sees the same line.
bool Enemy::MapBelowWithin(float depth) {
  if (!belowCast_) {
    const Vector3 p = transform().position();
    below_ = Cast(p, {p.x, p.y - 0.5f}, lmMap);
    belowCast_ = true;
  }
  // A hit at distance 0.4 answers true for a depth of 0.5 and false for 0.35.
  return below_ && below_.distance <= depth;
}

// A falling copy keeps its layers; otherwise the object and its body part follow the ground contact.
void Enemy::AirborneLayer(int layer) {
  if (gameObject()->layer() == layer || GetComponent<EWormCopy>()) return;
  gameObject()->SetLayer(layer);
  Transform* part = transform().GetChild(0);
  if (!part || part->gameObject()->layer() == layer) return;
  part->gameObject()->SetLayer(layer);
  if (auto* circle = part->gameObject()->GetComponent<CircleCollider2D>()) circle->SetIsTrigger(false);
}

// Applies the turning and walking rules and tells the caller whether to finish with Tail. The
// false answer is for a MOVE enemy with no armour that has withdrawn into its shell: it gets
// neither a new speed nor a Tail.
bool Enemy::MovementRule(bool distanceVariant, bool wallHit, bool becameDie) {
  if (bossType == BOSS_TYPE::STAND) {
    if (haveBoots == HAVE_BOOTS::YES && wallHit) Reverse();
    if (bossType == BOSS_TYPE::STAND && armorType != ARMOR_TYPE::NO) {
      isMoveBack = EdgeProbe();
      // Without distanceVariant a sliding shell is not turned by a missing edge and runs over it,
      // but a hit on the groundCheck line still turns it.
      if ((!isMoveBack && (distanceVariant || turboBoots != TURBOR_BOOTS::ACTIVE)) || isGround()) Reverse();
    }
  }
  // Only MOVE enemies are given a walking speed. A stomped shell is set to STAND and so stops
  // here.
  if (bossType != BOSS_TYPE::MOVE) return true;
  if (enemyType == ENEMY_TYPE::WALK) {
    isMoveBack = EdgeProbe();
    if (!isMoveBack || isGround()) Reverse();
  }
  // Has to come before the speed is set: it leaves the state at NORMAL, which fails the RUNNING
  // test below, so the enemy does not walk on in the step of its death.
  if (becameDie) DeadStateStep();
  if (enemyState == ENEMY_STATE::RUNNING && canMove) {
    if (turboBoots == TURBOR_BOOTS::BOOTS && armorType == ARMOR_TYPE::NO) return false;
    if (rig) {
      // A flip of 1 walks left and -1 right. The vertical speed is set to 0 each time, and a flip
      // of 0 leaves the velocity alone.
      if (flip < 0)
        rig->SetVelocity({fishSpeed, 0});
      else if (flip > 0)
        rig->SetVelocity({-fishSpeed, 0});
    }
  }
  // Nothing moves curPos: an enemy above it (the templates put it at the top of the map) dies.
  if (curPos.y < transform().position().y && enemyState != ENEMY_STATE::DIE && enemyState != ENEMY_STATE::DIE2 &&
      enemyState != ENEMY_STATE::HAS_SHOOT && turboBoots == TURBOR_BOOTS::NORMAL && enemyType != ENEMY_TYPE::SWIM)
    Die2(Cause::height);
  return true;
}

// Closes a step. An enemy far from the hero stops animating, while a dead one near him loses its
// sideways speed but keeps falling.
void Enemy::Tail() {
  const Vector3 p = transform().position();
  TavloPlayerController* hero = tavlo.get();
  if (!hero || std::abs(p.x - hero->transform().position().x) > 10) {
    if (anim) anim->SetEnabled(false);
  } else if ((enemyState == ENEMY_STATE::DIE || enemyState == ENEMY_STATE::DIE2) && rig) {
    rig->SetVelocity({0, rig->velocity().y});
  }
  if (p.y <= kFloorY) gameObject()->SetActive(false);
  // A sliding shell gets its full speed back on each step with ground within 0.35, whatever slowed
  // it. Past a ledge the speed is no longer renewed and it carries on with what it has.
  if (turboBoots == TURBOR_BOOTS::ACTIVE && rig) {
    if (MapBelowWithin(0.35f))
      rig->SetVelocity({flip < 0 ? 6.5f : -6.5f, 0});
    else
      rig->SetMass(0);
  }
}

// ---- side contacts with the hero ----

// Whether the side contact rules could act now; only then is the side probe cast.
bool Enemy::SideContactArmed(const TavloPlayerController* hero) const {
  if (!hero || hero->immotal || enemyState != ENEMY_STATE::RUNNING) return false;
  // BOOTS and DEACTIVE are left out: a shell lying still is there to be kicked, which OnSideHit
  // handles, and must not hurt the hero who walks up to it.
  if (turboBoots != TURBOR_BOOTS::NORMAL && turboBoots != TURBOR_BOOTS::ACTIVE) return false;
  // "Exactly 0": a hero resting on the ground keeps a solver residue, so resting counts as 0.
  return Physics2D::IsResting(HeroVy(hero));
}

bool Enemy::SideProbe(Vector2 p, float sx) const {
  return static_cast<bool>(Cast(p, {p.x - 0.4f * sx, p.y}, lmPlayer));
}

void Enemy::SideContact(Vector2 p, float sx) {
  TavloPlayerController* hero = tavlo.get();
  if (!SideContactArmed(hero) || !SideProbe(p, sx)) return;
  if (GameData::playerHasSheild) return Die2(Cause::shield);
  // A hero off the ground is spared, except by enemies with "turtle" in their name.
  if (!hero->grounded && !Contains(gameObject()->name, "turtle")) return;
  HurtHero(hero, false);
}

// Decides the hurt itself instead of calling HurtHero: a hero with the mush is hurt only while
// grounded and then shrinks, one without it is killed either way.
void Enemy::FrogSideContact(Vector2 p, float sx) {
  TavloPlayerController* hero = tavlo.get();
  if (!SideContactArmed(hero) || !SideProbe(p, sx)) return;
  if (GameData::playerHasSheild) return Die2(Cause::shield);
  if (GameData::playerHasMush) {
    if (!hero->grounded) return;
    ++EnemyReport::heroHurt;
    objects::ShrinkHero(hero);
    return;
  }
  ++EnemyReport::heroHurt;
  objects::KillHero(hero);
}

// ---- the frog ----

void Enemy::CheckDie() {
  const Vector3 p = transform().position();
  bool hit = false;
  // Three short lines upward, at the centre and 0.2 to each side, catch a hero who lands off
  // centre. After the first hit the remaining casts are skipped.
  for (float dx : {0.f, 0.2f, -0.2f}) hit = hit || Cast({p.x + dx, p.y}, {p.x + dx, p.y + 0.15f}, lmPlayer);
  if (!hit) return;
  Transform* player = objects::Hero();
  TavloPlayerController* hero = player ? player->gameObject()->GetComponent<TavloPlayerController>() : nullptr;
  // Only a hero in the air can stomp, and a frog already on the dead layer is not stomped twice.
  if (!hero || hero->immotal || hero->isGrounded() || gameObject()->layer() == kLayerDead) return;
  hero->JumpEnemy();
  if (rig) {
    rig->SetGravityScale(5);
    rig->SetVelocity({0, 0});
    // Stops the frog dead in its hop. Die replaces this with FreezePositionX, so it then drops
    // straight down under the gravity of 5 set here.
    rig->SetConstraints(RigidbodyConstraints2D::FreezePosition);
  }
  Die();
}

void Enemy::FrogHop() {
  const Vector3 p = transform().position();
  const float sx = transform().localScale().x;
  const bool groundAhead = static_cast<bool>(Cast({p.x - sx, p.y}, {p.x - sx, p.y - 1.2f}, lmMap));
  const bool grounded = static_cast<bool>(Cast(p, {p.x, p.y - 0.45f}, lmMap));
  const bool wallAhead = static_cast<bool>(Cast(p, {p.x - 0.4f * sx, p.y}, lmMap));
  const bool enemyAhead =
      static_cast<bool>(Cast({p.x - 0.3f * sx, p.y - 0.2f}, {p.x - 1.5f * sx, p.y - 0.2f}, lmEnemy));
  TavloPlayerController* hero = tavlo.get();
  const float heroX = hero ? hero->transform().position().x : p.x;
  auto faceHero = [&] { FrogFlip(p.x > heroX ? 1 : -1); };
  // With no ground one unit ahead the frog does not hop: it is stopped and pulled down hard, and
  // only turns to the hero.
  if (!groundAhead) {
    if (rig) {
      rig->SetVelocity({0, 0});
      rig->SetGravityScale(10);
    }
    if (grounded) faceHero();
  } else {
    if (rig) {
      rig->SetGravityScale(1);
      rig->SetIsKinematic(false);
    }
    if (std::abs(p.x - heroX) <= 10 && grounded && gameObject()->layer() != kLayerDead) {
      if (enemyAhead || wallAhead) {
        // A wall or another enemy ahead keeps the frog down. The jump clock is not advanced
        // meanwhile, so the wait goes on from where it was once the way is clear.
        if (rig) rig->SetGravityScale(10);
      } else {
        timeToJump += Time::deltaTime;
        // The limit is drawn anew on each step, so hops tend to come early in the range: at 1.6 s
        // a step has about one chance in five, and by 2 s the hop is certain.
        if (timeToJump >= Random::Range(1.5f, 2.f)) {
          if (rig) rig->AddForce({p.x > heroX ? -2.5f : 2.5f, 3}, ForceMode2D::Impulse);
          timeToJump = 0;
        }
      }
      faceHero();
    }
  }
  if (anim) anim->SetBool("jump", !grounded);
}

// ---- deaths ----

void Enemy::SetLayerWithChildren(int layer) {
  gameObject()->SetLayer(layer);
  for (Transform* ch : transform().children()) ch->gameObject()->SetLayer(layer);
}

void Enemy::CountKill(Cause cause) { EnemyReport::Kill(gameObject()->name, CauseName(cause)); }

void Enemy::Die() { Die(Cause::stomp); }

// The flat death: dead layer, "die" clip and a fade of 0.5 s. It adds no score itself; OnStomp and
// OnFootStomp add their 100 before they call it.
void Enemy::Die(Cause cause) {
  if (IsDead()) return;
  Bird* bird = GetComponent<Bird>();
  // A spider leaves before the state changes, because its own death rule has to find it alive.
  if (bird && bird->isSpider) return SpiderStompDeath(*bird);
  enemyState = ENEMY_STATE::DIE;
  PlayKilled();
  CountKill(cause);
  // Awake made this layer ignore the hero, so the body cannot hurt him while it fades.
  gameObject()->SetLayer(kLayerDead);
  if (bird && rig) rig->SetGravityScale(3);
  for (Transform* ch : transform().children()) ch->gameObject()->SetLayer(kLayerDead);
  const bool shelled = haveBoots == HAVE_BOOTS::YES;
  if (rig) {
    rig->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
    // A plain walker turns kinematic and stays where it was stomped. Shelled enemies, flyers and
    // frogs are still to move under gravity.
    if (!shelled && enemyType != ENEMY_TYPE::FLY && enemyType != ENEMY_TYPE::FROG) rig->SetIsKinematic(true);
  }
  // Taken before the flyer's rules below read it: a flyer that had 2 hits enters the block for its
  // child part with 1, one that had 1 skips it.
  totalHit -= 1;
  if (!bird) {
    if (anim) anim->Play("die");
  } else {
    bird->SpiderDie();
  }
  if (enemyType == ENEMY_TYPE::FROG) {
    // The frog drops after a stomp, and a solid box lets the ground stop it.
    if (box) box->SetIsTrigger(false);
    SetLayerWithChildren(kLayerDead);
  }
  if (turboBoots == TURBOR_BOOTS::NORMAL && enemyType != ENEMY_TYPE::FROG && rig) rig->SetGravityScale(0);
  if (enemyType == ENEMY_TYPE::FLY) {
    if (bird) {
      bird->SetEnabled(false);
      if (box) box->SetEnabled(false);
    }
    // Must follow the gravity of 0 set just above, which would leave a dead flyer hanging in the
    // air.
    if (rig) rig->SetGravityScale(0.5f);
    if (transform().childCount() > 0 && totalHit > 0) {
      GameObject* part = transform().GetChild(0)->gameObject();
      if (Contains(gameObject()->name, "spider")) {
        totalHit -= 1;
        part->SetActive(false);
      } else {
        if (auto* partBox = part->GetComponent<BoxCollider2D>()) partBox->SetIsTrigger(true);
        if (bird) bird->SetEnabled(false);
        if (rig) {
          rig->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
          rig->SetGravityScale(5);
        }
      }
    }
  }
  // A shelled enemy is not counted here, since TurboMove counts it when its shell is kicked off.
  if (!shelled) {
    Log::Info("die worm");
    CountMission(gameObject()->name);
    CountEnemy();
  }
  GameData::FadeTo(0, 0.5f, gameObject());
}

// A stomp on a spider is its death: it takes every hit left, and the spider's own death rule, reached
// by its last hurt (+100, the thread hidden, the drop), plays it: once, counted once there, and the
// spider switched off half a second later. (Setting the dead state here first would leave that rule
// nothing to do, and the spider neither gone nor keeping the hero clear of the live enemies.)
void Enemy::SpiderStompDeath(Bird& spider) {
  PlayKilled();
  for (Transform* ch : transform().children()) ch->gameObject()->SetLayer(kLayerDead);
  if (rig) rig->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
  totalHit = 1;
  spider.SpiderHurt();
}

void Enemy::Die2() { Die2(Cause::stomp); }

// The knocked-off death: the enemy tumbles out of the level and fades over 5.2 s, and the 100
// points are added here and not by the caller. Frogs and flyers finish in their own branches; the
// rest is for enemies on the ground and swimmers.
void Enemy::Die2(Cause cause) {
  if (IsDead()) return;
  enemyState = ENEMY_STATE::DIE;
  PlayKilled();
  CountKill(cause);
  if (enemyType == ENEMY_TYPE::FROG) {
    GameData::FadeTo(0, 5.2f, gameObject());
    EnemyReport::Score(100);
    // A knocked-off frog is no longer a live hazard: it leaves the live enemies' layer.
    SetLayerWithChildren(kLayerDead);
    return;
  }
  const bool shelled = haveBoots == HAVE_BOOTS::YES;
  if (enemyType == ENEMY_TYPE::FLY) {
    Log::Info("vBird");
    CountMission(gameObject()->name);
    Bird* bird = GetComponent<Bird>();
    if (!(bird && bird->isSpider)) gameObject()->SetLayer(kLayerDead);
    FallFromTheAir(RigidbodyConstraints2D::FreezePositionX);
    EnemyReport::Score(100);
    if (!shelled) CountEnemy();
    return;
  }
  Log::Info("Die");
  if (armorType == ARMOR_TYPE::HAVE && anim) anim->Play("die");
  // Without its box and its children the body meets nothing and falls through the level.
  if (box) box->SetEnabled(false);
  for (Transform* ch : transform().children()) ch->gameObject()->SetActive(false);
  transform().SetLocalEulerZ(180);
  if (rig) {
    // A small push up starts the tumble; a swimmer gets none and just sinks.
    if (enemyType != ENEMY_TYPE::SWIM) rig->AddForce({0, 10});
    // Holds the upside-down pose set above during the fall.
    rig->SetFreezeRotation(true);
    rig->SetGravityScale(1.5f);
  }
  GameData::FadeTo(0, 5.2f, gameObject());
  EnemyReport::Score(100);
  CountMission(gameObject()->name);
  CountEnemy();
}

void Enemy::FallFromTheAir(int constraints) {
  // Its patrol moves it no more; a flyer's body is kinematic, so it turns dynamic for the gravity to act.
  if (Bird* bird = GetComponent<Bird>()) bird->moveDir = Bird::MOVE_DIR::NORMAL;
  if (anim) anim->Play("die");
  transform().SetLocalEulerZ(180);
  // Its box and its children's colliders become triggers, so the body falls through the ground
  // instead of landing on it.
  if (box) box->SetIsTrigger(true);
  for (Transform* ch : transform().children())
    for (Collider2D* c : ch->gameObject()->GetComponents<Collider2D>()) c->SetIsTrigger(true);
  if (rig) {
    rig->SetConstraints(constraints);
    rig->SetIsKinematic(false);
    rig->SetMass(0.1f);
    rig->SetGravityScale(5);
  }
  GameData::FadeTo(0, 5.2f, gameObject());
}

void Enemy::DeadStateStep() {
  EnemyReport::Score(100);
  if (anim) anim->Play("die");
  if (haveBoots != HAVE_BOOTS::YES)
    for (Transform* ch : transform().children()) ch->gameObject()->SetActive(false);
  // NORMAL is not RUNNING, so from the next step on the window in FixedUpdate stays shut and this
  // cannot run again.
  enemyState = ENEMY_STATE::NORMAL;
}

// Starts the slide but does not choose its side: Tail takes that from flip, so the caller has to
// turn the enemy first. The kill is counted for the mission here, while the shell is still in
// play.
void Enemy::TurboMove() {
  if (rig) rig->SetGravityScale(5);
  turboBoots = TURBOR_BOOTS::ACTIVE;
  CountMission(gameObject()->name);
  CountEnemy();
}

void Enemy::SafeRemove() {
  if (totalHit <= 0) GameData::FadeTo(0, 2.5f, gameObject());
}

// Works only under the hero's shield and after 10 s of it in all, as the clock is not set back.
// From then on it notes the height at each probe hit and kills the enemy once it is above that
// height without one: noted at 2, it dies at 2.3.
void Enemy::CountDown() {
  if (!GameData::playerHasSheild) return;
  timeCountDown += Time::deltaTime;
  if (timeCountDown < 10) return;
  if (isGround())
    curPosY = transform().position().y;
  else if (transform().position().y > curPosY)
    Die2(Cause::shield);
}

// ---- the hero's hits ----

bool Enemy::OnStomp(TavloPlayerController& hero) {
  // A crab is not stomped by the probes.
  if (GetComponent<Crab>()) return false;
  ++EnemyReport::stomps;
  if (haveBoots == HAVE_BOOTS::YES) {
    // A walking shell is the foot trigger's; only a spiny one answers the probes, by hurting.
    if (armorType == ARMOR_TYPE::DANGER && !hero.immotal) {
      if (GameData::playerHasSheild)
        Die2(Cause::stomp);
      else
        HurtHero(&hero, true);
    }
    return true;
  }
  hero.JumpEnemy();
  EnemyReport::Score(100);
  // Under the shield the enemy is knocked off the level instead of being flattened.
  if (GameData::playerHasSheild)
    Die2(Cause::stomp);
  else
    Die();
  return true;
}

bool Enemy::OnHeadHit(TavloPlayerController& /*hero*/) { return false; }

bool Enemy::OnSideHit(TavloPlayerController& hero) {
  // A hero in the air is not hit from the side; false leaves the contact unhandled, so that it can
  // still become a stomp.
  if (!hero.isGrounded()) return false;
  ++EnemyReport::sideHits;
  if (GameData::playerHasSheild) {
    Die2(Cause::shield);
    return true;
  }
  // Both states are a shell at rest: BOOTS after the stomp that made it withdraw, DEACTIVE after a
  // stomp that ended a slide.
  const bool withdrawn = turboBoots == TURBOR_BOOTS::BOOTS || turboBoots == TURBOR_BOOTS::DEACTIVE;
  const bool sliding = turboBoots == TURBOR_BOOTS::ACTIVE;
  auto kick = [&] {
    // Turned before TurboMove so that it slides away from him: with the hero at x 3 and the shell
    // at 4, flip becomes -1 and Tail drives it right at 6.5.
    CheckTurnBack(&hero.transform());
    TurboMove();
  };
  // For a hero with a power a spiny enemy hurts even when withdrawn, a shell at rest is kicked, a
  // sliding one with fewer than 2 hits left passes without harm, and the rest hurt him.
  if (GameData::playerHasMush || GameData::playerCanShoot) {
    if (armorType == ARMOR_TYPE::DANGER)
      HurtHero(&hero, true);
    else if (withdrawn)
      kick();
    else if (sliding && totalHit < 2)
      return true;
    else
      HurtHero(&hero, true);
    return true;
  }
  if (withdrawn) {
    Log::Error("Snail Turbo move");
    // A hero without a power kicks a shell at rest in the same way. A sliding one spares him only
    // if it was stomped into its shell, which made it STAND.
    kick();
  } else if (!(sliding && bossType == BOSS_TYPE::STAND)) {
    HurtHero(&hero, false);
  }
  return true;
}

HeroHitTarget::Foot Enemy::OnFootStomp(CheckGround& foot, TavloPlayerController* hero) {
  // Contact handlers leave a dead hero alone: his fall through the level stomps nothing.
  if (hero && hero->playerState == PS::DIE) return Foot::Ignored;
  ++EnemyReport::stomps;
  if (haveBoots == HAVE_BOOTS::YES) {
    if (armorType == ARMOR_TYPE::HAVE) {
      if (hero) hero->JumpEnemy();
      // Must be set before JumpUpSnail: OnShellStomp does nothing unless it finds the flag, and
      // clears it so that one landing counts once.
      isJumpUp = true;
      foot.JumpUpSnail(this);
    }
    return Foot::Stomped;
  }
  if (hero) hero->JumpEnemy();
  EnemyReport::Score(100);
  if (GameData::playerHasSheild)
    Die2(Cause::stomp);
  else
    Die();
  return Foot::Stomped;
}

// Moves the shell on by one stomp. From 2 hits and NORMAL the first stomp leaves 1 hit and BOOTS,
// with the enemy withdrawn and standing. A second stomp then finds 1 hit and BOOTS and sends it
// sliding with 0 hits left.
void Enemy::OnShellStomp(TavloPlayerController* hero) {
  if (!isJumpUp) return;
  isJumpUp = false;
  const int before = totalHit;
  totalHit -= 1;
  // Both rules below judge the state the shell had on entry, since the first one may change
  // turboBoots.
  const TURBOR_BOOTS shell = turboBoots;
  if (totalHit > 0 && shell != TURBOR_BOOTS::ACTIVE) {
    EnemyReport::Score(100);
    bossType = BOSS_TYPE::STAND;
    if (anim) anim->Play("die");
    turboBoots = TURBOR_BOOTS::BOOTS;
  }
  if (before != 1) return;
  // A kick takes no hit, so a shell kicked after its first stomp slides with 1 hit left and a
  // stomp stops it here. With its hits back at 2 the next stomp withdraws it again, as the first
  // did.
  if (shell == TURBOR_BOOTS::ACTIVE) {
    turboBoots = TURBOR_BOOTS::DEACTIVE;
    totalHit = 2;
  } else if (shell == TURBOR_BOOTS::BOOTS) {
    if (hero) CheckTurnBack(&hero->transform());
    turboBoots = TURBOR_BOOTS::ACTIVE;
  }
}

// ---- contacts with other enemies ----

void Enemy::OnCollisionEnter2D(const Collision2D& c) {
  GameObject* other = c.gameObject;
  if (!other || !other->CompareTag("Enemy")) return;
  // Each of the two worms gets its own call and turns only itself, so they walk apart.
  if (Contains(gameObject()->name, "worm") && Contains(other->name, "worm")) CheckTurnBack(&other->transform());
}

void Enemy::OnCollisionExit2D(const Collision2D& c) {
  GameObject* other = c.gameObject;
  if (!other || !other->CompareTag("Enemy")) return;
  if (box) box->SetIsTrigger(false);
  if (auto* otherBox = other->GetComponent<BoxCollider2D>()) otherBox->SetIsTrigger(false);
}

void Enemy::OnTriggerEnter2D(Collider2D* otherCollider) {
  if (!otherCollider || !otherCollider->gameObject()) return;
  GameObject* other = otherCollider->gameObject();
  if (!other->CompareTag("Enemy")) return;
  if (Enemy* en = other->GetComponent<Enemy>(); en && en != this) {
    switch (turboBoots) {
      case TURBOR_BOOTS::NORMAL:
      case TURBOR_BOOTS::DEACTIVE:
        // Two walkers part only if neither is sliding and neither was dropped by a hole; such
        // copies pass through the others.
        if (!GetComponent<EWormCopy>() && !other->GetComponent<EWormCopy>() &&
            (en->turboBoots == TURBOR_BOOTS::NORMAL || en->turboBoots == TURBOR_BOOTS::DEACTIVE))
          CheckTurnBack(&other->transform());
        break;
      case TURBOR_BOOTS::ACTIVE: {
        // Read before the other one dies. Two sliding shells destroy each other, while a walker
        // that is hit leaves the shell sliding on.
        const bool otherSliding = en->turboBoots == TURBOR_BOOTS::ACTIVE;
        en->Die2(Cause::shell);
        if (otherSliding) Die2(Cause::shell);
        break;
      }
      case TURBOR_BOOTS::BOOTS:
        break;
    }
  }
  // Holds whatever state this enemy's own shell is in: meeting a snail turns it round.
  if (other->GetComponent<SnailNew>()) Reverse();
}

// The end of every trigger touch reaches this (the hero's foot leaving a shell he landed on among them),
// but the shell rule below acts only while isJumpUp is still set, and the foot's stomp that sets it
// hands the shell to CheckGround::JumpUpSnail in the same call, which clears it. So as the game is, the
// rule never acts: it would take a second hit for a stomp that has already been dealt with.
void Enemy::OnTriggerExit2D(Collider2D* /*other*/) {
  if (!isJumpUp) return;
  isJumpUp = false;
  totalHit -= 1;
  if (anim) anim->Play("die");
  if (totalHit > 0 && turboBoots != TURBOR_BOOTS::ACTIVE) {
    EnemyReport::Score(100);
    bossType = BOSS_TYPE::STAND;
    turboBoots = TURBOR_BOOTS::BOOTS;
  } else if (totalHit <= 0 && turboBoots == TURBOR_BOOTS::BOOTS) {
    CheckTurnBack(objects::Hero());
    turboBoots = TURBOR_BOOTS::ACTIVE;
    CountMission(gameObject()->name);
    CountEnemy();
  }
}

TAVLO_OPERATION(Enemy, Die);
TAVLO_OPERATION(Enemy, Die2);
TAVLO_OPERATION(Enemy, TurboMove);
TAVLO_OPERATION(Enemy, SafeRemove);

}  // namespace tavlo
