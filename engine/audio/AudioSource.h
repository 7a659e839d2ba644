#pragma once
// Plays clips: one main clip (Play / Pause / Stop, optionally looping) and any number of
// overlapping one-shots. isPlaying counts one-shots that are still sounding.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace tavlo {

class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& o);
  AudioSource& operator=(const AudioSource&) = delete;
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  float volume() const { return volume_; }
  // 0..1; applies at once to everything this source is playing.
  void SetVolume(float v);
  void SetClip(const std::string& clipName) { clip = AudioClip::Get(clipName); }

  // Starts the clip from the beginning (stopping the previous play of the main clip).
  void Play();
  // Plays `c` once on top of whatever plays, at volume() * volumeScale.
  void PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1.f);
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;
  bool isPaused() const { return paused_; }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float Effective(float scale) const;
  float volume_ = 1.f;
  Audio::VoiceId main_ = 0;
  struct Shot {
    Audio::VoiceId voice;
    float scale;
  };
  mutable std::vector<Shot> shots_;
  bool paused_ = false;
};

}  // namespace tavlo
