// MusicTracks: the step sequencer and the game's four tracks.
#include "content/audio/MusicTracks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace fl {

namespace {

using W = Wave;
using F = FilterKind;

// Major and minor triads with a seventh or ninth here and there, as semitones.
const std::vector<int> I = {0, 4, 7, 12}, ii = {2, 5, 9, 14}, iii = {4, 7, 11, 16}, IV = {5, 9, 12, 16},
                       V = {7, 11, 14, 17}, vi = {9, 12, 16, 19}, i = {0, 3, 7, 10}, III = {3, 7, 10, 15},
                       iv = {5, 8, 12, 15}, VI = {8, 12, 15, 19}, VII = {10, 14, 17, 22}, v = {7, 10, 14, 17};

// Drums, made once per track and copied in at each hit.
std::vector<float> Kick(Synth& s) {
  std::vector<float> o;
  s.Add(o, Layer{.wave = W::Sine, .length = 0.3f, .hz = 150, .hzEnd = 45, .glide = 0.08f, .gain = 1.0f,
                 .decay = 0.09f});
  s.Add(o, Layer{.wave = W::Noise, .length = 0.01f, .gain = 0.3f, .decay = 0.003f, .filter = F::HighPass,
                 .cutoff = 3000});
  return o;
}
std::vector<float> Snare(Synth& s) {
  std::vector<float> o;
  s.Add(o, Layer{.wave = W::Noise, .length = 0.2f, .gain = 0.6f, .decay = 0.05f, .filter = F::BandPass,
                 .cutoff = 2500, .resonance = 0.8f});
  s.Add(o, Layer{.wave = W::Triangle, .length = 0.12f, .hz = 200, .hzEnd = 160, .gain = 0.5f, .decay = 0.04f});
  return o;
}
std::vector<float> Hat(Synth& s) {
  std::vector<float> o;
  s.Add(o, Layer{.wave = W::Noise, .length = 0.05f, .gain = 0.35f, .decay = 0.012f, .filter = F::HighPass,
                 .cutoff = 7000});
  return o;
}

// Adds `sound` at `at`, wrapping what runs past the loop's end to its start.
void Mix(std::vector<float>& loop, const std::vector<float>& sound, int at, float gain) {
  const size_t n = loop.size();
  size_t k = 0, pos = static_cast<size_t>(at) % n;
  while (k < sound.size()) {
    const size_t run = std::min(sound.size() - k, n - pos);
    for (size_t j = 0; j < run; ++j) loop[pos + j] += sound[k + j] * gain;
    k += run;
    pos = 0;
  }
}

// Renders notes of the track's instruments, each distinct note once: a pattern
// plays the same few notes bar after bar.
class NoteCache {
 public:
  explicit NoteCache(Synth& s) : s_(s) {}
  // A note of `instrument` (`which` tells the instruments apart), `samples` long.
  const std::vector<float>& Get(int which, const Layer& instrument, int samples, float midi, float gain) {
    auto key = std::make_tuple(which, samples, static_cast<int>(std::lround(midi * 100)), static_cast<int>(gain * 1000));
    auto it = notes_.find(key);
    if (it != notes_.end()) return it->second;
    return notes_.emplace(key, Make(instrument, samples, midi, gain)).first->second;
  }
  // The same note made for one use and not kept.
  std::vector<float> Make(const Layer& instrument, int samples, float midi, float gain) {
    Layer l = instrument;
    l.start = 0;
    l.length = static_cast<float>(samples) / s_.rate;
    l.hz = Synth::MidiHz(midi);
    if (l.hzEnd > 0) l.hzEnd = l.hz * instrument.hzEnd;  // an instrument's glide is a ratio
    l.gain = instrument.gain * gain;
    std::vector<float> out;
    s_.Add(out, l);
    return out;
  }

 private:
  Synth& s_;
  std::map<std::tuple<int, int, int, int>, std::vector<float>> notes_;
};

}  // namespace

int MusicTracks::StepSamples(const SongPlan& plan) {
  return static_cast<int>(std::lround(sampleRate * 60.0 / plan.bpm / 4.0));
}

