#pragma once
// The sound output: SDL2_mixer when a device can be opened, otherwise a silent backend.
// Both run the same model of what is sounding, timed on an audio clock that the frame
// loop advances, so every question about playback has the same answer with or without
// a device (headless runs, CI).
#include <cstdint>
#include <memory>

namespace tavlo {

class AudioClip;

namespace Audio {

enum class Backend { Silent, Mixer };

// Opens the mixer when `wantDevice` and a device exists; falls back to silence (logged).
Backend Init(bool wantDevice);
void Shutdown();
Backend GetBackend();
uint64_t MixerGeneration();

// Seconds of audio time; advanced by the frame loop with the unscaled frame time
// (sound keeps going while the game is paused by time scale).
double Clock();
void Advance(double seconds);

// A voice plays one clip once or looping; ids are never reused. 0 means no voice.
using VoiceId = uint64_t;
VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop);
void Stop(VoiceId voice);
void Pause(VoiceId voice);
void Resume(VoiceId voice);
void SetVolume(VoiceId voice, float volume);
// Still sounding: not stopped, not paused, and looping or not yet past the clip's length.
bool IsSounding(VoiceId voice);
bool IsPaused(VoiceId voice);
// Voices alive (sounding or paused); for tests and the debug overlay.
int LiveVoices();
// Master volume for all voices, 0..1.
void SetMasterVolume(float volume);

}  // namespace Audio

}  // namespace tavlo
