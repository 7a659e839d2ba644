/*
 * Moves the minion up and down while the boss's fight runs and takes it through death and return.
 * Stomps, bullets, a shielded hero's touch and the boss's death event all end in SpiderHurt, which
 * starts the fall and a timer; SpawnEnemySpider then brings the spider back. In between, the die
 * flag stops the bobbing and the harm to the hero.
 */
#include "enemies/bosses/Spider.h"

#include "core/EventDispatcher.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "enemies/bosses/BossBase.h"
#include "enemies/bosses/BossSpider.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/FunctionItem.h"
#include "hero/PlayerDie.h"
#include "hero/TavloPlayerController.h"

namespace tavlo {

namespace {
// `on` is inverted for the call, and the switch works on the two whole layers, not on this spider
// alone.
void SwitchHeroEnemyContacts(bool on) { Physics2D::IgnoreLayerCollision(8, 12, !on); }
}  // namespace

void Spider::Start() {
  const Vector3 p = transform().position();
  startPos = {p.x, p.y};
  rb = GetComponent<Rigidbody2D>();
  box = GetComponent<BoxCollider2D>();
  if (!anim) anim = GetComponent<Animator>();
  // Placed on its own in a level: it serves the level's spider boss.
  if (!boss) boss = GameObject::FindObjectOfType<BossSpider>();
  Physics2D::IgnoreLayerCollision(9, 12, true);
  EventDispatcherExtension::RegisterListener(this, EventID::DieBossSpider, [this](const std::any&) { SpiderHurt(); });
  startSpeed = speedMove;
}

void Spider::FixedUpdate() {
  BossSpider* b = boss.get();
  if (!b || !b->checkMeetPlayer || die) return;
  const float y = transform().position().y;
  // Each end sets the direction outright, so an overshoot cannot flip it back and forth: with a
  // start at y 10 it turns down at 10 and up at 6.5.
  if (y >= startPos.y) speedMove = -startSpeed;
  if (y <= startPos.y - kBobDepth) speedMove = startSpeed;
  transform().Translate({0, speedMove * Time::deltaTime, 0});
}

bool Spider::OnStomp(TavloPlayerController& hero) {
  hero.JumpEnemy();
  SpiderHurt();
  return true;
}

void Spider::SpiderHurt() {
  // A second hit before the return, such as the boss's death right after a stomp, adds no score
  // and starts no second timer.
  if (die) return;
  die = true;
  GameData::scores += 100;
  if (rb) rb->SetBodyType(RigidbodyType2D::Dynamic);
  if (anim) anim->Play("die");
  GameData::FadeTo(0, 2.2f, gameObject());
  if (Transform* first = transform().GetChild(0)) first->gameObject()->SetActive(false);
  Tween::MoveY(gameObject(), -5, 2, TweenSpace::World, true);
  SwitchHeroEnemyContacts(false);
  StartCoroutine(Helper::StartAction(
      [self = Ref<Spider>(this)] {
        if (self) self->SpawnEnemySpider();
      },
      kBackAfter));
}

void Spider::SpawnEnemySpider() {
  SwitchHeroEnemyContacts(true);
  // The fall has to end before the position is set, or it could go on moving the spider.
  Tween::Kill(gameObject());
  die = false;
  if (anim) anim->Play("run");
  if (rb) {
    rb->SetGravityScale(0);
    rb->SetIsKinematic(true);
  }
  const Vector3 p = transform().position();
  // 0.3 above the start is past the upper limit, so the next bob step heads down.
  transform().SetPosition({startPos.x, startPos.y + 0.3f, p.z});
  if (box) box->SetEnabled(true);
  if (Transform* first = transform().GetChild(0)) first->gameObject()->SetActive(true);
  if (auto* sr = GetComponent<SpriteRenderer>()) {
    sr->color = Color::white();
    sr->sortingOrder = 4;
  }
}

void Spider::OnTriggerEnter2D(Collider2D* otherCollider) {
  GameObject* other = otherCollider ? otherCollider->gameObject() : nullptr;
  if (!other) return;
  TavloPlayerController* hero = TavloPlayerController::Instance.get();
  // The touch counts only from low enough: a spider at y 5 ignores a hero at 5.4 or higher, which
  // leaves room for a stomp.
  if (!die && other->name == "TavloPlayer" && hero && hero->playerState != TavloPlayerController::PlayerState::DIE &&
      hero->transform().position().y < transform().position().y + 0.4f && !hero->immotal) {
    if (GameData::playerHasSheild) {
      if (GameController* gc = GameController::Instance.get()) {
        gc->UpdateMission(gameObject()->name);
        gc->UpdateEnemy();
      }
      SpiderHurt();
    } else if (!GameData::playerHasMush) {
      if (hero->playerDie) hero->playerDie->Die();
    } else {
      BossBase::ShrinkHero(*hero);
      if (rb) rb->SetVelocity({0, 0});
    }
  }
  if (other->CompareTag("Bullet")) {
    if (auto* a = other->GetComponent<Animator>()) a->Play("Explosive_Bullet");
    SpiderHurt();
  }
}

}  // namespace tavlo