std::vector<SongPlan> MusicTracks::Plans() {
  std::vector<SongPlan> plans;
  // Home: relaxed and friendly, C major, soft drums, a gentle arpeggio.
  plans.push_back(SongPlan{
      .name = "music_home", .bpm = 96, .bars = 4, .key = 60, .chords = {I, vi, IV, V},
      .kick = "x.......x.......", .snare = "....o.......o...", .hat = "..o...o...o...o.",
      .bass = "0-----0-2---1---", .arp = "0.1.2.3.2.1.2.3.",
      .pad = Layer{.wave = W::Triangle, .gain = 1, .attack = 0.25f, .filter = F::LowPass, .cutoff = 1400},
      .bassSound = Layer{.wave = W::Triangle, .gain = 1, .attack = 0.01f, .decay = 0.5f},
      .arpSound = Layer{.wave = W::Sine, .gain = 1, .attack = 0.003f, .decay = 0.18f},
      .padGain = 0.14f, .bassGain = 0.5f, .arpGain = 0.22f, .drumGain = 0.45f});
  // Level 1: driving A minor, four on the floor.
  plans.push_back(SongPlan{
      .name = "music_level1", .bpm = 128, .bars = 8, .key = 57, .chords = {i, VI, III, VII},
      .kick = "x...x...x...x...", .snare = "....x.......x...", .hat = "o.x.o.x.o.x.o.x.",
      .bass = "0.0.0.1.0.0.2.1.", .arp = "0.2.1.3.0.2.1.3.",
      .pad = Layer{.wave = W::Saw, .gain = 1, .attack = 0.05f, .filter = F::LowPass, .cutoff = 1100, .resonance = 1},
      .bassSound = Layer{.wave = W::Saw, .gain = 1, .attack = 0.005f, .decay = 0.12f, .filter = F::LowPass,
                         .cutoff = 900, .cutoffEnd = 250, .resonance = 2},
      .arpSound = Layer{.wave = W::Square, .gain = 1, .attack = 0.002f, .decay = 0.08f, .duty = 0.3f,
                        .filter = F::LowPass, .cutoff = 3000},
      .padGain = 0.1f, .bassGain = 0.45f, .arpGain = 0.14f, .drumGain = 0.75f});
  // Level 2: fast E minor chase, syncopated bass and busy hats.
  plans.push_back(SongPlan{
      .name = "music_level2", .bpm = 140, .bars = 8, .key = 52, .chords = {i, iv, VI, v},
      .kick = "x..x..x...x..x..", .snare = "....x..o....x...", .hat = "xoxoxoxoxoxoxoxo",
      .bass = "0..0..1.0..2..1.", .arp = "3210321032103210",
      .pad = Layer{.wave = W::Square, .gain = 1, .attack = 0.02f, .duty = 0.4f, .filter = F::LowPass,
                   .cutoff = 900},
      .bassSound = Layer{.wave = W::Square, .gain = 1, .attack = 0.004f, .decay = 0.1f, .duty = 0.5f,
                         .filter = F::LowPass, .cutoff = 700, .cutoffEnd = 200, .resonance = 1.5f},
      .arpSound = Layer{.wave = W::Saw, .gain = 1, .attack = 0.002f, .decay = 0.06f, .filter = F::LowPass,
                        .cutoff = 2500, .resonance = 2},
      .padGain = 0.09f, .bassGain = 0.5f, .arpGain = 0.12f, .drumGain = 0.8f});
  // Level 3: bouncy D major funk, off-beat stabs.
  plans.push_back(SongPlan{
      .name = "music_level3", .bpm = 118, .bars = 6, .key = 62, .chords = {I, iii, IV, V, vi, V},
      .kick = "x.....x...x.....", .snare = "....x.......x..o", .hat = "..x...x...x...x.",
      .bass = "0.0-..2.1.0-..3.", .arp = "..2...1...3...2.",
      .pad = Layer{.wave = W::Saw, .gain = 1, .attack = 0.01f, .decay = 0.25f, .filter = F::LowPass, .cutoff = 1800},
      .bassSound = Layer{.wave = W::Saw, .gain = 1, .attack = 0.004f, .decay = 0.15f, .filter = F::LowPass,
                         .cutoff = 1200, .cutoffEnd = 300, .resonance = 3},
      .arpSound = Layer{.wave = W::Triangle, .gain = 1, .attack = 0.002f, .decay = 0.15f},
      .padGain = 0.13f, .bassGain = 0.5f, .arpGain = 0.3f, .drumGain = 0.7f});
  return plans;
}

