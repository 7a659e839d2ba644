/*
 * Runs a flying turtle that chases the hero, alternates between two speeds and drops enemies along
 * the level. Start measures the way from the hero's start to the finish and splits it into
 * stretches, each with a flag in dropEnemy. FixedUpdate then checks for death, for a hero on top
 * and for whether the chase is on, before it moves, drops and ends the drag animation. Stomps,
 * fireballs and shielded touches all end in Die(cause), after which FixedUpdate only waits for the
 * fall to reach kFloorY.
 */
#include "enemies/FlyTurtle.h"

#include <cmath>

#include "core/GameData.h"
#include "enemies/Bullet.h"
#include "enemies/EWormCopy.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyRules.h"
#include "enemies/SnailNew.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void FlyTurtle::Start() {
  trPlayer = rules::PlayerTransform();
  normalSpeed = GameData::playerSpeed * 0.5f;
  crazySpeed = GameData::playerSpeed;
  sAnim = GetComponent<SkeletonAnimation>();
  rb = GetComponent<Rigidbody2D>();
  box = GetComponent<BoxCollider2D>();
  vCurrentPos = transform().position();
  desPosX = vCurrentPos + Vector3{xAmount, 0, 0};
  if (TavloPlayerController* hero = rules::Hero()) startPos = hero->transform().position().x;
  if (GameObject* f = GameObject::FindWithTag("finish")) {
    finish = &f->transform();
    dis = f->transform().position().x - startPos;
  } else {
    Log::Error(Log::Cat("FlyTurtle: '", gameObject()->name, "' finds no object tagged \"finish\"; it drops at most ",
                        "in the stretches next to the hero's start"));
  }
  // A finish left of the start leaves no stretch ahead rather than a negative count.
  segmentCount = std::max(0, static_cast<int>(dis / segmentLenght));
  // One flag per stretch plus ten spare ones for flying past the finish. If dis were 95 and
  // segmentLenght 10, there would be 9 stretches and 19 flags.
  dropEnemy.assign(static_cast<size_t>(segmentCount) + 10, false);
  Log::Info(Log::Cat("segmentLenght", segmentCount));
  rules::Track(this, [](const Component& c) { return static_cast<const FlyTurtle&>(c).IsDead(); });
}

bool FlyTurtle::Playing(const std::string& name) const {
  const TrackEntry* cur = sAnim ? sAnim->GetCurrent(0) : nullptr;
  return cur && cur->animationName == name;
}

void FlyTurtle::FixedUpdate() {
  const Vector3 p = transform().position();
  // A dead turtle only falls, and leaves the level below it.
  if (IsDead()) {
    if (p.y <= kFloorY) gameObject()->SetActive(false);
    return;
  }
  TavloPlayerController* hero = rules::Hero();
  // Three short probes fan upwards from 0.5 above the centre, to 0.3 right, straight up and 0.3
  // left, so a hero landing off centre is noticed too. An immortal or dead hero does not count as
  // a stomp.
  hit1 = rules::Cast({p.x, p.y + 0.5f}, {p.x + 0.3f, p.y + 1}, lmPlayer);
  hit2 = rules::Cast({p.x, p.y + 0.5f}, {p.x, p.y + 1}, lmPlayer);
  hit3 = rules::Cast({p.x, p.y + 0.5f}, {p.x - 0.3f, p.y + 1}, lmPlayer);
  if ((hit1 || hit2 || hit3) && hero && !rules::HeroDead(hero) && !hero->immotal) {
    hero->JumpEnemy();
    Die();
    return;
  }
  // The play screen may not have had a player yet in Start, so the lookup is repeated until it
  // succeeds.
  if (!trPlayer) trPlayer = rules::PlayerTransform();
  const bool near = hero && trPlayer && std::abs(p.x - trPlayer->position().x) <= 8 && !rules::HeroDead(hero) &&
                    !hero->isMoveToCastle;
  // hasDetectDropMush works as a latch: the first time the hero comes within 8 units it is set,
  // and from then on the chase goes on at any distance outside the secret map. Inside the secret
  // map the hero has to be near for anything below to run.
  if (!near && !(GameData::hasDetectDropMush && !GameData::inSecretMap)) return;
  GameData::hasDetectDropMush = true;
  Moving();
  SpawmWorm();
  if (Playing(animDrag)) ResetDrag();
}

void FlyTurtle::Moving() {
  if (GameData::inSecretMap || !trPlayer) return;
  ChangeSpeed();
  const float x = transform().position().x, hx = trPlayer->position().x;
  const float vy = rb ? rb->velocity().y : 0;
  // Within 2 units it stops sideways and turns to the hero; farther off it flies at him. Both
  // branches pass vy through, so vertical motion is left to the physics.
  if (std::abs(x - hx) < 2) {
    FlipX(x > hx ? 1 : -1);
    if (rb) rb->SetVelocity({0, vy});
  } else if (rb) {
    rb->SetVelocity({x > hx ? -speed : speed, vy});
  }
}

