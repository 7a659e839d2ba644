/*
 * Keeps one shared clip per name and turns it, as needed, from synthesiser parameters into samples
 * and then into a mixer chunk. Get reads and measures the asset, Pcm makes the samples, and Chunk
 * wraps them as a WAV for the open mixer. A chunk belongs to the mixer generation that made it, so
 * ReleaseAllChunks has to run before the mixer closes, while its chunks can still be freed.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <cctype>
#include <filesystem>
#include <unordered_map>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Resources.h"
#include "engine/render/Assets.h"
#include "engine/core/Log.h"

namespace tavlo {

namespace {
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Clips() {
  static std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
  return clips;
}

bool SafeName(const std::string& name) {
  // Names come from scene data: keep them inside assets/sounds.
  if (name.empty()) return false;
  // Dots and slashes are refused, so "../x" never becomes a path. The cast is needed because
  // isalnum is undefined for negative char values.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}
}  // namespace

// `seconds` reads the member pcm, not the moved-from p; this relies on pcm being declared before
// seconds.
AudioClip::AudioClip(std::string name, PcmClip p)
    : clipName(std::move(name)), pcm(std::move(p)), seconds(pcm.Seconds()) {}

AudioClip::AudioClip(std::string name, std::string params, bool isTune, float s)
    : clipName(std::move(name)), parameters(std::move(params)), tune(isTune), seconds(s) {}

const PcmClip& AudioClip::Pcm() {
  if (!parameters.empty()) {
    SynthResult r = tune ? SynthesizeTune(parameters, clipName) : SynthesizeEffect(parameters, clipName);
    pcm = std::move(r.clip);
    // Empty parameters mark the samples as made, so synthesis runs once.
    parameters.clear();
  }
  return pcm;
}

AudioClip::~AudioClip() { DropChunk(); }

std::shared_ptr<AudioClip> AudioClip::Get(const std::string& name) {
  auto it = Clips().find(name);
  if (it != Clips().end()) return it->second;
  std::shared_ptr<AudioClip> clip;
  if (SafeName(name)) {
    std::string text;
    // When both files exist, the effect wins over the tune.
    for (const char* ext : {".sfx", ".tune"}) {
      const std::string path = Resources::AssetPath("sounds/" + name + ext);
      if (!Assets::ReadText(path, text)) continue;
      const bool isTune = std::string(ext) == ".tune";
      // Checked and measured now; the samples wait until a sound device wants them.
      SynthResult checked = isTune ? SynthesizeTune(text, name + ext, false) : SynthesizeEffect(text, name + ext, false);
      for (const std::string& e : checked.errors) Log::Error("audio: " + e);
      clip = std::make_shared<AudioClip>(name, std::move(text), isTune, checked.seconds);
      break;
    }
  }
  if (!clip) {
    Log::Error("audio: no sound named '" + name + "'");
    // The silent clip is stored like any other, so later calls for this name find it and log
    // nothing.
    clip = std::make_shared<AudioClip>(name, PcmClip{});
    clip->placeholder = true;
  }
  Clips()[name] = clip;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Register(const std::string& name, PcmClip pcm) {
  auto clip = std::make_shared<AudioClip>(name, std::move(pcm));
  Clips()[name] = clip;
  return clip;
}

void AudioClip::ClearAll() {
  // Clips held elsewhere outlive the map, and ReleaseAllChunks could no longer reach them.
  for (auto& [name, clip] : Clips()) clip->DropChunk();
  Clips().clear();
}

Mix_Chunk* AudioClip::Chunk() {
  if (Audio::GetBackend() != Audio::Backend::Mixer || seconds <= 0) return nullptr;
  if (chunk && chunkOwner == Audio::MixerGeneration()) return chunk;
  chunk = nullptr;  // made by a mixer that has closed since, which freed it first
  const std::vector<uint8_t> wav = ToWav(Pcm());
  // SDL reads `wav` in place without copying it, so the vector must live until the load returns.
  // The 1 passed to the loader makes it close `rw`.
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) Log::Error("audio: mixer refused '" + clipName + "': " + Mix_GetError());
  chunkOwner = Audio::MixerGeneration();
  return chunk;
}

void AudioClip::ReleaseAllChunks() {
  for (auto& [name, clip] : Clips()) clip->DropChunk();
}

void AudioClip::DropChunk() {
  if (chunk && chunkOwner == Audio::MixerGeneration() && Audio::GetBackend() == Audio::Backend::Mixer)
    Mix_FreeChunk(chunk);
  chunk = nullptr;
}

}  // namespace tavlo
