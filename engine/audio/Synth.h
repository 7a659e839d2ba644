#pragma once
// Our sound effects and music loops are made here from small parameter files in
// assets/sounds/, so they can be read, reviewed and tweaked as text.
//
// An effect (NAME.sfx) is one or more layers of key = value lines; "[layer]" starts another:
//   wave = square | triangle | saw | sine | noise
//   freq = 440   freq_end = 880      start and end pitch in Hz (the slide is exponential)
//   length = 0.2                     seconds of this layer (after its `delay`)
//   attack = 0.01  release = 0.1     envelope edges in seconds; `sustain` = level between them
//   decay = 0.05                     time to fall from full to `sustain` after the attack
//   duty = 0.5                       square pulse width
//   vibrato = 0.5  vibrato_rate = 6  depth in semitones, rate in Hz
//   arp = 0 4 7   arp_step = 0.05    semitone offsets taken in turn (`arp_loop = 1` repeats them)
//   volume = 0.5   delay = 0.0
//
// A tune (NAME.tune) has `tempo` (beats per minute) and `step` (beats per note cell) at the
// top, then "[voice]" sections with the same sound keys and `notes = C4 - E4 . G#4 | ...`:
// a note name with octave starts a note, '-' holds the one before, '.' is a rest, '|' is ignored.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct PcmClip {
  static constexpr int kSampleRate = 22050;
  std::vector<int16_t> samples;  // mono
  float Seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

struct SynthResult {
  PcmClip clip;                     // empty when only the length was asked for
  float seconds = 0;                // the clip's length either way
  std::vector<std::string> errors;  // "file:line: message"
};

// With `render` false only the file is checked and the length worked out (cheap: headless
// runs never need the samples).
SynthResult SynthesizeEffect(std::string_view text, const std::string& sourceName, bool render = true);
SynthResult SynthesizeTune(std::string_view text, const std::string& sourceName, bool render = true);

// Frequency in Hz of a note name such as "A4", "C#5", "Bb3"; 0 when it is not a note.
float NoteFrequency(std::string_view name);

// A RIFF/WAVE image of the clip (16-bit mono), for SDL_mixer to load from memory.
std::vector<uint8_t> ToWav(const PcmClip& clip);

}  // namespace tavlo
