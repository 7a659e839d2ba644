/*
 * Plays effects through one AudioSource. The static Play and PlayEffect find the kept instance and
 * hand its clip to PlaySound or PlaySoundEffect; both pass through Ready, which checks the
 * switches and sets the volume. The switches are stored in PlayerPrefs and read afresh for each
 * effect.
 */
#include "core/SoundBase.h"

#include "core/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"

namespace tavlo {

void SoundBase::LoadClips() {
  struct Entry {
    Clip SoundBase::*field;
    const char* name;
  };
  // Pairs each clip field with its library name. A new clip needs a row here as well as a field,
  // or LoadClips leaves it unset.
  static const Entry entries[] = {
      {&SoundBase::acButtonClick, "acButtonClick"},
      {&SoundBase::acCoin, "acCoin"},
      {&SoundBase::acPlayerJump, "acPlayerJump"},
      {&SoundBase::acEatMush, "acEatMush"},
      {&SoundBase::acEatDiamond, "acEatDiamond"},
      {&SoundBase::mushroom_appear, "mushroom_appear"},
      {&SoundBase::gameover, "gameover"},
      {&SoundBase::high_score, "high_score"},
      {&SoundBase::killed_by_bullet, "killed_by_bullet"},
      {&SoundBase::jump, "jump"},
      {&SoundBase::bird_stone, "bird_stone"},
      {&SoundBase::shot, "shot"},
      {&SoundBase::trampoline_jump, "trampoline_jump"},
      {&SoundBase::pipe_enter, "pipe_enter"},
      {&SoundBase::player_decrease, "player_decrease"},
      {&SoundBase::block_destroyed, "block_destroyed"},
      {&SoundBase::explosion, "explosion"},
      {&SoundBase::enemy_killed, "enemy_killed"},
      {&SoundBase::hit_block, "hit_block"},
      {&SoundBase::giant_snail_Shoot, "giant_snail_Shoot"},
      {&SoundBase::giant_snail_Laze, "giant_snail_Laze"},
      {&SoundBase::giant_snail_Hurt, "giant_snail_Hurt"},
      {&SoundBase::giant_snail_Die, "giant_snail_Die"},
  };
  for (const auto& e : entries) this->*e.field = AudioClip::Get(e.name);
}

// A switch that was never stored reads as 0, so sound starts out on.
float SoundBase::GetSound() { return PlayerPrefs::GetFloat(GameData::KEY_SOUND, 0); }
float SoundBase::GetEffect() { return PlayerPrefs::GetFloat(GameData::KEY_EFFECT, 0); }
void SoundBase::SetSound(int value) { PlayerPrefs::SetFloat(GameData::KEY_SOUND, static_cast<float>(value)); }
void SoundBase::SetEffect(int value) { PlayerPrefs::SetFloat(GameData::KEY_EFFECT, static_cast<float>(value)); }

// The music switch has no say here: effects can play with the music off.
bool SoundBase::EffectsAllowed() { return GameData::level != 0 && GetEffect() != 1; }

bool SoundBase::Ready() {
  if (!EffectsAllowed() || !audioSource) return false;
  // Set before each effect, so a changed volume applies from the next one.
  audioSource->SetVolume(GameData::volumeMusic);
  return true;
}

void SoundBase::PlaySound(const Clip& clip) {
  if (Ready()) audioSource->PlayOneShot(clip);
}

void SoundBase::PlaySoundEffect(const Clip& clip) {
  // Ready must come first: it also rules out a missing source before isPlaying is asked.
  if (Ready() && !audioSource->isPlaying()) audioSource->PlayOneShot(clip);
}

void SoundBase::PauseAudio() {
  if (audioSource) audioSource->Pause();
}

void SoundBase::Start() { KeepFirstInstance(Instance, this); }

void SoundBase::Play(Clip SoundBase::*clip) {
  // The field pointer is applied only once the instance is known, so callers need not test for a
  // player.
  if (SoundBase* s = Instance.get()) s->PlaySound(s->*clip);
}

void SoundBase::PlayEffect(Clip SoundBase::*clip) {
  if (SoundBase* s = Instance.get()) s->PlaySoundEffect(s->*clip);
}

}  // namespace tavlo
