/*
 * Tracks playing voices on a clock of its own and mirrors them to SDL_mixer channels when a device
 * is open. Play creates a voice and tries to give it a channel; Advance ages the voices and erases
 * those past their length. This clock, not the mixer, decides when a sound has ended, so playing
 * states work the same on the silent backend. Voice::channel and channelOwner refer to each other
 * and have to change together.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tavlo {

namespace {

constexpr int kChannels = 32;

struct Voice {
  std::shared_ptr<AudioClip> clip;
  double elapsed = 0.0;  // audio time heard so far
  float volume = 1.f;
  bool loop = false;
  bool paused = false;
  int channel = -1;  // mixer channel, -1 on the silent backend
};

struct State {
  Audio::Backend backend = Audio::Backend::Silent;
  bool initialised = false;
  // Goes up at each successful device open, letting a clip tell whether its chunk came from the
  // current mixer.
  uint64_t generation = 0;
  double clock = 0.0;
  Audio::VoiceId nextId = 1;
  float master = 1.f;
  std::unordered_map<Audio::VoiceId, Voice> voices;
  // The voice id on each channel; 0 means free, which works because ids start at 1.
  std::vector<Audio::VoiceId> channelOwner = std::vector<Audio::VoiceId>(kChannels, 0);
};

State& S() {
  static State* s = new State();  // clips may still ask about the mixer during static destruction
  return *s;
}

bool Finished(const Voice& v) { return !v.loop && v.elapsed >= v.clip->length(); }

// The voice itself stays in the table: it goes quiet but keeps ageing until it ends or is stopped.
void ReleaseChannel(Voice& v) {
  if (v.channel < 0) return;
  if (S().backend == Audio::Backend::Mixer) Mix_HaltChannel(v.channel);
  S().channelOwner[v.channel] = 0;
  v.channel = -1;
}

int FreeChannel() {
  for (int c = 0; c < kChannels; ++c)
    if (S().channelOwner[c] == 0) return c;
  // All busy: take the channel of the voice closest to its end.
  int best = -1;
  double bestLeft = 1e30;
  for (int c = 0; c < kChannels; ++c) {
    auto it = S().voices.find(S().channelOwner[c]);
    if (it == S().voices.end()) return c;
    // A 3 s clip at 2.5 s has 0.5 left and is taken before one with 1 s left. Loops count as 1e20,
    // so one is taken only when every channel loops; bestLeft starts higher still so that this can
    // happen.
    const double left = it->second.loop ? 1e20 : it->second.clip->length() - it->second.elapsed;
    if (left < bestLeft) bestLeft = left, best = c;
  }
  if (best >= 0) {
    auto it = S().voices.find(S().channelOwner[best]);
    if (it != S().voices.end()) ReleaseChannel(it->second);
  }
  return best;
}

void ApplyVolume(const Voice& v) {
  // Volume 0.5 under master 0.5 gives 0.25 of SDL's 128, which is 32. The 0.5 added rounds to the
  // nearest step.
  if (v.channel >= 0 && S().backend == Audio::Backend::Mixer)
    Mix_Volume(v.channel, static_cast<int>(std::clamp(v.volume * S().master, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f));
}

}  // namespace

namespace Audio {

Backend Init(bool wantDevice) {
  if (S().initialised) Shutdown();
  S().initialised = true;
  S().backend = Backend::Silent;
  if (wantDevice) {
    const bool started = SDL_WasInit(SDL_INIT_AUDIO) || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (started && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) {
      Mix_AllocateChannels(kChannels);
      S().backend = Backend::Mixer;
      S().generation++;
    } else {
      Log::Info(std::string("audio: no sound device, playing silently (") + SDL_GetError() + ")");
    }
  }
  return S().backend;
}

void Shutdown() {
  // Order matters: channels are halted before their chunks are freed, and chunks are freed before
  // the device closes. The backend must still read Mixer throughout, as ReleaseChannel and
  // DropChunk check it.
  for (auto& [id, v] : S().voices) ReleaseChannel(v);
  S().voices.clear();
  if (S().backend == Backend::Mixer) {
    Mix_HaltChannel(-1);
    AudioClip::ReleaseAllChunks();
    Mix_CloseAudio();
  }
  S().backend = Backend::Silent;
  S().initialised = false;
  std::fill(S().channelOwner.begin(), S().channelOwner.end(), 0);
}

Backend GetBackend() { return S().backend; }
uint64_t MixerGeneration() { return S().generation; }
double Clock() { return S().clock; }

void Advance(double seconds) {
  if (seconds <= 0.0) return;
  S().clock += seconds;
  for (auto it = S().voices.begin(); it != S().voices.end();) {
    Voice& v = it->second;
    // Paused voices do not age, so they cannot end while paused.
    if (!v.paused) v.elapsed += seconds;
    if (Finished(v)) {
      ReleaseChannel(v);
      it = S().voices.erase(it);
    } else {
      ++it;
    }
  }
}

VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  if (!clip || clip->length() <= 0.f) return 0;  // nothing to hear, nothing to track
  // First sound of the run: a windowed game opens the device, headless runs stay silent.
  if (!S().initialised) Init(!Engine::Get().headless);
  const VoiceId id = S().nextId++;
  Voice v;
  v.clip = clip;
  v.volume = volume;
  v.loop = loop;
  // If there is no chunk or the mixer refuses to play it, the voice is still tracked and timed,
  // only without a channel.
  if (S().backend == Backend::Mixer) {
    if (Mix_Chunk* chunk = clip->Chunk()) {
      const int c = FreeChannel();
      if (c >= 0 && Mix_PlayChannel(c, chunk, loop ? -1 : 0) >= 0) {
        v.channel = c;
        S().channelOwner[c] = id;
      }
    }
  }
  // A mixer channel keeps the volume of its previous voice, so it is set for each new one.
  ApplyVolume(v);
  S().voices.emplace(id, std::move(v));
  return id;
}

void Stop(VoiceId voice) {
  auto it = S().voices.find(voice);
  if (it == S().voices.end()) return;
  ReleaseChannel(it->second);
  S().voices.erase(it);
}

void Pause(VoiceId voice) {
  auto it = S().voices.find(voice);
  // Unknown ids are ignored, as in the other calls that take a voice, so callers may keep ids of
  // ended sounds.
  if (it == S().voices.end() || it->second.paused) return;
  it->second.paused = true;
  if (it->second.channel >= 0 && S().backend == Backend::Mixer) Mix_Pause(it->second.channel);
}

void Resume(VoiceId voice) {
  auto it = S().voices.find(voice);
  if (it == S().voices.end() || !it->second.paused) return;
  it->second.paused = false;
  if (it->second.channel >= 0 && S().backend == Backend::Mixer) Mix_Resume(it->second.channel);
}

void SetVolume(VoiceId voice, float volume) {
  auto it = S().voices.find(voice);
  if (it == S().voices.end()) return;
  it->second.volume = volume;
  ApplyVolume(it->second);
}

bool IsSounding(VoiceId voice) {
  auto it = S().voices.find(voice);
  return it != S().voices.end() && !it->second.paused && !Finished(it->second);
}

bool IsPaused(VoiceId voice) {
  auto it = S().voices.find(voice);
  return it != S().voices.end() && it->second.paused;
}

int LiveVoices() { return static_cast<int>(S().voices.size()); }

void SetMasterVolume(float volume) {
  // Voices keep their own volume unscaled, so raising the master again restores their loudness.
  S().master = std::clamp(volume, 0.f, 1.f);
  for (auto& [id, v] : S().voices) ApplyVolume(v);
}

}  // namespace Audio

}  // namespace tavlo
