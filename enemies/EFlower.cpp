/*
 * Moves a flower between its start and two points above it, and fades it out when it dies.
 * FixedUpdate decides what a step does: nothing but a stopped animation when the hero is far,
 * nothing while he is above, one step of Die for a dead flower, otherwise Cycle. isDes1 and isDes2
 * record which waits are over and so choose the next target. The bullet and hero handlers only set
 * isDie and the cause, and leave the fade and the count to later steps.
 */
#include "enemies/EFlower.h"

#include <cmath>

#include "core/GameData.h"
#include "enemies/Bullet.h"
#include "enemies/EnemyRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void EFlower::Start() {
  vCurDes = transform().position();
  vDes1 = vCurDes + Vector3{0, 1.5f, 0};
  vDes2 = vCurDes + Vector3{0, 3.5f, 0};
  sAnim = GetComponent<SkeletonAnimation>();
  if (sAnim) sAnim->SetEnabled(false);
  rules::Track(this, [](const Component& c) { return static_cast<const EFlower&>(c).isDie; });
}

void EFlower::FixedUpdate() {
  TavloPlayerController* hero = rules::Hero();
  if (!hero) return;
  const Vector3 p = transform().position();
  if (std::abs(p.x - hero->transform().position().x) >= 10) {
    if (sAnim) sAnim->SetEnabled(false);
    return;
  }
  if (sAnim) sAnim->SetEnabled(true);
  const bool above = rules::HitsHero(rules::Cast(p, {p.x + 0.3f, p.y + 1.5f}, lmPlayer)) ||
                     rules::HitsHero(rules::Cast(p, {p.x - 0.1f, p.y + 1.5f}, lmPlayer)) ||
                     rules::HitsHero(rules::Cast(p, {p.x + 0.1f, p.y + 1.5f}, lmPlayer));
  // Tested before isDie, so a fade in progress pauses as well while the hero is above.
  if (above) return;
  if (isDie) {
    if (!hero->immotal) Die();
    return;
  }
  Cycle();
}

void EFlower::MoveTowards(Vector3 target) {
  const Vector3 p = transform().position();
  const Vector3 d = target - p;
  const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const float step = speed * Time::deltaTime;
  // The last step lands exactly on the target instead of passing it. Cycle compares positions for
  // equality, so without this its waits would not start. With speed 2 and a step of 0.02 s it
  // covers 0.04 at a time.
  transform().SetPosition(len <= step || len == 0 ? target : p + d * (step / len));
}

void EFlower::Cycle() {
  auto at = [this](Vector3 q) {
    const Vector3 d = transform().position() - q;
    return d.x == 0 && d.y == 0 && d.z == 0;
  };
  const float dt = Time::deltaTime;
  // Both flags false means rise to vDes1, isDes1 alone means go on to vDes2, and isDes2 means go
  // home. Both begin as true, so a new flower first sits out the wait at home.
  if (!isDes1 && !isDes2) MoveTowards(vDes1);
  if (at(vDes1)) {
    time2Change += dt;
    if (time2Change >= 2) {
      isDes1 = true;
      time2Change = 0;
    }
  }
  if (isDes1 && !isDes2) MoveTowards(vDes2);
  if (at(vDes2)) {
    time2Change1 += dt;
    if (time2Change1 >= 2) {
      isDes2 = true;
      time2Change1 = 0;
    }
  }
  if (isDes2) MoveTowards(vCurDes);
  const bool home = at(vCurDes);
  if (isDes1 && isDes2 && home) {
    time2Reset += dt;
    if (time2Reset >= 2) {
      isDes1 = isDes2 = false;
      time2Reset = 0;
    }
  }
  if (!sAnim) return;
  const TrackEntry* cur = sAnim->GetCurrent(0);
  const std::string playing = cur ? cur->animationName : std::string();
  // The clip is changed only when the wrong one of the two is playing; setting it on each step
  // would keep it at its first frame.
  if (home && playing == animFly) sAnim->SetAnimation(0, animNormal, true);
  if (!home && playing == animNormal) sAnim->SetAnimation(0, animFly, true);
}

// Each call is one step of the fade, and FixedUpdate calls again until the alpha is 0.5 or less.
// Without a skeleton there is nothing to fade and the first call counts the kill.
void EFlower::Die() {
  if (!isDie) cause_ = "shell";  // called from outside: a sliding snail
  isDie = true;
  if (counted_) return;
  if (sAnim) {
    sAnim->color.a = Mathf::Lerp(sAnim->color.a, 0.2f, 2 * Time::deltaTime);
    if (sAnim->color.a > 0.5f) return;
  }
  counted_ = true;
  rules::CountFadedKill(gameObject(), cause_);
}

bool EFlower::OnBulletHit(Bullet& ball, BulletContact contact) {
  if (contact != BulletContact::Trigger) return false;
  if (!isDie) cause_ = "fireball";
  isDie = true;
  ball.Explode();
  return true;
}

void EFlower::OnTriggerEnter2D(Collider2D* other) {
  GameObject* g = other ? other->gameObject() : nullptr;
  if (!g) return;
  if (rules::TagContains(g, "Tavlo")) {
    TavloPlayerController* hero = rules::HeroOn(g);
    if (GameData::playerHasSheild) {
      if (!isDie) cause_ = "shield";
      isDie = true;
    } else if (hero && !hero->immotal) {
      rules::HurtHero(hero);
    }
  }
}

}  // namespace tavlo
