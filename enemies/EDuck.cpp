/*
 * Runs the duck on the physics step. FixedUpdate probes for the hero above and in front, settles a
 * stomp or a touch, and then, while he lives and is within 10 units, moves, turns and advances the
 * attack clock. An attack sets isAttack, which keeps Moving off the animation until ChangeAnim has
 * thrown the stone and the clip is over. Bullets, shells and snails reach Die through the contact
 * handlers, and counted_ keeps its score and mission calls to one round per duck.
 */
#include "enemies/EDuck.h"

#include <cmath>

#include "core/GameData.h"
#include "core/SoundBase.h"
#include "enemies/Bullet.h"
#include "enemies/EDestroy.h"
#include "enemies/EStoneFly.h"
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

void EDuck::Start() {
  rig = GetComponent<Rigidbody2D>();
  trPlayer = rules::PlayerTransform();
  sAnim = GetComponent<SkeletonAnimation>();
  dir = {-1, 0};
  isDie = false;
  rules::KeepHeroOffDeadLayer();
  rules::Track(this, [](const Component& c) { return static_cast<const EDuck&>(c).isDie; });
}

bool EDuck::Playing(const std::string& name) const {
  const TrackEntry* cur = sAnim ? sAnim->GetCurrent(0) : nullptr;
  return cur && cur->animationName == name;
}

void EDuck::Play(const std::string& name) {
  // Setting a clip that is already playing would start it over, and Moving asks for one on each
  // physics step.
  if (sAnim && !Playing(name)) sAnim->SetAnimation(0, name, true);
}

void EDuck::FixedUpdate() {
  TavloPlayerController* hero = rules::Hero();
  if (!trPlayer) trPlayer = rules::PlayerTransform();
  if (!hero || !trPlayer) return;
  const Vector3 p = transform().position();
  const float sx = transform().localScale().x;
  hit1 = rules::Cast(p, {p.x + 0.3f, p.y + 1.2f}, lmPlayer);
  hit2 = rules::Cast(p, {p.x, p.y + 1.2f}, lmPlayer);
  hit3 = rules::Cast(p, {p.x - 0.25f, p.y + 1.2f}, lmPlayer);
  // The x scale is the facing, 1 for left. At p.x = 5 with sx = 1 this line runs from 5 to 4.4, on
  // the side the duck looks to.
  hitPlayer = rules::Cast({p.x, p.y + 0.3f}, {p.x - 0.6f * sx, p.y + 0.3f}, lmPlayer);

  if (!hero->immotal && !isDie && rules::HitsHero(hitPlayer)) {
    TavloPlayerController* touched = rules::HeroOn(hitPlayer.gameObject());
    if (GameData::playerHasSheild) {
      cause_ = "shield";
      Die();
    } else if (touched && !touched->immotal) {
      rules::HurtHero(touched);
    }
  }
  // A shield kill just above has already set isDie, so the same step cannot also be taken for a
  // stomp and bounce the hero.
  if ((rules::HitsHero(hit1) || rules::HitsHero(hit2) || rules::HitsHero(hit3)) && !rules::HeroDead(hero) &&
      !hero->immotal && !isDie) {
    isDie = true;
    hero->JumpEnemy();
    cause_ = "stomp";
    Die();
    if (rig) rig->SetVelocity({0, rig->velocity().y});
  }
  isCanMove = static_cast<bool>(rules::Cast({p.x - sx, p.y}, {p.x - sx, p.y - 1.5f}, lmMap));

  const Vector3 h = trPlayer->position();
  const Vector3 d = p - h;
  // The fade below waits as well: a dying duck stays as it is while the hero is dead or farther
  // than 10 units.
  if (rules::HeroDead(hero) || std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > 10) return;
  const bool right = p.x > h.x;
  if (isDie) {
    if (sAnim) {
      // The fade slows as it nears 0.2, so the duck is switched off at 0.5 on the way. From 1 with
      // steps of 0.02 s the alpha goes 0.968, 0.937 and so on, and passes 0.5 after about 25
      // steps.
      sAnim->color.a = Mathf::Lerp(sAnim->color.a, 0.2f, 2 * Time::deltaTime);
      if (sAnim->color.a <= 0.5f) gameObject()->SetActive(false);
    }
  } else {
    const bool back = static_cast<bool>(rules::Cast({p.x + sx, p.y}, {p.x + sx, p.y - 1}, lmMap));
    // With ground on both sides the duck moves freely. With none on either side it moves only when
    // the hero is to its left and at least the kept distance away. With ground on one side alone
    // Moving is not called and the velocity stays as it was.
    if (isCanMove) {
      if (back) Moving();
    } else if (!back && static_cast<int>(std::abs(p.x - h.x)) >= static_cast<int>(distanceWPlayer) && right) {
      Moving();
    }
  }
  FlipX(right ? 1 : -1);
  Attack_TIME();
}

