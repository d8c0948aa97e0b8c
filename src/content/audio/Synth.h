// A small parametric synthesizer for the game's sound effects and music: layers
// of oscillators or noise with pitch glides, envelopes, vibrato, tremolo and a
// sweepable filter; voices (a buzzing glottal source through vowel formants) for
// grunts, shouts and screams; and the finishing steps (no DC, a set peak).
// Everything draws from the XorShift128 it is handed, never the game's generator.
#pragma once

#include <cmath>
#include <vector>

#include "platform/core/Random.h"

namespace fl {

enum class Wave { Sine, Triangle, Saw, Square, Noise };
enum class FilterKind { None, LowPass, HighPass, BandPass };

struct Layer {
  Wave wave = Wave::Sine;
  float start = 0;          // seconds into the clip
  float length = 0.2f;      // seconds
  float hz = 440;           // pitch at the start (noise ignores it)
  float hzEnd = 0;          // pitch the glide ends on; 0 keeps hz
  float glide = 0;          // seconds the glide takes; 0 the whole length
  float gain = 0.5f;        // peak level
  float attack = 0.002f;    // seconds to full level
  float decay = 0;          // seconds for the level to fall to 1/e after the attack; 0 holds
  float vibratoHz = 0;
  float vibratoSemitones = 0;
  float tremoloHz = 0;
  float tremoloDepth = 0;   // 0..1 of the level
  float duty = 0.5f;        // square wave's high share
  FilterKind filter = FilterKind::None;
  float cutoff = 1000;      // Hz at the start
  float cutoffEnd = 0;      // Hz at the end, exponential; 0 keeps cutoff
  float resonance = 0.7f;   // the filter's Q
  float drive = 0;          // soft clipping, 0 clean .. 10 fuzzy
  int crush = 0;            // hold each value this many samples (gritty), 0 off
};

struct Vowel {
  float f1, f2, f3;  // formant centres, Hz, of an adult male voice
};

// Vowels of the voice layers.
struct Vowels {
  static constexpr Vowel a{730, 1090, 2440};
  static constexpr Vowel e{530, 1840, 2480};
  static constexpr Vowel i{270, 2290, 3010};
  static constexpr Vowel o{570, 840, 2410};
  static constexpr Vowel u{300, 870, 2240};
};

struct VoiceLayer {
  float start = 0;             // seconds into the clip
  float length = 0.4f;         // seconds
  float hz = 150;              // pitch at the start
  float hzPeak = 0;            // pitch at `peakAt` of the length; 0 no peak
  float hzEnd = 0;             // pitch at the end; 0 keeps the last one
  float peakAt = 0.3f;         // share of the length where the peak is
  Vowel from = Vowels::a;      // the vowel at the start, gliding to `to`
  Vowel to = Vowels::a;
  float formantScale = 1;      // 1 a man, ~1.2 a woman or a child
  float gain = 0.5f;
  float attack = 0.02f;        // seconds
  float release = 0.1f;        // seconds of fade at the end
  float vibratoHz = 5.5f;
  float vibratoSemitones = 0.2f;
  float breath = 0.1f;         // share of breath noise
  float rasp = 0;              // roughness: random pitch jitter and growl, 0..1
};

class Synth {
 public:
  explicit Synth(int sampleRate, uint32_t seed) : rate(sampleRate), rng(seed) {}

  // Adds the layer into `out`, growing it to fit.
  void Add(std::vector<float>& out, const Layer& layer);
  void Add(std::vector<float>& out, const VoiceLayer& voice);

  // Effects: no DC, the last milliseconds faded, scaled to `peak`.
  static void Finish(std::vector<float>& out, int rate, float peak);
  // Loops: the mean taken out (the loop stays seamless) and scaled to `peak`.
  static void FinishLoop(std::vector<float>& out, float peak);

  static float MidiHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

  int rate;
  XorShift128 rng;
  // Sizing only: layers draw from the generator as they would and `measured` grows
  // to the end of the last one, but no sample is made and `out` is left alone. A
  // recipe run this way gives its clip's length without its cost.
  bool measuring = false;
  int measured = 0;
};

}  // namespace fl
