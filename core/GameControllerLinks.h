#pragma once
// How the play screen reaches the hero, the sound players, the backgrounds, the enemy hole and the
// hazards. Pieces not in the build yet are skipped here, so the play screen runs on a bare level and
// picks them up once they exist. Only .cpp files of core/ include this.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

#if __has_include("hero/TavloPlayerController.h")
#include "hero/TavloPlayerController.h"
#define TAVLO_PLAY_HAS_HERO 1
#endif
#if __has_include("hero/FunctionItem.h")
#include "hero/FunctionItem.h"
#define TAVLO_PLAY_HAS_FUNCTION_ITEM 1
#endif
#if __has_include("hero/TestControllEditor.h")
#include "hero/TestControllEditor.h"
#define TAVLO_PLAY_HAS_TEST_CONTROLL 1
#endif
#if __has_include("hero/BackGroundManager.h")
#include "hero/BackGroundManager.h"
#define TAVLO_PLAY_HAS_BACKGROUNDS 1
#endif
#if __has_include("core/BGSounds.h")
#include "core/BGSounds.h"
#define TAVLO_PLAY_HAS_MUSIC 1
#endif
#if __has_include("core/SoundBase.h")
#include "core/SoundBase.h"
#define TAVLO_PLAY_HAS_SOUND 1
#endif
#if __has_include("enemies/Enemies_Hole.h")
#include "enemies/Enemies_Hole.h"
#define TAVLO_PLAY_HAS_ENEMY_HOLE 1
#endif
#if __has_include("services/AdmobAds.h")
#include "services/AdmobAds.h"
#define TAVLO_PLAY_HAS_ADS 1
#endif

