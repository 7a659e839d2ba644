/*
 * Runs the hero's death once, from the fatal contact to the fall. Die marks the death, posts the
 * event, stops the controls, clears the powers in GameData and logs the level's end, and starts
 * two delayed steps. PlayerJumpDie waits half a second and carries him along an arc, while
 * EnableBoxPlayer turns his colliders off after its own delay, wCheckJumpDie. When the arc ends,
 * physics takes the body back.
 */
#include "hero/PlayerDie.h"

#include <cmath>

#include "core/EventDispatcher.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/Helper.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "hero/TavloPlayerController.h"
#include "hero/TestControllEditor.h"
#include "screens/UIGameController.h"
#include "services/LogEventFireBase.h"

namespace tavlo {

namespace {
// The play controller's remaining time, or `fallback` without one.
float PlayTimeLeft(float fallback) {
  if (auto* gc = GameController::Instance.get()) return gc->totalTime;
  return fallback;
}
// The boss health bar's fill, or 1 when there is none.
float BossHealthFill() {
  UIGameController* ui = UIGameController::instance.get();
  return ui && ui->imgHealth ? ui->imgHealth->fillAmount() : 1.f;
}
}  // namespace

void PlayerDie::Awake() {
  if (!tavloController) tavloController = GetComponent<TavloPlayerController>();
}

void PlayerDie::Start() {
  // Unlike Awake, this looks the controller up without a null test, so one assigned beforehand is
  // replaced.
  tavloController = GetComponent<TavloPlayerController>();
  Instance = this;
}

void PlayerDie::Die() {
  TavloPlayerController* tpc = tavloController.get();
  // A hero on his way to the castle cannot die. The flag is set before the event goes out, so a
  // listener that calls Die again is turned back here.
  if (die || (tpc && tpc->isMoveToCastle)) return;
  die = true;
  EventDispatcherExtension::PostEvent(this, EventID::DiePlayer);
  if (tpc) {
    if (tpc->testControll) tpc->testControll->MoveCancel();
    if (tpc->isAnimNormal()) tpc->anim->SetBool("die", true);
    if (tpc->ps_) tpc->ps_->gameObject()->SetActive(false);
    tpc->playerState = TavloPlayerController::PlayerState::DIE;
  }
  if (auto* gc = GameController::Instance.get()) gc->gameState = GameController::GAME_STATE::GAMEOVER;
  if (tpc && tpc->isAnimNormal()) tpc->anim->Play("dieNormal");

  GameData::playerCanShoot = false;
  GameData::playerHasMush = false;
  GameData::playerHasSheild = false;
  GameData::curHaveMush = false;
  GameData::curHaveShots = false;
  GameData::timeCurrentAfterRevive = PlayTimeLeft(GameData::timeCurrentAfterRevive);

  gameObject()->tag = "Untagged";
  if (!checkJumpPlayer) {
    StartCoroutine(PlayerJumpDie());
    checkJumpPlayer = true;
  }
  StartCoroutine(Helper::StartAction([this] { EnableBoxPlayer(); }, wCheckJumpDie));

  // The fraction is dropped: 300 in total with 180.5 left gives 119. Without a play controller the
  // two terms are equal and the result is 0.
  const int duration = static_cast<int>(GameData::totalTime - PlayTimeLeft(GameData::totalTime));
  const int position = static_cast<int>(transform().position().x);
  std::string killedByBoss;
  // Map type 7 sends "true" once the boss bar is below full and "false" at full or without a bar;
  // other types send an empty text.
  if (GameData::typeMap == 7) killedByBoss = BossHealthFill() < 1.f ? "true" : "false";
  LogEventFireBase::LogLevelEnd(false, duration, 0, position, killedByBoss);
}

Coroutine PlayerDie::PlayerJumpDie() {
  co_await WaitForSeconds(0.5f);
  co_await WaitForEndOfFrame{};
  destDie = transform().position() + Vector3{-2.2f, 0, 0};
  timeDieJump = 0.55f;
  if (isDieJumping) co_return;
  isDieJumping = true;
  const Vector3 start = transform().position();
  // The hop places the hero itself: a still, kinematic body keeps gravity from piling up a fall
  // speed under it while it runs.
  Ref<Rigidbody2D> body = GetComponent<Rigidbody2D>();
  if (body) body->SetIsKinematic(true);
  float t = 0;
  // With a physics step of 0.02, t grows by 0.02 / 0.55, about 0.036 a frame, so the hop takes 28
  // frames. The sine peaks at jumpDieHeight when t is 0.5.
  while (t <= 1) {
    Vector3 p = Vector3::Lerp(start, destDie, Mathf::Clamp01(t));
    p.y += std::sin(t * Mathf::PI) * jumpDieHeight;
    transform().SetPosition(p);
    // One physics step's worth per frame, as the hop was tuned; nothing moves while paused.
    if (Time::timeScale > 0) t += Time::fixedDeltaTime / timeDieJump;
    co_await NextFrame{};
  }
  isDieJumping = false;
  if (body) body->SetIsKinematic(false);
}

void PlayerDie::EnableBoxPlayer() {
  if (boxHeadPlayer) boxHeadPlayer->SetEnabled(false);
  if (boxBody) boxBody->SetEnabled(false);
  if (boxFoot) boxFoot->SetEnabled(false);
}

TAVLO_OPERATION(PlayerDie, Die);
TAVLO_OPERATION(PlayerDie, EnableBoxPlayer);

}  // namespace tavlo
