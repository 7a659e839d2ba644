/*
 * Carries a boss from its first meeting with the hero to the end of the level. CheckMeetPlayer
 * opens the fight and drives the virtual Move; stomps and fireballs go through Hurt, whose checks
 * guard TakeHit, while the hero's touch goes through BodyContact. TakeHit closes the boss to
 * further hits and animHurt opens it again, so `hurtable`, the object's layer and the ignored
 * layer pair belong together. The last hit and a shielded touch both set the state to die and then
 * call Die.
 */
#include "enemies/bosses/BossBase.h"

#include <cmath>

#include "core/EventDispatcher.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "enemies/Enemy.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "hero/FunctionItem.h"
#include "hero/PlayerDie.h"
#include "hero/TavloAction.h"
#include "hero/TavloPlayerController.h"
#include "screens/UIGameController.h"

namespace tavlo {

namespace {
using PlayerState = TavloPlayerController::PlayerState;

TavloPlayerController* TheHero() { return TavloPlayerController::Instance.get(); }
// A missing hero counts as dead, so code that has passed this test may use the pointer.
bool HeroDead(const TavloPlayerController* h) { return !h || h->playerState == PlayerState::DIE; }

// The engine call asks whether to ignore the pair, hence the negation. The setting belongs to the
// two layers, not to one boss, so every switch-off needs a later switch-on.
void SwitchHeroEnemyContacts(bool on) {
  Physics2D::IgnoreLayerCollision(BossBase::kLayerHero, BossBase::kLayerLive, !on);
}
}  // namespace

void BossBase::Awake() {
  BossStatus::Join(this, this);
  // References that are already set are kept; only empty ones are looked up on this object.
  if (!sAnim) sAnim = GetComponent<SkeletonAnimation>();
  if (!rig) rig = GetComponent<Rigidbody2D>();
}

void BossBase::Start() { Idle(); }

void BossBase::Update() {
  CheckMeetPlayer();
  if (state == StateBoss::move) Move();
}

// The hero bounces even when Hurt refuses the hit, for instance during the blink.
bool BossBase::OnStomp(TavloPlayerController& hero) {
  hero.JumpEnemy();
  Hurt();
  return true;
}

bool BossBase::OnHeadHit(TavloPlayerController& hero) {
  // Jumping into a boss from below or the side: the shield does not help, and it takes nothing.
  if (GameData::playerHasSheild || hero.immotal) return true;
  if (!GameData::playerHasMush && !GameData::playerCanShoot) Log::Info("Die2");
  Enemy::HurtHero(&hero, false);
  return true;
}

// The waiting boss loops its `run` clip, not the one in `idle`.
void BossBase::Idle() {
  if (sAnim) sAnim->SetAnimation(0, run, true);
}

void BossBase::Attack() {
  if (sAnim) sAnim->SetAnimation(0, attack, true);
}

void BossBase::Move() {
  // Called every frame: `run` starts once and then keeps playing.
  if (state != StateBoss::attack) PlayAnimation(run, true);
  // A positive x scale walks left: scale 1 and speed 2.5 give -2.5. The vertical speed is passed
  // through so that falling goes on undisturbed.
  if (Rigidbody2D* body = rig.get()) body->SetVelocity({-(transform().localScale().x * moveSpeed), body->velocity().y});
}

// With hits left, a clip that is already playing is not restarted; without any, `die` replaces
// whatever was asked for. `isStun` is handed on as the loop flag.
void BossBase::PlayAnimation(const std::string& anim, bool isStun) {
  if (!sAnim) return;
  if (totalHit > 0) {
    TrackEntry* cur = sAnim->GetCurrent(0);
    if (!cur || cur->animationName != anim) sAnim->SetAnimation(0, anim, isStun);
  } else {
    sAnim->SetAnimation(0, die, isStun);
  }
}

void BossBase::CheckMeetPlayer() {
  TavloPlayerController* hero = TheHero();
  if (HeroDead(hero)) return;
  TavloAction* action = TavloAction::instance.get();
  if (action && action->check && !checkMeetPlayer) {
    // The bar's full mark is taken now, so changes to totalHit before the fight still count as
    // full health.
    startHealth = totalHit;
    checkMeetPlayer = true;
    ui = UIGameController::instance;
    if (GameObject* effect = warning.get()) {
      effect->SetActive(true);
      // Detached with its world position kept, so the effect does not travel with the boss.
      effect->transform().SetParent(nullptr, true);
    }
    if (ui && ui->imgHealthParent) ui->imgHealthParent->gameObject()->SetActive(true);
    // A mark of its own keeps the event to one post even if checkMeetPlayer is cleared and the
    // fight opens again.
    if (!meetPosted_) {
      meetPosted_ = true;
      EventDispatcherExtension::PostEvent(this, EventID::MeetPlayer);
    }
  }
  GameController* gc = GameController::Instance.get();
  if (!gc || !gc->gPlayer) return;
  const float distance = std::fabs(transform().position().x - gc->gPlayer->position().x);
  // Only the horizontal distance counts. In state move, Update calls Move again in the same frame,
  // so an override must bear repeated calls.
  if (distance <= kMeetDistance && totalHit >= 1 && state != StateBoss::die && checkMeetPlayer) Move();
}

void BossBase::ShowHealth() {
  // `ui` is filled when the fight starts; before that the current HUD is used.
  UIGameController* hud = ui ? ui.get() : UIGameController::instance.get();
  if (!hud || !hud->imgHealth) return;
  // No hits at the start would be 0/0: the bar then reads empty.
  hud->imgHealth->SetFillAmount(startHealth > 0 ? static_cast<float>(totalHit) / startHealth : 0.f);
}

void BossBase::Hurt() {
  if (!checkMeetPlayer || totalHit < 1 || !hurtable) return;
  Log::Info("hurt");
  SwitchHeroEnemyContacts(false);
  if (TavloPlayerController* hero = TheHero()) hero->chekHitBoss = true;
  TakeHit();
}

// Makes no checks of its own: a caller has to test `hurtable` and the hits left first, as Hurt
// does.
void BossBase::TakeHit() {
  gameObject()->SetLayer(0);
  hurtable = false;
  StartCoroutine(animHurt());
  --totalHit;
  ShowHealth();
  if (totalHit <= 0) {
    state = StateBoss::die;
    Die();
  }
}

void BossBase::Tint(float alpha) {
  if (sAnim) sAnim->color = Color{1, 1, 1, alpha};
}

Coroutine BossBase::animHurt() {
  // Each pass takes 0.2 s and adds 0.1, so a blink started from 0 makes ten passes, 2 s in all.
  while (timer <= 1) {
    timer += 0.1f;
    Tint(0.5f);
    co_await WaitForSeconds(0.1f);
    Tint(1);
    co_await WaitForSeconds(0.1f);
  }
  hurtable = true;
  if (TavloPlayerController* hero = TheHero()) hero->chekHitBoss = false;
  SwitchHeroEnemyContacts(true);
  gameObject()->SetLayer(kLayerLive);
  // Back to 0, or the next blink would end before its first pass.
  timer = 0;
}

void BossBase::Die() {
  if (died_) return;
  died_ = true;
  // The play screen stops its timer and its background pause for a beaten boss.
  if (GameController* gc = GameController::Instance.get()) gc->isBossDie = true;
  StartCoroutine(animHurt());
  if (sAnim) sAnim->SetAnimation(0, die, false);
  // Comes before the switch-off below is started: both delays are 2 s, and the dialog has to fall
  // due first.
  ShowWinDialog();
  if (Rigidbody2D* body = rig.get()) Destroy(body);
  gameObject()->SetLayer(0);
  StartCoroutine(Helper::StartAction(
      [self = Ref<BossBase>(this)] {
        // The reference is tested because the boss may be destroyed during the delay.
        if (self) self->gameObject()->SetActive(false);
      },
      kSwitchOffDelay));
}

void BossBase::ShowWinDialog() {
  GameData::scores += score;
  if (TavloPlayerController* hero = TheHero()) hero->isMoveToCastle = true;
  StartCoroutine(Helper::StartAction(
      [] {
        // The controller is looked up when the dialog is due, not kept from the moment of death.
        if (GameController* gc = GameController::Instance.get()) gc->ShowDialogLevelComplete();
      },
      kDialogDelay));
  if (GameController* gc = GameController::Instance.get()) gc->SetNextLevel();
  GameData::isCheckPoint = false;
  if (TavloAction* action = TavloAction::instance.get()) action->SetStarFinish();
}

// Move reads the sign of the x scale, so mirroring the boss also reverses its walk.
void BossBase::FlipRHINO() {
  Vector3 p = transform().position();
  curPosY = p.y;
  Vector3 s = transform().localScale();
  s.x = -s.x;
  transform().SetLocalScale(s);
}

void BossBase::OnTriggerEnter2D(Collider2D* other) {
  if (other && other->gameObject()) BodyContact(other->gameObject());
}

void BossBase::BurstBullet(GameObject* bullet) {
  if (auto* anim = bullet->GetComponent<Animator>()) anim->Play("Explosive_Bullet");
}

void BossBase::ShieldedKill() {
  if (GameController* gc = GameController::Instance.get()) {
    gc->UpdateMission(gameObject()->name);
    gc->UpdateEnemy();
  }
  // Set before Die because the attack loops of derived bosses run until they see this state.
  state = StateBoss::die;
  Die();
}

void BossBase::ShrinkHero(TavloPlayerController& hero) {
  GameData::playerHasMush = false;
  GameData::playerCanShoot = false;
  if (hero.item) hero.item->SetPlayerNormal();
  hero.immotal = true;
}

// A shielded hero kills the boss at once, whatever hits it has left. A hero with the mushroom
// shrinks only while grounded, and one without it dies only when his vertical speed is at rest, so
// a hero falling onto the boss is not hurt here.
void BossBase::BodyContact(GameObject* other) {
  TavloPlayerController* hero = TheHero();
  // A dead boss touches nobody: a shielded kill counts once, and a dying boss shrinks no one.
  if (!died_ && other->name == "TavloPlayer" && !HeroDead(hero) && totalHit > 0 && !hero->immotal && hurtable) {
    if (GameData::playerHasSheild) {
      ShieldedKill();
    } else if (GameData::playerHasMush) {
      if (hero->isGrounded()) {
        ShrinkHero(*hero);
        SwitchHeroEnemyContacts(false);
        // No blink runs in this case, so the contacts are restored by a timer after 1 s.
        StartCoroutine(Helper::StartAction([] { SwitchHeroEnemyContacts(true); }, 1.f));
      }
    } else if (hero->rig2d && Physics2D::IsResting(hero->rig2d->velocity().y)) {
      Log::Info("die111");
      if (hero->playerDie) hero->playerDie->Die();
    }
  }
  // The fireball bursts even when Hurt refuses the hit.
  if (other->CompareTag("Bullet")) {
    BurstBullet(other);
    Hurt();
  }
}

const char* BossBase::StateName() const {
  switch (state) {
    case StateBoss::idle:
      return "idle";
    case StateBoss::move:
      return "move";
    case StateBoss::attack:
      return "attack";
    case StateBoss::die:
      return "die";
    case StateBoss::hurt:
      return "hurt";
  }
  return "idle";
}

BossStatus::View BossBase::BossView() const {
  View v;
  v.kind = bossKind;
  v.state = StateName();
  v.hitsLeft = totalHit;
  v.hurtable = hurtable;
  v.fightStarted = checkMeetPlayer;
  v.dead = died_;
  UIGameController* hud = UIGameController::instance.get();
  // Without a HUD the bar is reported as full.
  v.healthBar = hud && hud->imgHealth ? hud->imgHealth->fillAmount() : 1.f;
  return v;
}

}  // namespace tavlo
