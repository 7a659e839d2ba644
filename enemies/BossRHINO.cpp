/*
 * Runs the rhino fight from the physics step: FixedUpdate waits for the arena trigger, probes for
 * a wall ahead and hands over to Patrol or Angry, which set the speed. Hits and the shield kill
 * lower totalHit; the next Patrol or Angry that finds it at zero or below calls Die, which starts
 * ShowWinDialog once. The sign of the x scale is the heading shared by the wall probe, the charge
 * and the flip.
 */
#include "enemies/BossRHINO.h"

#include <cmath>

#include "core/GameController.h"
#include "core/GameData.h"
#include "enemies/Bullet.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "hero/TavloAction.h"
#include "hero/TavloPlayerController.h"
#include "level/LevelObjects.h"
#include "screens/UIGameController.h"

namespace tavlo {

namespace {
using PS = TavloPlayerController::PlayerState;
constexpr float kPartBlinkStep = 0.2f;

UIGameController* Hud() {
  if (GameController* gc = GameController::Instance.get())
    if (gc->ui) return gc->ui.get();
  return UIGameController::instance.get();
}
}  // namespace

void BossRHINO::Awake() { BossStatus::Join(this, this); }

float BossRHINO::HealthFill() const {
  // A rhino made with no hits shows an empty bar rather than 0/0.
  if (startHealth <= 0) return 0;
  return static_cast<float>(totalHit) / startHealth;
}

BossStatus::View BossRHINO::BossView() const {
  // Indexed by the value of bossState, so the names must stay in the order of BOSS_STATE, 0 to 5.
  static const char* const kStates[] = {"DIE", "IDLE", "RUN", "ATTACK", "STUN", "JUMP_UP"};
  View v;
  v.kind = kind;
  v.state = kStates[static_cast<int>(bossState)];
  v.hitsLeft = totalHit;
  v.hurtable = !isBlink;
  v.fightStarted = meetPlayer;
  v.dead = died_;
  UIGameController* hud = Hud();
  v.healthBar = hud && hud->imgHealth ? hud->imgHealth->fillAmount() : HealthFill();
  return v;
}

void BossRHINO::Start() {
  rig = GetComponent<Rigidbody2D>();
  sAnim = GetComponent<SkeletonAnimation>();
  curGravity = rig ? rig->gravityScale() : 1;
  timeStun = bossType == BOSS_TYPE::RHINO_ANGRI ? 2.f : 3.f;
  if (GameController* gc = GameController::Instance.get()) {
    trTarget = gc->gPlayer;
    gc->isBossDie = false;
  }
  bossState = BOSS_STATE::IDLE;
  if (bossType == BOSS_TYPE::RHINO) PlayAnimation(run, false);
  jumpStep = 3;
  startHealth = static_cast<float>(totalHit);
  // What is dead or blinking no longer touches the hero.
  Physics2D::IgnoreLayerCollision(kLayerHero, kLayerDead, true);
}

void BossRHINO::FixedUpdate() {
  TavloPlayerController* hero = objects::HeroController();
  if (!hero || hero->playerState == PS::DIE) return;
  GameController* gc = GameController::Instance.get();
  if (!meetPlayer) {
    TavloAction* action = TavloAction::instance.get();
    if (!action || !action->check) return;
    meetPlayer = true;
    if (warning) {
      warning->transform().SetParent(nullptr, true);
      warning->Play();
    }
    if (UIGameController* hud = Hud(); hud && hud->imgHealthParent) hud->imgHealthParent->gameObject()->SetActive(true);
    if (gc) gc->isMeetBoss = true;
    return;
  }
  const Vector3 p = transform().position();
  if (std::abs(p.x - hero->transform().position().x) > kActRange) return;
  const float sx = transform().localScale().x;
  const float reach = bossType == BOSS_TYPE::RHINO ? 0.9f : 1.f;
  // The probe points the way the rhino moves: at x 10 with scale 1 and reach 0.9 it runs from 10
  // to 9.1, 0.3 above its origin. Patrol and Angry read hitWall, so it comes before them.
  hitWall = Physics2D::Linecast({p.x, p.y + 0.3f}, {p.x - sx * reach, p.y + 0.3f}, lmMap);
  if (bossType == BOSS_TYPE::RHINO_ANGRI || (bossType == BOSS_TYPE::RHINO && GameData::level == 30))
    Angry();
  else if (bossType == BOSS_TYPE::RHINO && GameData::level == 10)
    Patrol();
}

void BossRHINO::Patrol() {
  if (totalHit <= 0) return Die();
  if (hitWall) {
    GameObject* wall = hitWall.gameObject();
    // A wall whose tag contains "Block" does not turn the patrol; any other one does.
    if (!wall || wall->tag.find("Block") == std::string::npos) FlipRHINO();
  }
  // A positive scale moves left: scale 1 and speed 3 give -3. The vertical speed is kept so that
  // falling goes on.
  if (rig) rig->SetVelocity({-(transform().localScale().x * moveSpeed), rig->velocity().y});
}

void BossRHINO::Charge() {
  if (rig) rig->SetVelocity({-(transform().localScale().x * moveSpeed), rig->velocity().y});
}

// Level 30 charges at once and leaps on the way right; elsewhere the rhino holds back until the
// hero is at the cue distance. A step that finds a wall flips without charging, and the charge
// resumes in a later step.
void BossRHINO::Angry() {
  if (totalHit <= 0) return Die();
  if (hitWall) {
    FlipRHINO();
  } else if (GameData::level == 30) {
    Charge();
    if (transform().localScale().x > 0) {
      if (rig) rig->SetGravityScale(curGravity);
      PlayAnimation(run, false);
      bossState = BOSS_STATE::RUN;
    } else {
      if (rig) rig->SetGravityScale(0);
      TavloPlayerController* hero = objects::HeroController();
      const bool leftOfHero = hero && transform().position().x < hero->transform().position().x;
      // check allows one leap for each run to the right; FlipRHINO clears it at the next turn.
      if (bossState != BOSS_STATE::JUMP_UP && leftOfHero && !check) {
        bossState = BOSS_STATE::JUMP_UP;
        StartCoroutine(RhinoJumpUp());
        check = true;
      }
    }
  } else {
    TavloPlayerController* hero = objects::HeroController();
    const float d = hero ? Vector3::Distance(transform().position(), hero->transform().position()) : 0;
    // Both distances lose their fraction, so a cue of 6.5 matches from 6 up to just under 7. Once
    // isBeginAtt is set the distance no longer matters.
    if (std::trunc(d) == std::trunc(dis4Attack) || isBeginAtt) {
      if (!isBeginAtt) {
        FlipRHINO();
        isBeginAtt = true;
      }
      const float sx = transform().localScale().x;
      if (sx < 0) {
        Charge();
        PlayAnimation(attack, false);
        bossState = BOSS_STATE::ATTACK;
      } else if (sx > 0 && !isStun) {
        if (rig) rig->SetGravityScale(curGravity);
        Charge();
        PlayAnimation(run, false);
        bossState = BOSS_STATE::RUN;
      }
    }
  }
  if (isStun) {
    timeCountdown += Time::deltaTime;
    if (timeCountdown >= timeStun) {
      FlipRHINO();
      isStun = false;
      timeCountdown = 0;
    }
  }
}

Coroutine BossRHINO::RhinoJumpUp() {
  PlayAnimation(jumpUp, false);
  const TrackEntry* now = sAnim ? sAnim->GetCurrent(0) : nullptr;
  // Track 0 holds the leap by now: a duration of 0.7 s makes the wait 1 s, and without a skeleton
  // it is 0.3 s.
  co_await WaitForSeconds{(now ? now->duration : 0) + 0.3f};
  bossState = BOSS_STATE::RUN;
  if (rig) rig->SetGravityScale(1);
  PlayAnimation(run, false);
  Charge();
}

void BossRHINO::HurtRhino() {
  --totalHit;
  if (UIGameController* hud = Hud(); hud && hud->imgHealth) hud->imgHealth->SetFillAmount(HealthFill());
}

void BossRHINO::ChangeLayerID(int layerID) {
  for (Transform* ch : transform().children()) ch->gameObject()->SetLayer(layerID);
}

// Negating the x scale reverses both the charge and the wall probe, and clearing check permits a
// new leap.
void BossRHINO::FlipRHINO() {
  curPosY = transform().position().y;
  Vector3 s = transform().localScale();
  s.x = -s.x;
  transform().SetLocalScale(s);
  check = false;
}

void BossRHINO::PlayAnimation(const std::string& anim, bool stunned) {
  if (!sAnim) return;
  // Angry asks for its clip in step after step, so one already on the track is left alone; setting
  // it again would restart it.
  if (const TrackEntry* now = sAnim->GetCurrent(0); now && now->animationName == anim) return;
  sAnim->SetAnimation(0, anim, !stunned);
}

void BossRHINO::Die() {
  // died_ is the guard and not bossState, as ShieldKill has already set DIE before Die first runs.
  if (died_) return;
  died_ = true;
  bossState = BOSS_STATE::DIE;
  if (GameController* gc = GameController::Instance.get()) gc->isBossDie = true;
  if (sAnim) sAnim->SetAnimation(0, die, false);
  if (Transform* third = transform().GetChild(2)) third->gameObject()->SetLayer(kLayerHero);
  if (TavloAction* action = TavloAction::instance.get()) action->SetStarFinish();
  StartCoroutine(ShowWinDialog());
}

Coroutine BossRHINO::ShowWinDialog() {
  GameController* gc = GameController::Instance.get();
  if (gc) {
    gc->SetNextLevel();
    if (gc->gGameGUI) gc->gGameGUI->SetActive(false);
  }
  co_await WaitForSeconds{2.f};
  GameData::scores += static_cast<float>(score);
  if (TavloPlayerController* hero = objects::HeroController()) hero->isMoveToCastle = true;
  if (GameController* g = GameController::Instance.get()) g->ShowDialogLevelComplete();
  // Last: switching its own object off ends this routine.
  gameObject()->SetActive(false);
}

Coroutine BossRHINO::Wait(float seconds) {
  Physics2D::IgnoreLayerCollision(kLayerHero, kLayerEnemy, true);
  auto* sprite = GetComponent<SpriteRenderer>();
  bool on = false;
  for (int i = 0; i < 7; ++i) {
    if (sprite) sprite->SetEnabled(on);
    on = !on;
    co_await WaitForSeconds{seconds};
  }
  if (sprite) sprite->SetEnabled(true);
  Physics2D::IgnoreLayerCollision(kLayerHero, kLayerEnemy, false);
  isBlink = false;
}

void BossRHINO::ShieldKill() {
  if (GameController* gc = GameController::Instance.get()) {
    gc->UpdateMission(gameObject()->name);
    gc->UpdateEnemy();
  }
  bossState = BOSS_STATE::DIE;
  // Alive stays true while hits are left, even in state DIE, so the count has to drop to 0 as
  // well; this also lets the physics step reach Die.
  totalHit = 0;
}

bool BossRHINO::FireballHit(Bullet& ball, BulletContact contact, Component& part) {
  if (contact != BulletContact::Trigger || ball.gameObject()->tag != "Bullet") return false;
  ball.Explode();
  HurtRhino();
  isBlink = true;
  part.StartCoroutine(PartBlink(kPartBlinkStep));
  ball.gameObject()->tag = "Untagged";
  return true;
}

BossRHINO* BossRHINO::Of(const Component& part) {
  Transform* up = part.transform().parent();
  return up ? up->gameObject()->GetComponent<BossRHINO>() : nullptr;
}

TavloPlayerController* BossRHINO::TouchedBy(Collider2D* otherCollider) {
  GameObject* other = otherCollider ? otherCollider->gameObject() : nullptr;
  if (!other || other->tag != "TavloPlayer" || !Alive()) return nullptr;
  if (GameData::playerHasSheild) {
    ShieldKill();
    return nullptr;
  }
  return other->GetComponent<TavloPlayerController>();
}

Coroutine BossRHINO::PartBlink(float step) {
  // The routine is started on the part's component, so the rhino is held by a Ref and tested after
  // each wait before its members are used.
  Ref<BossRHINO> self = this;
  // Start made the hero's layer ignore this one, so during the blink the parts neither hurt him
  // nor take a stomp.
  ChangeLayerID(kLayerDead);
  if (sAnim) sAnim->color.a = 0.5f;
  for (int i = 0; i < 7; ++i) {
    co_await WaitForSeconds{step};
    if (!self) co_return;
    // Even steps show it fully and odd ones at half: 1 after 0.2 s, 0.5 after 0.4 s, and so on to
    // 1 after 1.4 s.
    if (sAnim) sAnim->color.a = i % 2 == 0 ? 1.f : 0.5f;
  }
  if (sAnim) sAnim->color.a = 1;
  isBlink = false;
  ChangeLayerID(kLayerParts);
}

}  // namespace tavlo
