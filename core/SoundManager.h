#pragma once
// The main menu's sound component: the menu music on its own source and the music / effects on-off
// buttons. SetSoundBGType (the secret-area music) needs no menu: call it as SoundManager::SetSoundBGType().
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class GameObject;

class SoundManager : public ComponentOf<SoundManager> {
 public:
  static inline Ref<SoundManager> Instance;  // empty once the menu is gone

  Ref<GameObject> btnOnSound, btnOffSound, btnOffEffect, btnOnEffect;
  Ref<AudioSource> audioSource;  // the menu's own music; may be absent

  void Start() override;

  void PlaySoundMainMenu();
  void PauseSoundMainMenu();
  void OnSound();
  void OffSound();
  void OnEffect();
  void OffEffect();

  // The secret area's music by GameData::typeUnderMap: 2 water, 4 clouds, 8 underground; any other
  // kind keeps the music playing.
  static void SetSoundBGType();
};

}  // namespace tavlo
