// Synth: the oscillators, filters, envelopes and voices behind every clip.
#include "content/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace fl {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// sin(2*pi*p) for p in [0, 1): a parabola pair refined once; far cheaper than
// std::sin and clean enough for sound.
inline float FastSin(float p) {
  p += 0.75f;  // the curve below is a cosine: a quarter turn on makes it a sine
  if (p >= 1.0f) p -= 1.0f;
  float x = p < 0.5f ? p * 4.0f - 1.0f : 3.0f - p * 4.0f;  // triangle in [-1, 1]
  // The odd polynomial of a quarter sine wave bends the triangle round.
  float y = x * (1.5707963f - x * x * (0.6459640f - x * x * 0.0796926f));
  return -y;
}

// Smooths the steps of a naive saw or square (polyBLEP) so high notes do not alias.
inline float Blep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// Trapezoidal state-variable filter: stable at any cutoff, cheap to sweep.
struct Svf {
  float ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
  void Set(float hz, float q, float rate) {
    float g = std::tan(3.14159265f * std::clamp(hz, 10.0f, rate * 0.45f) / rate);
    k = 1.0f / std::max(0.1f, q);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  // Returns low, band (unity at the centre) and high.
  inline void Run(float v0, float& low, float& band, float& high) {
    float v3 = v0 - ic2;
    float v1 = a1 * ic1 + a2 * v3;
    float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    low = v2;
    band = k * v1;
    high = v0 - k * v1 - v2;
  }
};

inline float Noise(XorShift128& rng) { return static_cast<float>(rng.Next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }

// Glides exponentially from a to b over `time` seconds, then holds b.
inline float Glide(float a, float b, float t, float time) {
  if (b <= 0 || time <= 0) return a;
  float u = std::min(1.0f, t / time);
  return a * std::pow(b / a, u);
}

constexpr int kControlEvery = 32;  // samples between updates of pitch, filter and envelope shape

}  // namespace

namespace {

// Per-sample noise: a xorshift32 seeded from the synth's own generator, inlined
// because noise runs on every sample of most effects.
struct FastNoise {
  uint32_t state;
  inline float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }
};

// The inner loop of a layer, one copy per wave and filter so the per-sample work
// has no branches on them.
template <Wave wave, FilterKind filterKind>
void RunLayer(float* out, int count, int rate, const Layer& l, uint32_t seed) {
  const float inv = 1.0f / rate;
  const float glideTime = l.glide > 0 ? l.glide : l.length;
  const int fadeOut = std::min(count, std::max(1, rate / 250));  // 4 ms: no click at the end
  const int attackSamples = static_cast<int>(l.attack * rate);
  const float attackStep = attackSamples > 0 ? 1.0f / attackSamples : 1.0f;
  const float envDecay = l.decay > 0 ? std::exp(-inv / l.decay) : 1.0f;
  const float vibStep = l.vibratoHz * inv, tremStep = l.tremoloHz * inv;
  const float driveNorm = l.drive > 0 ? 1.0f / std::tanh(1 + l.drive) : 1.0f;
  FastNoise noise{seed | 1u};
  Svf filter;
  float phase = 0, vibPhase = 0, tremPhase = 0, held = 0, env = 1, rise = 0;
  float dt = l.hz * inv;
  for (int i = 0; i < count; ++i) {
    if (i % kControlEvery == 0) {
      float t = i * inv;
      float hz = Glide(l.hz, l.hzEnd, t, glideTime);
      if (l.vibratoSemitones > 0) hz *= std::exp2(l.vibratoSemitones / 12.0f * FastSin(vibPhase));
      dt = std::min(0.5f, hz * inv);
      if constexpr (filterKind != FilterKind::None)
        filter.Set(Glide(l.cutoff, l.cutoffEnd, t, l.length), l.resonance, static_cast<float>(rate));
    }
    vibPhase += vibStep;
    if (vibPhase >= 1.0f) vibPhase -= 1.0f;
    float v;
    if constexpr (wave == Wave::Sine) {
      v = FastSin(phase);
    } else if constexpr (wave == Wave::Triangle) {
      v = phase < 0.5f ? phase * 4 - 1 : 3 - phase * 4;
    } else if constexpr (wave == Wave::Saw) {
      v = 2 * phase - 1 - Blep(phase, dt);
    } else if constexpr (wave == Wave::Square) {
      float p2 = phase + (1.0f - l.duty);
      if (p2 >= 1.0f) p2 -= 1.0f;
      v = (phase < l.duty ? 1.0f : -1.0f) + Blep(phase, dt) - Blep(p2, dt);
    } else {
      v = noise.Next();
    }
    phase += dt;
    if (phase >= 1.0f) phase -= 1.0f;
    if (l.crush > 1) {
      if (i % l.crush == 0) held = v;
      v = held;
    }
    if constexpr (filterKind != FilterKind::None) {
      float lo, bp, hi;
      filter.Run(v, lo, bp, hi);
      v = filterKind == FilterKind::LowPass ? lo : filterKind == FilterKind::BandPass ? bp : hi;
    }
    if (l.drive > 0) v = std::tanh(v * (1 + l.drive)) * driveNorm;
    float level;
    if (i < attackSamples) {
      rise += attackStep;
      level = rise;
    } else {
      level = env;
      env *= envDecay;
    }
    if (l.tremoloDepth > 0) {
      level *= 1.0f - l.tremoloDepth * 0.5f * (1.0f + FastSin(tremPhase));
      tremPhase += tremStep;
      if (tremPhase >= 1.0f) tremPhase -= 1.0f;
    }
    if (i >= count - fadeOut) level *= static_cast<float>(count - i) / fadeOut;
    out[i] += v * level * l.gain;
  }
}

template <Wave wave>
void RunWave(float* out, int count, int rate, const Layer& l, uint32_t seed) {
  switch (l.filter) {
    case FilterKind::None: RunLayer<wave, FilterKind::None>(out, count, rate, l, seed); break;
    case FilterKind::LowPass: RunLayer<wave, FilterKind::LowPass>(out, count, rate, l, seed); break;
    case FilterKind::HighPass: RunLayer<wave, FilterKind::HighPass>(out, count, rate, l, seed); break;
    case FilterKind::BandPass: RunLayer<wave, FilterKind::BandPass>(out, count, rate, l, seed); break;
  }
}

}  // namespace