void EDuck::Moving() {
  if (isDie || !trPlayer || !rig) return;
  const float x = transform().position().x, hx = trPlayer->position().x;
  // Both distances are cut to whole units, which makes the standing zone one unit wide. With
  // distanceWPlayer 4 the duck stands from 4 to just under 5, walks up at 5.2 and backs off at
  // 3.9; an exact comparison would have it twitch to and fro.
  const int d = static_cast<int>(std::abs(x - hx)), D = static_cast<int>(distanceWPlayer);
  const bool right = x > hx;
  const float vy = rig->velocity().y;
  if (d > D) {
    rig->SetVelocity({right ? -speed : speed, vy});
    if (!isAttack) Play(right ? animWalk : animMoveBack);
  } else if (d < D) {
    FlipX(right ? 1 : -1);
    if (!isAttack) Play(animMoveBack);
    rig->SetVelocity({right ? speed : -speed, vy});
  } else {
    rig->SetVelocity({0, vy});
    if (!isAttack) Play(animIdle);
  }
}

// Writes n itself as the x scale, so an x size other than 1 is not kept.
void EDuck::FlipX(int n) {
  Vector3 s = transform().localScale();
  transform().SetLocalScale({static_cast<float>(n), s.y, s.z});
}

void EDuck::Attack_TIME() {
  time2Attack += Time::deltaTime;
  if (time2Attack < 4) return;
  if (sAnim) sAnim->SetAnimation(0, animAtt, true);
  isAttack = true;
  SoundBase::Play(&SoundBase::bird_stone);
  time2Attack = 0;
  StartCoroutine(ChangeAnim());
}

Coroutine EDuck::ChangeAnim() {
  const TrackEntry* cur = sAnim ? sAnim->GetCurrent(0) : nullptr;
  // Attack_TIME has just set the attack clip, so this is its length: a clip of 1.2 s with
  // timeDelayAtt 0.5 throws after 0.7 s, and one shorter than the delay waits 0 s. The track entry
  // is read before the wait and not touched after it.
  co_await WaitForSeconds(std::max(0.f, (cur ? cur->duration : 0) - timeDelayAtt));
  Throw();
  if (sAnim) co_await sAnim->WaitForComplete(0);
  if (sAnim) sAnim->SetAnimation(0, animIdle, true);
  isAttack = false;
}

void EDuck::Throw() {
  Transform* point = transform().GetChild(0);
  if (!gStone || !point) {
    Log::Error(Log::Cat("EDuck: '", gameObject()->name, "' has no stone or no throw point; it throws nothing"));
    return;
  }
  const bool right = trPlayer && transform().position().x > trPlayer->position().x;
  dir = right ? Vector2{-1, 0} : Vector2{1, 0};
  GameObject* stone = Instantiate(gStone.get(), point->position());
  if (!stone) return;
  EStoneFly* fly = stone->GetComponent<EStoneFly>();
  if (fly) fly->vDir = dir;
  // Gives the stone its time limit; pooled stays false, so it is destroyed and not kept.
  stone->AddComponent<EDestroy>();
  // Only a stone that does not fly by itself is pushed. One that does gets a kinematic body in
  // EStoneFly::Start, which forces do not move.
  if (fly && !fly->isMoveForward)
    if (auto* body = stone->GetComponent<Rigidbody2D>())
      body->AddForce({right ? -powX : powX, powY}, ForceMode2D::Impulse);
}

void EDuck::Die() {
  isDie = true;
  // The colliders go off below, so with gravity left on the body would drop through the level
  // during the fade.
  if (rig) rig->SetGravityScale(0);
  if (Transform* part = transform().GetChild(1))
    if (auto* b = part->gameObject()->GetComponent<BoxCollider2D>()) b->SetEnabled(false);
  if (auto* b = GetComponent<BoxCollider2D>()) b->SetEnabled(false);
  if (counted_) return;
  counted_ = true;
  rules::PlayKilled();
  rules::Score(100);
  rules::Report(gameObject(), cause_);
  rules::Mission(gameObject()->name);
  rules::KillStatistic();
}

bool EDuck::OnBulletHit(Bullet& ball, BulletContact contact) {
  if (contact != BulletContact::Trigger) return false;
  // The first cause stands: a fireball that meets a dying duck still explodes, but does not rename
  // the death.
  if (!isDie) cause_ = "fireball";
  Die();
  ball.Explode();
  return true;
}

void EDuck::OnTriggerEnter2D(Collider2D* other) {
  GameObject* g = other ? other->gameObject() : nullptr;
  if (!g) return;
  if (g->layer() == Enemy::kLayerLive)
    if (Enemy* e = g->GetComponent<Enemy>()) {
      if (e->turboBoots == Enemy::TURBOR_BOOTS::ACTIVE) {
        if (!isDie) cause_ = "shell";
        Die();
      } else {
        // A walking enemy is turned round instead: a flip of 1 becomes -1.
        e->Flip(static_cast<int>(-e->flip), 1);
      }
    }
  if (g->GetComponent<SnailNew>()) {
    if (!isDie) cause_ = "shell";
    Die();
  }
}

TAVLO_OPERATION(EDuck, EndAttackEvent);

}  // namespace tavlo
