#pragma once
// How blocks and items reach the hero, the play screen, the sounds and the balloon. Pieces that are
// not in the build yet are skipped here, so blocks work on a bare level and pick them up once they
// exist. Only the .cpp files of level/ include this.
#include <string>

#include "core/GameData.h"
#include "core/SoundBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "hero/FunctionItem.h"
#include "hero/TavloPlayerController.h"

#if __has_include("core/GameController.h")
#include "core/GameController.h"
#define TAVLO_LEVEL_HAS_GAME_CONTROLLER 1
#endif
#if __has_include("core/MapObjectActive.h")
#include "core/MapObjectActive.h"
#define TAVLO_LEVEL_HAS_MAP_OBJECT_ACTIVE 1
#endif
#if __has_include("hero/TavloAction.h")
#include "hero/TavloAction.h"
#define TAVLO_LEVEL_HAS_TAVLO_ACTION 1
#endif
#if __has_include("level/Balloon.h")
#include "level/Balloon.h"
#define TAVLO_LEVEL_HAS_BALLOON 1
#endif

namespace tavlo::level {

using PlayerState = TavloPlayerController::PlayerState;

inline bool IsDead(const TavloPlayerController* hero) { return hero && hero->playerState == PlayerState::DIE; }

// The hero as the play screen knows him (its gPlayer), else the hero singleton.
inline Transform* HeroTransform() {
#ifdef TAVLO_LEVEL_HAS_GAME_CONTROLLER
  if (auto* gc = GameController::Instance.get())
    if (gc->gPlayer) return gc->gPlayer.get();
#endif
  auto* hero = TavloPlayerController::Instance.get();
  return hero ? &hero->transform() : nullptr;
}
inline TavloPlayerController* HeroController() {
  Transform* t = HeroTransform();
  TavloPlayerController* c = t ? t->gameObject()->GetComponent<TavloPlayerController>() : nullptr;
  return c ? c : TavloPlayerController::Instance.get();
}

// A used brick or block coin marks its level marker, when it has one.
inline void MarkUsed(GameObject* g) {
#ifdef TAVLO_LEVEL_HAS_MAP_OBJECT_ACTIVE
  if (auto* marker = g->GetComponent<MapObjectActive>()) marker->isActive = true;
#else
  (void)g;
#endif
}

// The hero's jump stops rising (the held jump speed ends).
template <class H>
void StopJumpOn(H* hero) {
  if constexpr (requires { hero->isJump = false; }) hero->isJump = false;
  else (void)hero;
}
inline void StopJump(TavloPlayerController* hero) {
  if (hero) StopJumpOn(hero);
}

// The hero's templates of block contents.
enum class HeroTemplate { BrokenBlock, Coin, Mush, Diamond, Bomb, Star };
template <class H>
GameObject* TemplateOn(H* hero, HeroTemplate which) {
  if constexpr (requires { hero->brokenBlock.get(); hero->gMush.get(); hero->gDiamond.get(); hero->gBomb.get();
                           hero->gStar.get(); hero->gCoin.get(); }) {
    switch (which) {
      case HeroTemplate::BrokenBlock: return hero->brokenBlock.get();
      case HeroTemplate::Coin: return hero->gCoin.get();
      case HeroTemplate::Mush: return hero->gMush.get();
      case HeroTemplate::Diamond: return hero->gDiamond.get();
      case HeroTemplate::Bomb: return hero->gBomb.get();
      case HeroTemplate::Star: return hero->gStar.get();
    }
    return nullptr;
  } else {
    (void)hero, (void)which;
    return nullptr;
  }
}
inline GameObject* Template(TavloPlayerController* hero, HeroTemplate which) {
  return hero ? TemplateOn(hero, which) : nullptr;
}

// The grow routine of the hero's size companion.
inline void Grow(TavloPlayerController* hero) {
  if (!hero) return;
  FunctionItem* item = hero->item.get();
  if (!item) item = hero->GetComponent<FunctionItem>();
  if (item) item->SetPlayerHasMush();
}

// A block coin: score, coin balance, level tally and the coin that flies out.
inline void CoinFromBlock(TavloPlayerController* hero, Vector3 position) {
#ifdef TAVLO_LEVEL_HAS_TAVLO_ACTION
  TavloAction* action = hero ? hero->GetComponent<TavloAction>() : nullptr;
  if (!action) action = TavloAction::instance.get();
  if (action) {
    action->InitCoinFromBlock(position);
    return;
  }
#endif
  (void)hero, (void)position;
  Log::Error("block coin: the hero has no contact handler; no coin given");
}

// Effects by clip. PlaySoundEffect skips the clip while the effects source is busy.
inline void PlaySound(SoundBase::Clip SoundBase::*clip) {
  if (SoundBase* s = SoundBase::Instance.get()) s->PlaySound(s->*clip);
}
inline void PlaySoundEffect(SoundBase::Clip SoundBase::*clip) {
  if (SoundBase* s = SoundBase::Instance.get()) s->PlaySoundEffect(s->*clip);
}

// The screen's balloon: shown, and sent up from `blockPos` unless it is already rising.
// Returns false when it was already rising. A level without a balloon logs and gives nothing.
template <class B>
bool LaunchOn(B* balloon, GameObject* go, Vector3 blockPos) {
  if constexpr (requires { balloon->isMoveUp; balloon->isMoveStart = true; }) {
    if (balloon->isMoveUp) return false;
    GameData::balloonPos = blockPos;
    Vector3 p = go->transform().position();
    go->transform().SetPosition({GameData::balloonPos.x, p.y, p.z});
    balloon->isMoveStart = true;
    return true;
  } else {
    (void)balloon, (void)go, (void)blockPos;
    return true;
  }
}
inline bool ReleaseBalloon(Vector3 blockPos, bool& rising) {
  rising = false;
  GameObject* go = nullptr;
#ifdef TAVLO_LEVEL_HAS_GAME_CONTROLLER
  if (auto* gc = GameController::Instance.get()) go = gc->gBalloon.get();
#endif
  if (!go) {
    Log::Error("balloon block: this level has no balloon; nothing released");
    return false;
  }
  go->SetActive(true);
#ifdef TAVLO_LEVEL_HAS_BALLOON
  if (auto* b = go->GetComponent<Balloon>()) rising = !LaunchOn(b, go, blockPos);
#else
  (void)blockPos;
#endif
  return true;
}

}  // namespace tavlo::level