void Synth::Add(std::vector<float>& out, const Layer& l) {
  const int begin = static_cast<int>(l.start * rate);
  int count = static_cast<int>(l.length * rate);
  // A decaying layer is inaudible (-60 dB) seven decay times after its attack: stop there.
  if (l.decay > 0) count = std::min(count, static_cast<int>((l.attack + 7 * l.decay) * rate) + 1);
  if (count <= 0) return;
  if (measuring) {
    measured = std::max(measured, begin + count);
    if (l.wave == Wave::Noise) rng.Next();
    return;
  }
  if (static_cast<int>(out.size()) < begin + count) out.resize(begin + count, 0.0f);
  float* at = out.data() + begin;
  const uint32_t seed = l.wave == Wave::Noise ? rng.Next() : 0;
  switch (l.wave) {
    case Wave::Sine: RunWave<Wave::Sine>(at, count, rate, l, seed); break;
    case Wave::Triangle: RunWave<Wave::Triangle>(at, count, rate, l, seed); break;
    case Wave::Saw: RunWave<Wave::Saw>(at, count, rate, l, seed); break;
    case Wave::Square: RunWave<Wave::Square>(at, count, rate, l, seed); break;
    case Wave::Noise: RunWave<Wave::Noise>(at, count, rate, l, seed); break;
  }
}

