/*
 * Turns a text description of a sound into 16-bit samples, or just into its length and a list of
 * errors. Parse reads the text into Voice records; the two Synthesize functions place those voices
 * in time, Render adds each into a shared float buffer, and ToClip clamps the sum to integers.
 * Nothing is kept between calls, so the same text gives the same samples. An error does not stop
 * the work: it is reported and the remaining lines and notes are still used.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace tavlo {

namespace {

enum class Wave { Square, Triangle, Saw, Sine, Noise };

// Settings of one layer or tune voice; a key left out of the file keeps the default here. A
// negative freqEnd means no slide, an empty arp no pitch steps.
struct Voice {
  Wave wave = Wave::Square;
  float freq = 440.f, freqEnd = -1.f;
  float length = 0.2f, delay = 0.f;
  float attack = 0.005f, decay = 0.f, sustain = 1.f, release = 0.05f;
  float duty = 0.5f;
  float vibrato = 0.f, vibratoRate = 6.f;
  std::vector<float> arp;
  float arpStep = 0.05f;
  bool arpLoop = false;
  float volume = 0.5f;
  std::vector<std::string> notes;  // tunes only
};

struct Parsed {
  std::vector<Voice> voices;
  float tempo = 120.f, step = 0.25f;
  std::vector<std::string> errors;
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::vector<std::string> Split(std::string_view s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) out.emplace_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// The whole string must be a finite number: "0.2s", "" and "inf" are refused, and `out` then keeps
// its old value.
bool ToFloat(const std::string& s, float& out) {
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  if (s.empty() || !end || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Collects keys into `current`, which flush adds to the list when a new section begins and once
// more at the end. Keys above the first header form a voice of their own, so an effect with one
// layer needs no header.
Parsed Parse(std::string_view text, const std::string& source, const char* sectionName) {
  Parsed p;
  Voice current;
  bool inSection = false;
  bool sectionHasKeys = false;
  int lineNo = 0;
  auto err = [&](const std::string& m) { p.errors.push_back(source + ":" + std::to_string(lineNo) + ": " + m); };
  auto flush = [&]() {
    if (inSection || sectionHasKeys) p.voices.push_back(current);
    current = Voice{};
    sectionHasKeys = false;
  };
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    ++lineNo;
    // '#' starts a comment at the line start or after a space ("F#5" is a note).
    for (size_t h = 0; h < line.size(); ++h)
      if (line[h] == '#' && (h == 0 || line[h - 1] == ' ' || line[h - 1] == '\t')) {
        line = line.substr(0, h);
        break;
      }
    line = Trim(line);
    if (line.empty()) continue;
    if (line.front() == '[') {
      if (line != std::string("[") + sectionName + "]") {
        err("unknown section " + std::string(line));
        continue;
      }
      flush();
      inSection = true;
      continue;
    }
    auto eq = line.find('=');
    if (eq == std::string_view::npos) {
      err("expected key = value");
      continue;
    }
    const std::string key(Trim(line.substr(0, eq)));
    const std::string value(Trim(line.substr(eq + 1)));
    float f = 0.f;
    // Both ends of the range are allowed. On failure the field keeps its earlier value, so a bad
    // line costs an error and not the voice.
    auto number = [&](float& field, float lo, float hi) {
      if (!ToFloat(value, f) || f < lo || f > hi) {
        err("bad value for " + key + ": '" + value + "'");
        return;
      }
      field = f;
    };
    // tempo and step belong to the whole file. If they counted here, a tune with them at the top
    // would gain an extra voice without notes.
    if (key != "tempo" && key != "step") sectionHasKeys = true;
    if (key == "tempo") {
      number(p.tempo, 10.f, 1000.f);
    } else if (key == "step") {
      number(p.step, 0.01f, 16.f);
    } else if (key == "wave") {
      if (value == "square") current.wave = Wave::Square;
      else if (value == "triangle") current.wave = Wave::Triangle;
      else if (value == "saw") current.wave = Wave::Saw;
      else if (value == "sine") current.wave = Wave::Sine;
      else if (value == "noise") current.wave = Wave::Noise;
      else err("unknown wave '" + value + "'");
    } else if (key == "freq") number(current.freq, 1.f, 20000.f);
    else if (key == "freq_end") number(current.freqEnd, 1.f, 20000.f);
    else if (key == "length") number(current.length, 0.f, 60.f);
    else if (key == "delay") number(current.delay, 0.f, 60.f);
    else if (key == "attack") number(current.attack, 0.f, 60.f);
    else if (key == "decay") number(current.decay, 0.f, 60.f);
    else if (key == "sustain") number(current.sustain, 0.f, 1.f);
    else if (key == "release") number(current.release, 0.f, 60.f);
    else if (key == "duty") number(current.duty, 0.01f, 0.99f);
    else if (key == "vibrato") number(current.vibrato, 0.f, 24.f);
    else if (key == "vibrato_rate") number(current.vibratoRate, 0.f, 100.f);
    else if (key == "arp_step") number(current.arpStep, 0.001f, 10.f);
    else if (key == "arp_loop") current.arpLoop = value == "1" || value == "true";
    else if (key == "volume") number(current.volume, 0.f, 1.f);
    else if (key == "arp") {
      // A later arp line replaces the earlier list, while notes lines add to theirs, so a long
      // tune can be split over several lines.
      current.arp.clear();
      for (const std::string& w : Split(value)) {
        float s = 0.f;
        if (ToFloat(w, s)) current.arp.push_back(s);
        else err("bad arp step '" + w + "'");
      }
    } else if (key == "notes") {
      for (const std::string& w : Split(value))
        if (w != "|") current.notes.push_back(w);
    } else {
      err("unknown key '" + key + "'");
    }
  }
  flush();
  return p;
}

// Small deterministic noise so a clip sounds the same on every run.
struct Noise {
  uint32_t state = 0x12345678u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state & 0xFFFF) / 32767.5f - 1.f;
  }
};

// Gain at time t. The release is counted back from the end of the length, not added after it, and
// scales whatever level the attack or decay has reached. With length 0.2 and release 0.05, t =
// 0.175 leaves 0.025 s, which halves the level. A zero attack, decay or release skips its branch
// and so its division.
float Envelope(const Voice& v, float t, float length) {
  if (t < 0.f || t >= length) return 0.f;
  float level;
  if (v.attack > 0.f && t < v.attack) level = t / v.attack;
  else if (v.decay > 0.f && t < v.attack + v.decay) level = 1.f - (1.f - v.sustain) * (t - v.attack) / v.decay;
  else level = v.sustain;
  const float untilEnd = length - t;
  if (v.release > 0.f && untilEnd < v.release) level *= untilEnd / v.release;
  return level;
}

// Adds `v` sounding for `length` seconds from sample `start`, with base pitch `freq`.
void Render(const Voice& v, float freq, float freqEnd, float length, size_t start, std::vector<float>& mix) {
  const int rate = PcmClip::kSampleRate;
  const size_t count = static_cast<size_t>(length * rate);
  if (mix.size() < start + count) mix.resize(start + count, 0.f);
  Noise noise;
  noise.state ^= static_cast<uint32_t>(freq * 1000.f) + static_cast<uint32_t>(start);
  double phase = 0.0;
  float held = 0.f;
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / rate;
    const float k = length > 0.f ? t / length : 0.f;
    // The slide is even in pitch, not in Hz: from 440 to 880 the midpoint is 440 * 2^0.5, about
    // 622 Hz.
    float f = freqEnd > 0.f ? freq * std::pow(freqEnd / freq, k) : freq;
    if (!v.arp.empty()) {
      // With arp 0 4 7 and a step of 0.05, t = 0.17 gives index 3: looping wraps it to 0,
      // otherwise min holds it at 2, the last offset.
      size_t idx = static_cast<size_t>(t / v.arpStep);
      idx = v.arpLoop ? idx % v.arp.size() : std::min(idx, v.arp.size() - 1);
      f *= std::pow(2.f, v.arp[idx] / 12.f);
    }
    if (v.vibrato > 0.f)
      f *= std::pow(2.f, v.vibrato / 12.f * std::sin(2.f * std::numbers::pi_v<float> * v.vibratoRate * t));
    const double prev = phase;
    // Phase is added up and not computed as f * t, so the wave has no jumps while slides, arps and
    // vibrato change f. One cycle runs from 0 to 1.
    phase += f / rate;
    phase -= std::floor(phase);
    float s = 0.f;
    switch (v.wave) {
      case Wave::Square: s = phase < v.duty ? 1.f : -1.f; break;
      case Wave::Triangle: s = phase < 0.5 ? float(4.0 * phase - 1.0) : float(3.0 - 4.0 * phase); break;
      case Wave::Saw: s = float(2.0 * phase - 1.0); break;
      case Wave::Sine: s = std::sin(float(2.0 * std::numbers::pi * phase)); break;
      case Wave::Noise:
        // A new random level each cycle: the pitch sets how bright the noise is.
        if (phase < prev || i == 0) held = noise.Next();
        s = held;
        break;
    }
    mix[start + i] += s * Envelope(v, t, length) * v.volume;
  }
}

// Layers can add up past full scale. The clamp turns 1.3 into 1, giving 32767; without it the
// value would not fit int16_t.
PcmClip ToClip(const std::vector<float>& mix) {
  PcmClip clip;
  clip.samples.resize(mix.size());
  for (size_t i = 0; i < mix.size(); ++i)
    clip.samples[i] = static_cast<int16_t>(std::clamp(mix[i], -1.f, 1.f) * 32767.f);
  return clip;
}

}  // namespace

// Works in MIDI note numbers, where A4 is 69 and 12 steps double the frequency. C4 gives (4 + 1) *
// 12 + 0 = 60, so 440 * 2^(-9/12), about 261.6 Hz.
float NoteFrequency(std::string_view name) {
  if (name.size() < 2) return 0.f;
  static constexpr int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return 0.f;
  int semis = base[letter - 'A'];
  size_t i = 1;
  // An accidental may cross the octave: B#4 becomes 72, the same as C5, and Cb4 becomes 59, the
  // same as B3.
  if (name[i] == '#') ++semis, ++i;
  else if (name[i] == 'b') --semis, ++i;
  if (i >= name.size()) return 0.f;
  int octave = 0;
  bool neg = false;
  if (name[i] == '-') neg = true, ++i;
  if (i >= name.size()) return 0.f;
  for (; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return 0.f;
    octave = octave * 10 + (name[i] - '0');
  }
  if (neg) octave = -octave;
  const int midi = (octave + 1) * 12 + semis;
  return 440.f * std::pow(2.f, (midi - 69) / 12.f);
}

// The length comes from the same truncated sample counts that Render uses, so `seconds` agrees
// with the clip whether or not samples are made. A delay of 0.1 and a length of 0.2 end at sample
// 2205 + 4410 = 6615, which is 0.3 s; the layer that ends last sets the total.
SynthResult SynthesizeEffect(std::string_view text, const std::string& source, bool render) {
  Parsed p = Parse(text, source, "layer");
  SynthResult r;
  r.errors = std::move(p.errors);
  std::vector<float> mix;
  size_t total = 0;
  for (const Voice& v : p.voices) {
    const size_t start = static_cast<size_t>(v.delay * PcmClip::kSampleRate);
    total = std::max(total, start + static_cast<size_t>(v.length * PcmClip::kSampleRate));
    if (render) Render(v, v.freq, v.freqEnd, v.length, start, mix);
  }
  if (p.voices.empty()) r.errors.push_back(source + ": no sound described");
  r.seconds = static_cast<float>(total) / PcmClip::kSampleRate;
  if (render) r.clip = ToClip(mix);
  return r;
}

// Lays the notes of each voice on a common grid of cells. Pitch and length come from the grid, so
// a voice's own freq, freq_end, length and delay play no part; its envelope and arp start afresh
// with each note.
SynthResult SynthesizeTune(std::string_view text, const std::string& source, bool render) {
  Parsed p = Parse(text, source, "voice");
  SynthResult r;
  r.errors = std::move(p.errors);
  // At tempo 120 and step 0.25 a cell lasts 60 / 120 * 0.25 = 0.125 s, so 16 cells make 2 s or
  // 44100 samples.
  const float cell = 60.f / p.tempo * p.step;  // seconds per note cell
  size_t cells = 0;
  for (const Voice& v : p.voices) cells = std::max(cells, v.notes.size());
  const size_t total = static_cast<size_t>(cells * cell * PcmClip::kSampleRate);
  std::vector<float> mix(render ? total : 0, 0.f);
  for (const Voice& v : p.voices) {
    for (size_t i = 0; i < v.notes.size(); ++i) {
      const std::string& n = v.notes[i];
      // A hold after a note is counted by that note below; one after a rest has nothing to extend
      // and stays silent.
      if (n == "-" || n == ".") continue;
      const float f = NoteFrequency(n);
      if (f <= 0.f) {
        r.errors.push_back(source + ": bad note '" + n + "'");
        continue;
      }
      // "C4 - - ." gives len 3: the note is rendered once over three cells, so its release falls
      // at the end of the hold.
      size_t len = 1;
      while (i + len < v.notes.size() && v.notes[i + len] == "-") ++len;
      // The start is worked out from i each time, so rounding to whole samples does not build up
      // along the tune.
      if (render) Render(v, f, -1.f, len * cell, static_cast<size_t>(i * cell * PcmClip::kSampleRate), mix);
    }
  }
  if (cells == 0) r.errors.push_back(source + ": no notes");
  r.seconds = static_cast<float>(total) / PcmClip::kSampleRate;
  if (render) {
    // A tune is exactly its cells long so it loops on the beat; ringing tails are cut.
    mix.resize(total);
    r.clip = ToClip(mix);
  }
  return r;
}

// Writes a 44-byte header and then the samples, low byte first whatever the machine's byte order.
// One second is 22050 * 2 = 44100 data bytes; the RIFF size is then 44136, as it leaves out the
// first 8 bytes.
std::vector<uint8_t> ToWav(const PcmClip& clip) {
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  std::vector<uint8_t> out(44 + dataBytes);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto put16 = [&](size_t at, uint16_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  std::memcpy(&out[0], "RIFF", 4);
  put32(4, 36 + dataBytes);
  std::memcpy(&out[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);  // PCM
  put16(22, 1);  // mono
  put32(24, PcmClip::kSampleRate);
  put32(28, PcmClip::kSampleRate * 2);
  put16(32, 2);
  put16(34, 16);
  std::memcpy(&out[36], "data", 4);
  put32(40, dataBytes);
  for (size_t i = 0; i < clip.samples.size(); ++i) put16(44 + i * 2, static_cast<uint16_t>(clip.samples[i]));
  return out;
}

}  // namespace tavlo
