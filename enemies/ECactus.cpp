/*
 * Walks an enemy from Update until Die marks it, after which the same Update fades it out and
 * scores it once. The trigger handler and OnBulletHit set cause_ first and then call Die, which
 * reports that cause on its first call only. While the hero is dead Update does nothing, so walk
 * and fade both stand still.
 */
#include "enemies/ECactus.h"

#include "core/GameData.h"
#include "enemies/Bullet.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyRules.h"
#include "enemies/SnailNew.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void ECactus::Start() {
  rig = GetComponent<Rigidbody2D>();
  ske = GetComponent<SkeletonAnimation>();
  isDie = false;
  rules::KeepHeroOffDeadLayer();
  rules::Track(this, [](const Component& c) { return static_cast<const ECactus&>(c).isDie; });
}

void ECactus::Update() {
  if (rules::HeroDead(rules::Hero())) return;
  if (!isDie) return Moving();
  if (scored_) return;
  if (ske) {
    ske->color.a = Mathf::Lerp(ske->color.a, 0.2f, 2 * Time::deltaTime);
    // From full alpha the gap to 0.2 shrinks from 0.8 to 0.3, which takes about half a second.
    if (ske->color.a > 0.5f) return;
  }
  scored_ = true;
  gameObject()->SetActive(false);
  rules::PlayKilled();
  rules::Score(100);
}

void ECactus::FlipX(int n) {
  Vector3 s = transform().localScale();
  transform().SetLocalScale({static_cast<float>(n), s.y, s.z});
}

// The cast drops fractions, so the x scale must be a whole number: 1 becomes -1, but 0.8 would
// become 0.
void ECactus::TurnAbout() { FlipX(-static_cast<int>(transform().localScale().x)); }

void ECactus::Moving() {
  const Vector3 p = transform().position();
  const float f = transform().localScale().x > 0 ? -1.f : 1.f;
  isHitAhead = static_cast<bool>(rules::Cast({p.x, p.y + 0.5f}, {p.x + f * 0.6f, p.y + 0.5f}, lmMap));
  isHitDown = static_cast<bool>(rules::Cast({p.x + f * 0.5f, p.y}, {p.x + f * 0.5f, p.y - 0.4f}, lmMap));
  if (isHitAhead || !isHitDown || isTurnback) TurnAbout();
  // Worked out again, since a turn above makes f stale and the step must go the new way.
  const float g = transform().localScale().x > 0 ? -1.f : 1.f;
  transform().SetPosition(transform().position() + Vector3{g * speed * Time::deltaTime, 0, 0});
}

void ECactus::Die() {
  // Gravity goes off along with the box, as the body could fall without it during the fade.
  if (rig) rig->SetGravityScale(0);
  if (Transform* part = transform().GetChild(0))
    if (auto* box = part->gameObject()->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  if (!isDie) rules::Report(gameObject(), cause_);
  isDie = true;
}

bool ECactus::OnBulletHit(Bullet& ball, BulletContact contact) {
  if (contact != BulletContact::Trigger) return false;
  if (!isDie) cause_ = "fireball";
  Die();
  ball.Explode();
  return true;
}

void ECactus::OnTriggerEnter2D(Collider2D* other) {
  GameObject* g = other ? other->gameObject() : nullptr;
  if (!g) return;
  if (rules::TagContains(g, "Tavlo")) {
    TavloPlayerController* hero = rules::HeroOn(g);
    if (GameData::playerHasSheild) {
      // Counted once: a shielded touch during the fade finds it dying.
      if (!isDie) {
        cause_ = "shield";
        Die();
        // Mission and KillStatistic run for a shield kill only; the 100 points come from Update
        // whatever the cause.
        rules::Mission(gameObject()->name);
        rules::KillStatistic();
      }
    } else if (hero && !hero->immotal) {
      rules::HurtHero(hero);
    }
  }
  if (g->CompareTag("Enemy")) {
    // The other enemy is told as well, so that it can react to the meeting too.
    if (Enemy* en = g->GetComponent<Enemy>()) en->CheckTurnBack(&transform());
    TurnAbout();
    isTurnback = true;
  }
  if (g->GetComponent<SnailNew>()) {
    if (!isDie) cause_ = "shell";
    Die();
  }
}

void ECactus::OnTriggerExit2D(Collider2D* other) {
  GameObject* g = other ? other->gameObject() : nullptr;
  if (g && g->CompareTag("Enemy")) isTurnback = false;
}

}  // namespace tavlo