void Synth::Add(std::vector<float>& out, const VoiceLayer& vl) {
  const int begin = static_cast<int>(vl.start * rate);
  const int count = static_cast<int>(vl.length * rate);
  if (count <= 0) return;
  if (measuring) {
    measured = std::max(measured, begin + count);
    rng.Next();  // the breath noise's seed
    if (vl.rasp > 0)
      for (int i = 0; i < count; i += kControlEvery) rng.Next();  // the pitch jitter, once a control step
    return;
  }
  if (static_cast<int>(out.size()) < begin + count) out.resize(begin + count, 0.0f);
  const float inv = 1.0f / rate;
  Svf f1, f2, f3;
  FastNoise breath{rng.Next() | 1u};
  float phase = 0, vibPhase = 0, jitter = 0, growlPhase = 0;
  float dt = vl.hz * inv;
  const float peakT = vl.length * vl.peakAt;
  for (int i = 0; i < count; ++i) {
    float t = i * inv;
    float u = static_cast<float>(i) / count;
    if (i % kControlEvery == 0) {
      float hz;
      if (vl.hzPeak > 0 && t < peakT)
        hz = Glide(vl.hz, vl.hzPeak, t, peakT);
      else {
        float from = vl.hzPeak > 0 ? vl.hzPeak : vl.hz;
        hz = Glide(from, vl.hzEnd, t - (vl.hzPeak > 0 ? peakT : 0), vl.length - (vl.hzPeak > 0 ? peakT : 0));
      }
      if (vl.rasp > 0) jitter = jitter * 0.6f + 0.4f * Noise(rng) * vl.rasp * 0.08f;
      hz *= std::exp2(vl.vibratoSemitones / 12.0f * FastSin(vibPhase)) * (1.0f + jitter);
      dt = std::min(0.45f, hz * inv);
      // The vowel glides over the sound's first two thirds.
      float w = std::min(1.0f, u * 1.5f);
      float s = vl.formantScale;
      f1.Set(s * (vl.from.f1 + (vl.to.f1 - vl.from.f1) * w), 6, rate);
      f2.Set(s * (vl.from.f2 + (vl.to.f2 - vl.from.f2) * w), 8, rate);
      f3.Set(s * (vl.from.f3 + (vl.to.f3 - vl.from.f3) * w), 10, rate);
    }
    vibPhase += vl.vibratoHz * inv;
    if (vibPhase >= 1.0f) vibPhase -= 1.0f;
    // The glottal buzz: a smoothed saw, its level shaken by a growl when rasping.
    float buzz = 2 * phase - 1 - Blep(phase, dt);
    phase += dt;
    if (phase >= 1.0f) phase -= 1.0f;
    if (vl.rasp > 0) {
      growlPhase += 37.0f * inv;
      if (growlPhase >= 1.0f) growlPhase -= 1.0f;
      buzz *= 1.0f - vl.rasp * 0.5f * (1.0f + FastSin(growlPhase));
    }
    float src = buzz * (1.0f - vl.breath) + breath.Next() * vl.breath * 1.5f;
    float lo, b1, b2, b3, hi;
    f1.Run(src, lo, b1, hi);
    f2.Run(src, lo, b2, hi);
    f3.Run(src, lo, b3, hi);
    float v = b1 + 0.7f * b2 + 0.35f * b3;
    float level = 1;
    if (t < vl.attack) level = t / vl.attack;
    float left = vl.length - t;
    if (left < vl.release) level *= left / vl.release;
    out[begin + i] += v * level * vl.gain;
  }
}

void Synth::Finish(std::vector<float>& out, int rate, float peak) {
  // A DC blocker (one-pole high-pass near 20 Hz).
  float prevIn = 0, prevOut = 0;
  const float r = 1.0f - kTwoPi * 20.0f / rate;
  float top = 0;
  for (float& s : out) {
    float y = s - prevIn + r * prevOut;
    prevIn = s;
    prevOut = y;
    s = y;
    top = std::max(top, std::fabs(y));
  }
  const int fade = std::min<int>(static_cast<int>(out.size()), rate / 200);
  for (int i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
  if (top > 0)
    for (float& s : out) s *= peak / top;
}

void Synth::FinishLoop(std::vector<float>& out, float peak) {
  if (out.empty()) return;
  double sum = 0;
  for (float s : out) sum += s;
  const float mean = static_cast<float>(sum / out.size());
  float top = 0;
  for (float& s : out) {
    s -= mean;
    top = std::max(top, std::fabs(s));
  }
  if (top > 0)
    for (float& s : out) s *= peak / top;
}

}  // namespace fl
