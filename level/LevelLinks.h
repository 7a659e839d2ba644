#pragma once
// How blocks and items reach the hero, the play screen, the sounds and the balloon.
// Only the .cpp files of level/ include this.
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/MapObjectActive.h"
#include "core/SoundBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "hero/Balloon.h"
#include "hero/FunctionItem.h"
#include "hero/TavloAction.h"
#include "hero/TavloPlayerController.h"

namespace tavlo::level {

using PlayerState = TavloPlayerController::PlayerState;

inline bool IsDead(const TavloPlayerController* hero) { return hero && hero->playerState == PlayerState::DIE; }

// The hero as the play screen knows him (its gPlayer), else the hero singleton.
inline Transform* HeroTransform() {
  if (auto* gc = GameController::Instance.get())
    if (gc->gPlayer) return gc->gPlayer.get();
  auto* hero = TavloPlayerController::Instance.get();
  return hero ? &hero->transform() : nullptr;
}
inline TavloPlayerController* HeroController() {
  Transform* t = HeroTransform();
  TavloPlayerController* c = t ? t->gameObject()->GetComponent<TavloPlayerController>() : nullptr;
  return c ? c : TavloPlayerController::Instance.get();
}

// A used brick marks its level marker, when it has one.
inline void MarkUsed(GameObject* g) {
  if (auto* marker = g->GetComponent<MapObjectActive>()) marker->isActive = true;
}

// The hero's jump stops rising (the held jump speed ends).
inline void StopJump(TavloPlayerController* hero) {
  if (hero) hero->isJump = false;
}

// The hero's templates of block contents.
enum class HeroTemplate { BrokenBlock, Coin, Mush, Diamond, Bomb, Star };
inline GameObject* Template(TavloPlayerController* hero, HeroTemplate which) {
  if (!hero) return nullptr;
  switch (which) {
    case HeroTemplate::BrokenBlock: return hero->brokenBlock.get();
    case HeroTemplate::Coin: return hero->gCoin.get();
    case HeroTemplate::Mush: return hero->gMush.get();
    case HeroTemplate::Diamond: return hero->gDiamond.get();
    case HeroTemplate::Bomb: return hero->gBomb.get();
    case HeroTemplate::Star: return hero->gStar.get();
  }
  return nullptr;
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
  TavloAction* action = hero ? hero->GetComponent<TavloAction>() : nullptr;
  if (!action) action = TavloAction::instance.get();
  if (!action) {
    Log::Error("block coin: the hero has no contact handler; no coin given");
    return;
  }
  action->InitCoinFromBlock(position);
}

// Effects by clip. PlaySoundEffect skips the clip while the effects source is busy.
inline void PlaySound(SoundBase::Clip SoundBase::*clip) {
  if (SoundBase* s = SoundBase::Instance.get()) s->PlaySound(s->*clip);
}
inline void PlaySoundEffect(SoundBase::Clip SoundBase::*clip) {
  if (SoundBase* s = SoundBase::Instance.get()) s->PlaySoundEffect(s->*clip);
}

// The screen's balloon: shown, and sent up unless it is already rising (`rising`). A level without a
// balloon logs and gives nothing (false).
inline bool ReleaseBalloon(Vector3 blockPos, bool& rising) {
  rising = false;
  GameObject* go = nullptr;
  if (auto* gc = GameController::Instance.get()) go = gc->gBalloon.get();
  if (!go) {
    Log::Error("balloon block: this level has no balloon; nothing released");
    return false;
  }
  go->SetActive(true);
  Balloon* balloon = go->GetComponent<Balloon>();
  if (!balloon) return true;
  if (balloon->isMoveUp) {
    rising = true;
    return true;
  }
  GameData::balloonPos = blockPos;
  const Vector3 p = go->transform().position();
  go->transform().SetPosition({GameData::balloonPos.x, p.y, p.z});
  balloon->isMoveStart = true;
  return true;
}

}  // namespace tavlo::level
