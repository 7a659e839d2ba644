/*
 * Turns a component's play, pause and volume calls into calls on audio system voices. It holds
 * only voice ids: one for the main clip, and a list for one-shots with the scale each was started
 * at, so SetVolume can recompute their loudness. Ids of voices that have ended may linger, which
 * does no harm because the audio system ignores ids it does not know.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace tavlo {
namespace {
// The audio clock follows the frame's unscaled time: sounds go on while the game is paused.
void EnsureClock() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  Engine::Get().AddSystem(FramePhase::EndOfFrame, "audio-clock", [] { Audio::Advance(Time::unscaledDeltaTime); });
}
}  // namespace

// Copies settings but no voices, so stopping the copy cannot silence the original.
AudioSource::AudioSource(const AudioSource& o)
    : ComponentOf<AudioSource>(o), clip(o.clip), loop(o.loop), playOnAwake(o.playOnAwake), mute(o.mute),
      volume_(o.volume_) {}

AudioSource::~AudioSource() { Stop(); }

float AudioSource::Effective(float scale) const { return mute ? 0.f : volume_ * scale; }

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.f, 1.f);
  Audio::SetVolume(main_, Effective(1.f));
  for (auto& s : shots_) Audio::SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::Play() {
  EnsureClock();
  Audio::Stop(main_);
  main_ = clip ? Audio::Play(clip, Effective(1.f), loop) : 0;
  paused_ = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  EnsureClock();
  if (!c) return;
  // Drops ended one-shots before adding another. Paused ones are not sounding either, but must
  // stay listed for UnPause to reach them.
  std::erase_if(shots_, [](const Shot& s) { return !Audio::IsSounding(s.voice) && !Audio::IsPaused(s.voice); });
  if (Audio::VoiceId v = Audio::Play(c, Effective(volumeScale), false)) shots_.push_back({v, volumeScale});
}

void AudioSource::Pause() {
  paused_ = true;
  Audio::Pause(main_);
  for (auto& s : shots_) Audio::Pause(s.voice);
}

void AudioSource::UnPause() {
  paused_ = false;
  Audio::Resume(main_);
  for (auto& s : shots_) Audio::Resume(s.voice);
}

void AudioSource::Stop() {
  Audio::Stop(main_);
  main_ = 0;
  for (auto& s : shots_) Audio::Stop(s.voice);
  shots_.clear();
  paused_ = false;
}

bool AudioSource::isPlaying() const {
  if (Audio::IsSounding(main_)) return true;
  for (const auto& s : shots_)
    if (Audio::IsSounding(s.voice)) return true;
  return false;
}

void AudioSource::Awake() {
  EnsureClock();
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace tavlo