namespace tavlo::play {

// ---- the hero ----

// The hero's state as its number (PlayerState values are fixed), or -1 without a hero.
enum HeroState { kNoHero = -1, kNormal = 0, kMoveToCastle = 4, kDie = 6 };

#ifdef TAVLO_PLAY_HAS_HERO
inline TavloPlayerController* Hero() { return TavloPlayerController::Instance.get(); }
#else
struct NoHero : Component {};
inline NoHero* Hero() { return nullptr; }
#endif

template <class H>
int HeroStateOf(H* h) {
  if constexpr (requires { h->playerState; }) return h ? static_cast<int>(h->playerState) : kNoHero;
  else return kNoHero;
}
inline int HeroState() { return HeroStateOf(Hero()); }

template <class H>
void SetHeroStateOn(H* h, int state) {
  if constexpr (requires { h->playerState; }) {
    if (h) h->playerState = static_cast<decltype(h->playerState)>(state);
  } else {
    (void)h, (void)state;
  }
}

template <class H>
void StopHeroOn(H* h) {
  if constexpr (requires { h->testControll->MoveCancel(); }) {
    if (h && h->testControll) h->testControll->MoveCancel();
  } else {
    (void)h;
  }
}
inline void StopHero() { StopHeroOn(Hero()); }

template <class H>
auto* ItemOf(H* h) {
  if constexpr (requires { h->item.get(); }) return h ? h->item.get() : nullptr;
  else return static_cast<Component*>(nullptr);
}

// The grow routine, started on the hero's size companion.
template <class I>
void GrowOn(I* item) {
  if constexpr (requires { item->DoEatMush(); }) {
    if (item) item->StartCoroutine(item->DoEatMush());
  } else {
    (void)item;
  }
}
inline void Grow() { GrowOn(ItemOf(Hero())); }

template <class I>
void ShrinkOn(I* item) {
  if constexpr (requires { item->SetPlayerNormal(); }) {
    if (item) item->SetPlayerNormal();
  } else {
    (void)item;
  }
}
inline void Shrink() { ShrinkOn(ItemOf(Hero())); }

template <class I>
void SetPlayerHasMushOn(I* item) {
  if constexpr (requires { item->SetPlayerHasMush(); }) {
    if (item) item->SetPlayerHasMush();
  } else {
    (void)item;
  }
}
inline void SetPlayerHasMush() { SetPlayerHasMushOn(ItemOf(Hero())); }

template <class H>
Rigidbody2D* BodyOf(H* h) {
  if (!h) return nullptr;
  if constexpr (requires { h->rig2d.get(); }) {
    if (h->rig2d) return h->rig2d.get();
  }
  return h->gameObject() ? h->gameObject()->template GetComponent<Rigidbody2D>() : nullptr;
}
inline Rigidbody2D* HeroBody() { return BodyOf(Hero()); }

template <class H>
float CurGravityOf(H* h, float fallback) {
  if constexpr (requires { h->curGravity; }) return h ? h->curGravity : fallback;
  else return fallback;
}

// The hero's body sprite (child 1) draws in front with sorting order 0; none without one.
inline SpriteRenderer* HeroBodySprite() {
  auto* h = Hero();
  if (!h || !h->gameObject()) return nullptr;
  Transform* body = h->transform().GetChild(1);
  return body ? body->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
}

// ---- sound ----

inline void PlayLevelMusic() {
#ifdef TAVLO_PLAY_HAS_MUSIC
  if (auto* m = BGSounds::Instance.get()) m->PlayMusic(m->world1_music);
#endif
}
inline void StopMusic() {
#ifdef TAVLO_PLAY_HAS_MUSIC
  if (auto* m = BGSounds::Instance.get()) m->Stop();
#endif
}
inline void PlayButtonClick() {
#ifdef TAVLO_PLAY_HAS_SOUND
  if (auto* s = SoundBase::Instance.get()) s->PlaySound(s->acButtonClick);
#endif
}
// Resume: each player's source plays again when its switch is on (0) and pauses when it is off (1).
inline void ResumeSoundSources() {
#if defined(TAVLO_PLAY_HAS_MUSIC) && defined(TAVLO_PLAY_HAS_SOUND)
  float music = SoundBase::GetSound();
  if (auto* m = BGSounds::Instance.get(); m && m->audioSource) {
    if (music == 0) m->audioSource->Play();
    else if (music == 1) m->audioSource->Pause();
  }
  float effect = SoundBase::GetEffect();
  if (auto* s = SoundBase::Instance.get(); s && s->audioSource) {
    if (effect == 0) s->audioSource->Play();
    else if (effect == 1) s->audioSource->Pause();
  }
#endif
}

// ---- the rest of the screen ----

inline void HideBanner() {
#ifdef TAVLO_PLAY_HAS_ADS
  if (auto* ads = AdmobAds::instance_.get()) ads->HideBanner();
#endif
}

// The rewarded-video reward; returns a token for RemoveRewardHandler (0 without the advertising component).
inline int AddRewardHandler(std::function<void()> handler, const Object* owner) {
#ifdef TAVLO_PLAY_HAS_ADS
  return AdmobAds::OnRewardHandler.Add(std::move(handler), owner);
#else
  (void)handler, (void)owner;
  return 0;
#endif
}
inline void RemoveRewardHandler(int token) {
#ifdef TAVLO_PLAY_HAS_ADS
  AdmobAds::OnRewardHandler.Remove(token);
#else
  (void)token;
#endif
}

inline void MoveBackgroundsForRevive() {
#ifdef TAVLO_PLAY_HAS_BACKGROUNDS
  if (auto* bg = GameObject::FindObjectOfType<BackGroundManager>()) bg->MoveBgRevive();
#endif
}

// The enemy hole's live count goes down by one, not below 0.
#ifdef TAVLO_PLAY_HAS_ENEMY_HOLE
template <class E = Enemies_Hole>
void LowerEnemyHoleCount() {
  if constexpr (requires { E::_Instance.get()->curEnemiesInScene; }) {
    if (auto* hole = E::_Instance.get())
      hole->curEnemiesInScene = hole->curEnemiesInScene > 0 ? hole->curEnemiesInScene - 1 : 0;
  }
}
#else
inline void LowerEnemyHoleCount() {}
#endif

}  // namespace tavlo::play