void FlyTurtle::ChangeSpeed() {
  const float dt = Time::deltaTime;
  if (!isCrazy) {
    timeToCrazy += dt;
    // The cycle is 3 seconds calm, then 7 seconds crazy. Each timer is cleared at its own switch,
    // so the next round starts from zero.
    if (timeToCrazy < 3) return;
    isCrazy = true;
    timeToCrazy = 0;
    speed = crazySpeed;
  }
  timeToNormal += dt;
  if (timeToNormal < 7) return;
  isCrazy = false;
  timeToNormal = 0;
  speed = normalSpeed;
}

void FlyTurtle::SpawmWorm() {
  TavloPlayerController* hero = rules::Hero();
  if (hero && hero->isMoveToCastle) return;
  time2SpawmWorm += Time::deltaTime;
  if (time2SpawmWorm < 5) return;
  // The stretch is counted by distance from the hero's start, without a side: with a length of 10,
  // both 25 ahead and 25 behind give stretch 2.
  const int i = std::max(0, static_cast<int>(std::abs(transform().position().x - startPos) / segmentLenght));
  // The timer is not cleared here, so after waiting over a used stretch the turtle drops as soon
  // as it enters a fresh one.
  if (i >= static_cast<int>(dropEnemy.size()) || dropEnemy[static_cast<size_t>(i)]) return;
  // Marked before the drop, so a stretch is spent even when DragEnemy finds nothing to drop.
  dropEnemy[static_cast<size_t>(i)] = true;
  DragEnemy();
  time2SpawmWorm = 0;
}

void FlyTurtle::DragEnemy() {
  Transform* point = transform().GetChild(0);
  if (!gEMush || !point) {
    Log::Error(Log::Cat("FlyTurtle: '", gameObject()->name, "' has no enemy to drop or no drop point"));
    return;
  }
  GameObject* copy = nullptr;
  {
    // The copy starts once it carries its fall.
    ActivationBatch batch;
    copy = Instantiate(gEMush.get(), point->position());
    if (!copy) return;
    auto* fall = copy->AddComponent<EWormCopy>();
    fall->gTurtle = gameObject();
    if (TavloPlayerController* hero = rules::Hero()) fall->gTarget = hero->gameObject();
    copy->SetLayer(Enemy::kLayerLive);
    if (Transform* part = copy->transform().GetChild(0)) part->gameObject()->SetLayer(Enemy::kLayerLive);
    // The copy's own Enemy logic is switched off and its body made kinematic, so neither walking
    // nor gravity moves it while EWormCopy is in charge.
    if (auto* e = copy->GetComponent<Enemy>()) e->SetEnabled(false);
    if (auto* body = copy->GetComponent<Rigidbody2D>()) body->SetIsKinematic(true);
  }
  if (sAnim) sAnim->SetAnimation(0, animDrag, true);
}

void FlyTurtle::ResetDrag() {
  timeDrag += Time::deltaTime;
  // Called only while animDrag is playing, so timeDrag measures how long the looping drag has been
  // shown; after 2 seconds the flight animation returns.
  if (timeDrag < 2) return;
  if (sAnim) sAnim->SetAnimation(0, animFly, true);
  timeDrag = 0;
}

void FlyTurtle::FlipX(float sign) {
  Vector3 s = transform().localScale();
  transform().SetLocalScale({sign, s.y, s.z});
}

void FlyTurtle::Die() { Die(GameData::playerHasSheild ? "shield" : "stomp"); }

void FlyTurtle::Die(const char* cause) {
  // Several contacts can arrive for one turtle; this return keeps the report, mission, statistic
  // and points to one death.
  if (IsDead()) return;
  Log::Info("die heo");
  if (sAnim) sAnim->SetAnimation(0, animDie, true);
  // With the box off and the gravity raised to 5, the body drops towards kFloorY, where
  // FixedUpdate switches it off.
  if (box) box->SetEnabled(false);
  if (rb) {
    rb->SetFreezeRotation(true);
    rb->SetGravityScale(5);
  }
  rules::PlayKilled();
  rules::Report(gameObject(), cause);
  rules::Mission(gameObject()->name);
  rules::KillStatistic();
  rules::Score(100);
}

bool FlyTurtle::OnBulletHit(Bullet& ball, BulletContact contact) {
  if (contact != BulletContact::Trigger) return false;
  Die("fireball");
  ball.Explode();
  return true;
}

void FlyTurtle::OnTriggerEnter2D(Collider2D* other) {
  GameObject* g = other ? other->gameObject() : nullptr;
  if (!g || !rules::TagContains(g, "Tavlo") || IsDead()) return;
  TavloPlayerController* hero = rules::HeroOn(g);
  // Comes before the controller and immortality tests, so a shielded touch kills even while the
  // hero is immortal.
  if (GameData::playerHasSheild) return Die();
  if (!hero || hero->immotal) return;
  rules::HurtHero(hero);
}

}  // namespace tavlo
