#pragma once
// A sound by name: assets/sounds/NAME.sfx (an effect) or NAME.tune (a music loop), made
// by our synthesiser the first time it is asked for and kept for the rest of the run.
#include <memory>
#include <string>

#include "engine/audio/Synth.h"

struct Mix_Chunk;

namespace tavlo {

class AudioClip {
 public:
  AudioClip(std::string name, PcmClip pcm);
  // A clip from synthesiser parameters: the samples are made on first use.
  AudioClip(std::string name, std::string parameters, bool tune, float seconds);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The clip called `name`. A missing or broken file logs one error and gives a silent,
  // zero-length clip of that name, so callers never need to check.
  static std::shared_ptr<AudioClip> Get(const std::string& name);
  // A clip made in code (tests); replaces any clip of that name.
  static std::shared_ptr<AudioClip> Register(const std::string& name, PcmClip pcm);
  // Forgets every clip (tests switch asset roots; the mixer closing drops its chunks).
  static void ClearAll();
  // Frees every mixer chunk (the mixer is about to close).
  static void ReleaseAllChunks();

  const std::string& name() const { return clipName; }
  float length() const { return seconds; }
  bool isPlaceholder() const { return placeholder; }
  // The samples, synthesised now if not yet made.
  const PcmClip& Pcm();

  // The mixer's copy, made on first use while the mixer is open; none otherwise.
  Mix_Chunk* Chunk();
  void DropChunk();

 private:
  std::string clipName;
  PcmClip pcm;
  std::string parameters;  // still to synthesise when not empty
  bool tune = false;
  float seconds = 0;
  bool placeholder = false;
  Mix_Chunk* chunk = nullptr;
  uint64_t chunkOwner = 0;
};

}  // namespace tavlo
