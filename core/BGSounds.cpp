/*
 * Plays one music clip at a time through a single AudioSource: LoadClips fills the clip fields,
 * and PlayMusic switches the source to the clip it is given.
 */
#include "core/BGSounds.h"

#include "core/GameData.h"
#include "core/SoundBase.h"
#include "engine/core/GameObject.h"

namespace tavlo {

void BGSounds::LoadClips() {
  castle_music = AudioClip::Get("castle_music");
  clouds_bonus = AudioClip::Get("clouds_bonus");
  underground_bonus = AudioClip::Get("underground_bonus");
  water_bonus = AudioClip::Get("water_bonus");
  world1_music = AudioClip::Get("world1_music");
  boss_music = AudioClip::Get("boss_music");
  levelclear = AudioClip::Get("levelclear");
}

bool BGSounds::MusicAllowed() { return GameData::level != 0 && SoundBase::GetSound() != 1; }

void BGSounds::PlayMusic(const Clip& clip, bool loop) {
  // A refused call changes nothing: music already playing goes on until Stop.
  if (!MusicAllowed() || !audioSource) return;
  // Set before the clips are compared, so asking again for the same clip also picks up a changed
  // volume.
  audioSource->SetVolume(GameData::GetSound(true));
  if (audioSource->clip != clip) {
    // A new clip takes the source over: what played stops, so the new one is heard.
    audioSource->Stop();
    audioSource->clip = clip;
  }
  audioSource->loop = loop;
  if (!audioSource->isPlaying()) audioSource->Play();
}

void BGSounds::Stop() {
  if (audioSource) audioSource->Stop();
}

void BGSounds::Start() { KeepFirstInstance(Instance, this); }

}  // namespace tavlo
