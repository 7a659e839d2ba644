#pragma once
// How the hero's components reach the rest of the game: the HUD highlights, the camera, the pipe and
// sky warps, the backgrounds, the contacts handler, sounds and analytics. Pieces of the game that are
// not built yet are skipped here, so the hero runs on a bare level and picks them up once they exist.
// Only the hero's .cpp files include this.
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

#if __has_include("core/GameController.h")
#include "core/GameController.h"
#define TAVLO_HERO_HAS_GAME_CONTROLLER 1
#endif
#if __has_include("screens/UIGameController.h")
#include "screens/UIGameController.h"
#define TAVLO_HERO_HAS_HUD 1
#endif
#if __has_include("hero/MapHidden.h")
#include "hero/MapHidden.h"
#define TAVLO_HERO_HAS_MAP_HIDDEN 1
#endif
#if __has_include("hero/CloundMap.h")
#include "hero/CloundMap.h"
#define TAVLO_HERO_HAS_CLOUND_MAP 1
#endif
#if __has_include("hero/CameraFollow.h")
#include "hero/CameraFollow.h"
#define TAVLO_HERO_HAS_CAMERA_FOLLOW 1
#endif
#if __has_include("hero/BackGroundManager.h")
#include "hero/BackGroundManager.h"
#define TAVLO_HERO_HAS_BACKGROUNDS 1
#endif
#if __has_include("hero/TavloAction.h")
#include "hero/TavloAction.h"
#define TAVLO_HERO_HAS_TAVLO_ACTION 1
#endif
#include "core/SoundBase.h"
#if __has_include("services/LogEventFireBase.h")
#include "services/LogEventFireBase.h"
#define TAVLO_HERO_HAS_ANALYTICS 1
#endif

namespace tavlo::hero {

// Shows or hides a HUD piece given as an object or as a component on it.
template <class R>
void SetShown(const R& ref, bool on) {
  auto* p = ref.get();
  if (!p) return;
  if constexpr (std::is_base_of_v<GameObject, std::remove_pointer_t<decltype(p)>>) p->SetActive(on);
  else if (p->gameObject()) p->gameObject()->SetActive(on);
}

// The play state as its number (GAME_STATE values are fixed), or -1 without a play controller.
enum PlayState { kNoPlay = -1, kRunning = 0, kGameOver = 1, kNormal = 2, kWin = 3, kMove = 4, kPrepare = 5, kPause = 6 };
inline int PlayStateNow() {
#ifdef TAVLO_HERO_HAS_GAME_CONTROLLER
  if (auto* gc = GameController::Instance.get()) return static_cast<int>(gc->gameState);
#endif
  return kNoPlay;
}
inline void SetPlayState(int state) {
#ifdef TAVLO_HERO_HAS_GAME_CONTROLLER
  if (auto* gc = GameController::Instance.get()) gc->gameState = static_cast<decltype(gc->gameState)>(state);
#else
  (void)state;
#endif
}
inline void ClearCheckHitSnail() {
#ifdef TAVLO_HERO_HAS_GAME_CONTROLLER
  if (auto* gc = GameController::Instance.get()) gc->checkhitSnail = false;
#endif
}
// The play controller's remaining time, or `fallback` without one.
inline float PlayTimeLeft(float fallback) {
#ifdef TAVLO_HERO_HAS_GAME_CONTROLLER
  if (auto* gc = GameController::Instance.get()) return gc->totalTime;
#endif
  return fallback;
}
// The on-screen controls can be pressed: the HUD root is shown (or there is none).
inline bool ControlsShown() {
#ifdef TAVLO_HERO_HAS_GAME_CONTROLLER
  if (auto* gc = GameController::Instance.get())
    if (gc->gGameGUI) return gc->gGameGUI->activeInHierarchy();
#endif
  return true;
}
inline void UpdateMission(const std::string& name) {
#ifdef TAVLO_HERO_HAS_GAME_CONTROLLER
  if (auto* gc = GameController::Instance.get()) gc->UpdateMission(name);
#else
  (void)name;
#endif
}

// The HUD's pressed highlights (imgLeft, imgRight, imgDown, imgJump, imgShoot).
enum class Hud { Left, Right, Down, Jump, Shoot };
template <class U>
void ShowHudOn(U* ui, Hud which, bool on) {
  if constexpr (requires { ui->imgLeft; ui->imgRight; ui->imgDown; ui->imgJump; ui->imgShoot; }) {
    switch (which) {
      case Hud::Left: SetShown(ui->imgLeft, on); break;
      case Hud::Right: SetShown(ui->imgRight, on); break;
      case Hud::Down: SetShown(ui->imgDown, on); break;
      case Hud::Jump: SetShown(ui->imgJump, on); break;
      case Hud::Shoot: SetShown(ui->imgShoot, on); break;
    }
  } else {
    (void)ui, (void)which, (void)on;
  }
}
inline void ShowHud(Hud which, bool on) {
#ifdef TAVLO_HERO_HAS_HUD
  if (auto* ui = UIGameController::instance.get()) ShowHudOn(ui, which, on);
#else
  (void)which, (void)on;
#endif
}
// The boss health bar's fill, or 1 when there is none.
template <class U>
float BossHealthOn(U* ui) {
  if constexpr (requires { ui->imgHealth->fillAmount(); }) {
    return ui->imgHealth ? ui->imgHealth->fillAmount() : 1.f;
  } else {
    (void)ui;
    return 1.f;
  }
}
inline float BossHealthFill() {
#ifdef TAVLO_HERO_HAS_HUD
  if (auto* ui = UIGameController::instance.get()) return BossHealthOn(ui);
#endif
  return 1.f;
}

// Analytics "level_end", sent once the analytics component offers it.
template <class A>
void LevelEndOn(bool pass, int duration, int stars, int position, const std::string& killedByBoss) {
  if constexpr (requires { A::LogLevelEnd(pass, duration, stars, position, killedByBoss); }) {
    A::LogLevelEnd(pass, duration, stars, position, killedByBoss);
  } else {
    (void)pass, (void)duration, (void)stars, (void)position, (void)killedByBoss;
  }
}
inline void LogLevelEnd(bool pass, int duration, int stars, int position, const std::string& killedByBoss) {
#ifdef TAVLO_HERO_HAS_ANALYTICS
  LevelEndOn<LogEventFireBase>(pass, duration, stars, position, killedByBoss);
#else
  (void)pass, (void)duration, (void)stars, (void)position, (void)killedByBoss;
#endif
}

// A sound effect of the effects player (played over whatever sounds).
inline void PlayEffect(SoundBase::Clip SoundBase::*clip) {
  if (SoundBase* s = SoundBase::Instance.get()) s->PlaySound(s->*clip);
}

}  // namespace tavlo::hero
