/*
 * Drives a fighter whose hits, phases and death are spread over several callbacks. FixedUpdate
 * probes, turns it towards the hero and takes stomps, and calls Moving for the walk and the blow.
 * Update advances the phase timers and, once isDie is set or totalHit runs out, calls Die every
 * frame until the fade is over. Fireballs and stomps only lower totalHit, so the death they cause
 * starts in Update.
 */
#include "enemies/EBoxer.h"

#include <cmath>

#include "core/GameData.h"
#include "enemies/Bullet.h"
#include "enemies/EnemyRules.h"
#include "enemies/SnailNew.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void EBoxer::Start() {
  rig = GetComponent<Rigidbody2D>();
  // The first normal phase runs at the template's pace, the later ones at the hero's.
  speed = normalSpeed;
  normalSpeed = 0.7f * GameData::playerSpeed;
  crazySpeed = 1.2f * GameData::playerSpeed;
  trTarget = rules::PlayerTransform();
  sAnim = GetComponent<SkeletonAnimation>();
  isDie = false;
  rules::KeepHeroOffDeadLayer();
  rules::Track(this, [](const Component& c) {
    const auto& b = static_cast<const EBoxer&>(c);
    return b.isDie || b.totalHit <= 0;
  });
}

void EBoxer::Play(const std::string& name) {
  if (!sAnim) return;
  const TrackEntry* cur = sAnim->GetCurrent(0);
  // Callers may ask for the same loop every frame; setting it again each time would keep it at its
  // start.
  if (!cur || cur->animationName != name) sAnim->SetAnimation(0, name, true);
}

void EBoxer::Update() {
  // The phase timers advance only while it moves along x, so standing at a ledge freezes them.
  if (rig && rig->velocity().x != 0) ActiveCrazyState();
  if (isDie || totalHit <= 0) Die();
}

void EBoxer::FixedUpdate() {
  TavloPlayerController* hero = rules::Hero();
  if (!trTarget) trTarget = rules::PlayerTransform();
  if (!hero || !trTarget || rules::HeroDead(hero) || totalHit < 1) return;
  const Vector3 p = transform().position();
  // A positive x scale faces negative x. The probes use the facing from before FlipX changes it
  // below.
  const float f = transform().localScale().x > 0 ? -1.f : 1.f;
  auto up = [&](float dx) { return rules::HitsHero(rules::Cast(p, {p.x + dx, p.y + 1.2f}, lmPlayer)); };
  hitUp1 = up(0.35f);
  hitUp2 = up(0.2f);
  hitUp3 = up(0);
  hitUp4 = up(-0.2f);
  hitUp5 = up(-0.25f);
  isCanMove = static_cast<bool>(rules::Cast({p.x + f * 0.65f, p.y}, {p.x + f * 0.65f, p.y - 0.8f}, lmMap));
  isHitPlayer = rules::HitsHero(rules::Cast({p.x, p.y + 0.3f}, {p.x + f * 0.6f, p.y + 0.3f}, lmPlayer));
  const float hx = trTarget->position().x;
  FlipX(p.x > hx ? 1 : -1);
  TavloPlayerController* target = rules::HeroOn(trTarget->gameObject());
  if (std::abs(p.x - hx) > distanceWPlayer || rules::HeroDead(target)) return;
  if (isCanMove) {
    if (isDie) return;
    Moving();
  } else {
    if (rig) rig->SetVelocity({0, rig->velocity().y});
    Play(animIdle);
  }
  if (hero->grounded) return;
  // isBlink goes up together with the hit, as the probes can still find the hero on the next steps
  // and would take a hit on each.
  if ((hitUp1 || hitUp2 || hitUp3 || hitUp4 || hitUp5) && totalHit >= 1 && !isBlink) {
    hero->JumpEnemy();
    totalHit -= 1;
    isBlink = true;
    StartCoroutine(Wait(0.2f));
  }
}

