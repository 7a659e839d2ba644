/*
 * Connects the menu's on and off buttons with the stored switches and the menu music. Start shows
 * the button that matches each stored value; the handlers store the new value and swap the
 * buttons, and those for sound also start or pause the music. SetSoundBGType uses no menu state
 * and works on the shared music player.
 */
#include "core/SoundManager.h"

#include "core/BGSounds.h"
#include "core/Constants.h"
#include "core/GameData.h"
#include "core/SoundBase.h"
#include "engine/core/GameObject.h"

namespace tavlo {

namespace {
void Show(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void SoundManager::Start() {
  Instance = this;
  if (SoundBase::GetSound() == 0 && audioSource) PlaySoundMainMenu();
  // The buttons are set only as a pair; with one missing, the other stays as it is.
  if (btnOnSound && btnOffSound) {
    float s = SoundBase::GetSound();
    // Only 0 and 1 are handled: another stored value leaves both buttons unchanged.
    if (s == 0) {
      Show(btnOnSound, true);
      Show(btnOffSound, false);
    } else if (s == 1) {
      Show(btnOnSound, false);
      Show(btnOffSound, true);
    }
  }
  if (btnOnEffect && btnOffEffect) {
    float e = SoundBase::GetEffect();
    if (e == 0) {
      Show(btnOnEffect, true);
      Show(btnOffEffect, false);
    } else if (e == 1) {
      Show(btnOnEffect, false);
      Show(btnOffEffect, true);
    }
  }
}

void SoundManager::PlaySoundMainMenu() {
  if (!audioSource) return;
  // The menu music is the music player's underground tune (by name when the player is missing).
  audioSource->clip = BGSounds::Instance ? BGSounds::Instance->underground_bonus : AudioClip::Get("underground_bonus");
  audioSource->loop = true;
  audioSource->Play();
}

void SoundManager::PauseSoundMainMenu() {
  // Without a source of its own the menu stops the shared music player instead.
  if (audioSource) audioSource->Pause();
  else if (BGSounds::Instance) BGSounds::Instance->Stop();
}

void SoundManager::OnSound() {
  SoundBase::SetSound(0);
  Show(btnOnSound, true);
  PlaySoundMainMenu();
  Show(btnOffSound, false);
}

void SoundManager::OffSound() {
  SoundBase::SetSound(1);
  Show(btnOffSound, true);
  PauseSoundMainMenu();
  Show(btnOnSound, false);
}

// Storing the value is enough for effects, since SoundBase reads the switch before each one; there
// is no music to start or pause.
void SoundManager::OnEffect() {
  SoundBase::SetEffect(0);
  Show(btnOnEffect, true);
  Show(btnOffEffect, false);
}

void SoundManager::OffEffect() {
  SoundBase::SetEffect(1);
  Show(btnOnEffect, false);
  Show(btnOffEffect, true);
}

void SoundManager::SetSoundBGType() {
  BGSounds* bg = BGSounds::Instance.get();
  if (!bg) return;
  switch (GameData::typeUnderMap) {
    case Constants::UNDER_WATER_MAP:
      bg->PlayMusic(bg->water_bonus, true);
      break;
    case Constants::SKY_MAP:
      bg->PlayMusic(bg->clouds_bonus, true);
      break;
    case Constants::HIDDEN_MAP:
      // The same clip as the menu music, but played on the shared music player.
      bg->PlayMusic(bg->underground_bonus, true);
      break;
    default: break;  // the underground hidden area (3) and the rest keep the level music
  }
}

TAVLO_OPERATION(SoundManager, OnSound);
TAVLO_OPERATION(SoundManager, OffSound);
TAVLO_OPERATION(SoundManager, OnEffect);
TAVLO_OPERATION(SoundManager, OffEffect);

}  // namespace tavlo
