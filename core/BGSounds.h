#pragma once
// The music player, kept across scenes. Silent while no level was chosen and while the "sound"
// switch is 1; plays at the stored music volume ("Yivo2.Sound"), read again on every call.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tavlo {

class BGSounds : public ComponentOf<BGSounds> {
 public:
  using Clip = std::shared_ptr<AudioClip>;
  static inline Ref<BGSounds> Instance;

  Clip castle_music, clouds_bonus, underground_bonus, water_bonus, world1_music, boss_music, levelclear;
  Ref<AudioSource> audioSource;

  void LoadClips();

  // The same clip goes on undisturbed. Another clip replaces the one playing (which stops) and starts.
  // The level music need not loop (the play screen asks for it every frame), nor may the level-clear
  // jingle; a secret area's music is asked for once, on arrival, and loops for as long as he stays.
  void PlayMusic(const Clip& clip, bool loop = false);
  void Stop();
  static bool MusicAllowed();

  void Start() override;
};

}  // namespace tavlo