void EBoxer::Moving() {
  const float x = transform().position().x, hx = trTarget ? trTarget->position().x : x;
  // Less than 1 unit apart the gap truncates to 0 and the old velocity is kept, which carries it
  // on until the front probe finds him.
  if (rig && static_cast<int>(std::abs(x - hx)) > 0) rig->SetVelocity({x > hx ? -speed : speed, rig->velocity().y});
  if (x != hx && !isHitPlayer) return;
  if (rig) rig->SetVelocity({0, 0});
  if (!isHitPlayer || isDie || totalHit < 1 || isBlink) return;
  if (GameData::playerHasSheild) {
    cause_ = "shield";
    // Only marks the death; the next Update runs Die.
    isDie = true;
    return;
  }
  TavloPlayerController* hero = rules::Hero();
  if (!hero || hero->immotal) return;
  rules::HurtHero(hero);
}

void EBoxer::ActiveCrazyState() {
  if (trTarget && std::abs(transform().position().x - trTarget->position().x) < 1.5f) Play(animHit);
  const float dt = Time::deltaTime;
  if (!isCrazy) {
    timeToCrazy += dt;
    if (timeToCrazy < 3) return;
    if (sAnim) sAnim->SetAnimation(0, animHit, true);
    if (gLHand) gLHand->SetActive(true);
    if (gRHand) gRHand->SetActive(true);
    isCrazy = true;
    timeToCrazy = 0;
    speed = crazySpeed;
  }
  timeToNormal += dt;
  if (timeToNormal < 5) return;
  if (sAnim) sAnim->SetAnimation(0, animWalk, true);
  if (gLHand) gLHand->SetActive(false);
  if (gRHand) gRHand->SetActive(false);
  isCrazy = false;
  timeToNormal = 0;
  speed = normalSpeed;
}

void EBoxer::FlipX(int n) {
  Vector3 s = transform().localScale();
  transform().SetLocalScale({static_cast<float>(n), s.y, s.z});
}

void EBoxer::ChangeLayerID(int layerID) {
  // Only the direct children change layer; the boxer's own object keeps its layer.
  for (Transform* ch : transform().children()) ch->gameObject()->SetLayer(layerID);
}

Coroutine EBoxer::Wait(float seconds) {
  ChangeLayerID(kLayerBlink);
  if (sAnim) sAnim->color.a = 0.5f;
  // Six changes and the last wait make 7 x 0.2 = 1.4 s; odd rounds show it in full, even ones at
  // half alpha.
  for (int i = 1; i <= 6; ++i) {
    co_await WaitForSeconds(seconds);
    if (sAnim) sAnim->color.a = i % 2 == 1 ? 1.f : 0.5f;
  }
  co_await WaitForSeconds(seconds);
  if (sAnim) sAnim->color.a = 1;
  isBlink = false;
  ChangeLayerID(kLayer);
}

void EBoxer::Blink() { StartCoroutine(Wait(0.2f)); }

void EBoxer::Die() {
  if (counted_) return;
  isDie = true;
  if (rig) {
    rig->SetVelocity({0, 0});
    rig->SetGravityScale(0);
  }
  Play(animDie);
  if (Transform* part = transform().GetChild(0))
    if (auto* box = part->gameObject()->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  if (sAnim) {
    sAnim->color.a = Mathf::Lerp(sAnim->color.a, 0.1f, 2 * Time::deltaTime);
    // From full alpha the gap to 0.1 has to shrink from 0.9 to 0.1, which takes about 1.1 s. After
    // a last stomp Wait goes on writing the alpha for 1.4 s, so the count comes only after that.
    if (sAnim->color.a > 0.2f) return;
  }
  counted_ = true;
  rules::CountFadedKill(gameObject(), cause_);
}

bool EBoxer::OnBulletHit(Bullet& ball, BulletContact contact) {
  if (contact != BulletContact::Trigger) return false;
  ball.Explode();
  // Tested before the hit is taken, so a ball that meets a dying boxer does not change the cause.
  // isBlink is not asked: fireballs count during a blink.
  if (!isDie && totalHit > 0) cause_ = "fireball";
  totalHit -= 1;
  ball.HitSound();
  // No later contact takes it for a fireball.
  ball.gameObject()->tag = "Untagged";
  return true;
}

void EBoxer::OnTriggerEnter2D(Collider2D* other) {
  GameObject* g = other ? other->gameObject() : nullptr;
  if (!g) return;
  if (g->GetComponent<SnailNew>()) {
    if (!isDie) cause_ = "shell";
    Die();
  }
}

}  // namespace tavlo
