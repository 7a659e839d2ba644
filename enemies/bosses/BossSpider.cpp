#include "enemies/bosses/BossSpider.h"

#include "core/EventDispatcher.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "hero/FunctionItem.h"
#include "hero/PlayerDie.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

void BossSpider::Start() {
  const Vector3 p = transform().position();
  posStart = {p.x, p.y};
  box = GetComponent<BoxCollider2D>();
  startMove = moveSpeed;
  std::erase_if(posRound, [](const Ref<Transform>& t) { return !t; });
  // Height markers carried in the boss's own template stay where they were put while it climbs.
  for (auto& t : posRound)
    if (t->IsChildOf(&transform())) t->SetParent(transform().parent(), true);
  // Checked once: without a height to climb to, the spider boss hangs still.
  if (posRound.empty()) Log::Error(Log::Cat("spider boss '", gameObject()->name, "': no heights to climb to"));
}

void BossSpider::Move() {
  if (posRound.empty()) return;
  CheckRound();
  transform().Translate({0, moveSpeed * Time::deltaTime, 0});
}

void BossSpider::CheckRound() {
  if (posRound.empty()) return;
  const float y = transform().position().y;
  if (y <= posStart.y) {
    moveSpeed = startMove;
    if (++rand >= static_cast<int>(posRound.size())) rand = 0;
  } else if (Transform* top = posRound[rand].get(); top && y > top->position().y) {
    moveSpeed = -startMove;
  }
}

void BossSpider::Hurt() {
  // Its own hit: no log line, no switch of the hero's enemy contacts, the hero's checks left on.
  if (!checkMeetPlayer || totalHit < 1 || !hurtable) return;
  TakeHit();
}

void BossSpider::Die() {
  if (died()) return;
  EventDispatcherExtension::PostEvent(this, EventID::DieBossSpider);
  if (Transform* first = transform().GetChild(0)) first->gameObject()->SetActive(false);
  if (box) box->SetEnabled(false);
  BossBase::Die();
}

void BossSpider::OnTriggerEnter2D(Collider2D* otherCollider) {
  GameObject* other = otherCollider ? otherCollider->gameObject() : nullptr;
  if (!other) return;
  TavloPlayerController* hero = TavloPlayerController::Instance.get();
  // A dead boss touches nobody; it does not ask whether it blinks.
  if (!died() && other->name == "TavloPlayer" && hero && hero->playerState != TavloPlayerController::PlayerState::DIE &&
      hero->transform().position().y < transform().position().y + 1 && totalHit > 0 && !hero->immotal) {
    if (GameData::playerHasSheild) {
      ShieldedKill();
    } else if (!GameData::playerHasMush) {
      if (hero->rig2d && Physics2D::IsResting(hero->rig2d->velocity().y)) {
        if (hero->playerDie) hero->playerDie->Die();
        if (box) box->SetEnabled(false);
      }
    } else if (hero->isGrounded()) {
      ShrinkHero(*hero);
    }
  }
  if (other->CompareTag("Bullet")) {
    BurstBullet(other);
    Hurt();
  }
}

}  // namespace tavlo