AudioClipPtr MusicTracks::Render(const SongPlan& plan) {
  // A loop of whole bars: its length is known before a note is made.
  const int count = StepSamples(plan) * plan.bars * stepsPerBar;
  return AudioClip::CreateDeferred(plan.name, count, sampleRate, [plan] { return RenderSamples(plan); });
}

std::vector<float> MusicTracks::RenderSamples(const SongPlan& plan) {
  const int step = StepSamples(plan);
  const int steps = plan.bars * stepsPerBar;
  std::vector<float> loop(static_cast<size_t>(step) * steps, 0.0f);
  uint32_t seed = 977;
  for (char c : plan.name) seed = seed * 31 + static_cast<uint8_t>(c);
  Synth s(sampleRate, seed);
  NoteCache notes(s);
  const std::vector<float> kick = Kick(s), snare = Snare(s), hat = Hat(s);

  // How many steps a note at `k` of a pattern lasts: itself and its '-' holds.
  auto held = [](const std::string& p, int k) {
    int n = 1;
    while (n < stepsPerBar && p[(k + n) % stepsPerBar] == '-' && k + n < stepsPerBar) ++n;
    return n;
  };
  for (int bar = 0; bar < plan.bars; ++bar) {
    const std::vector<int>& chord = plan.chords[bar % plan.chords.size()];
    const int barStart = bar * stepsPerBar * step;
    // The pad: the chord held for the bar, its release running into the next. Its
    // notes are a bar long and each is heard only a few times a loop: made for each
    // use, not kept (kept, they held megabytes while the track was made).
    if (plan.padGain > 0) {
      for (size_t t = 0; t < 3 && t < chord.size(); ++t) {
        Layer pad = plan.pad;
        pad.vibratoHz = 4.5f;
        pad.vibratoSemitones = 0.06f * (t + 1);  // slight detune wobble: a fuller chord
        // A little longer than the bar, so chords overlap instead of leaving a gap.
        const int length = stepsPerBar * step + sampleRate / 10;
        Mix(loop, notes.Make(pad, length, plan.key + chord[t], plan.padGain), barStart, 1);
      }
    }
    for (int k = 0; k < stepsPerBar; ++k) {
      const int at = barStart + k * step;
      auto hit = [&](const std::string& p, const std::vector<float>& drum) {
        if (p.size() < stepsPerBar) return;
        if (p[k] == 'x') Mix(loop, drum, at, plan.drumGain);
        if (p[k] == 'o') Mix(loop, drum, at, plan.drumGain * 0.5f);
      };
      hit(plan.kick, kick);
      hit(plan.snare, snare);
      hit(plan.hat, hat);
      if (plan.bass.size() >= stepsPerBar && plan.bass[k] >= '0' && plan.bass[k] <= '9') {
        int tone = chord[(plan.bass[k] - '0') % chord.size()];
        Mix(loop, notes.Get(1, plan.bassSound, step * held(plan.bass, k), plan.key - 24 + tone, plan.bassGain), at, 1);
      }
      if (plan.arp.size() >= stepsPerBar && plan.arp[k] >= '0' && plan.arp[k] <= '9') {
        int tone = chord[(plan.arp[k] - '0') % chord.size()];
        // The second half of the loop lifts the arpeggio an octave on its last bar.
        int lift = (bar == plan.bars - 1 && plan.bars > 4) ? 12 : 0;
        Mix(loop, notes.Get(2, plan.arpSound, step * 2, plan.key + 12 + tone + lift, plan.arpGain), at, 1);
      }
    }
  }
  Synth::FinishLoop(loop, 0.7f);
  return loop;
}

}  // namespace fl
