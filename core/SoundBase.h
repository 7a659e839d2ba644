#pragma once
// The sound-effect player, kept across scenes. Silent while no level was chosen (GameData::level 0)
// and while the "effect" switch is 1; plays at GameData::volumeMusic (the effects volume).
//   if (SoundBase::Instance) SoundBase::Instance->PlaySound(SoundBase::Instance->acCoin);
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class SoundBase : public ComponentOf<SoundBase> {
 public:
  using Clip = std::shared_ptr<AudioClip>;
  static inline Ref<SoundBase> Instance;

  Clip acButtonClick, acCoin, acPlayerJump, acEatMush, acEatDiamond, mushroom_appear, gameover, high_score,
      killed_by_bullet, jump, bird_stone, shot, trampoline_jump, pipe_enter, player_decrease, block_destroyed,
      explosion, enemy_killed, hit_block, giant_snail_Shoot, giant_snail_Laze, giant_snail_Hurt, giant_snail_Die;
  Ref<AudioSource> audioSource;

  // Sets every clip from the sound library (the clip files carry the field names).
  void LoadClips();

  // Once, on top of whatever plays.
  void PlaySound(const Clip& clip);
  // Only when the source is quiet (nothing, one-shots included, still sounding).
  void PlaySoundEffect(const Clip& clip);
  void PauseAudio();
  // The same on the running player, by clip field (SoundBase::Play(&SoundBase::acCoin)); nothing
  // without a player.
  static void Play(Clip SoundBase::*clip);
  static void PlayEffect(Clip SoundBase::*clip);

  // The stored switches: 0 on, 1 off. Every write is durable at once.
  static float GetSound();   // "sound": the music
  static float GetEffect();  // "effect": the sound effects
  static void SetSound(int value);
  static void SetEffect(int value);
  // Whether effects may sound now.
  static bool EffectsAllowed();

  // The first instance is kept; later copies destroy themselves.
  void Start() override;

 private:
  bool Ready();
};

}  // namespace tavlo
