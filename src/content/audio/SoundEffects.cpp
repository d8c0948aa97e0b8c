// SoundEffects: a recipe per sound name. Punches whoosh, hits thud, explosions
// boom, glass shatters, voices grunt, shout and scream, clocks tick, rewards sparkle.
#include "content/audio/SoundEffects.h"

#include <cstring>
#include <functional>
#include <string>

#include "content/audio/Synth.h"
#include "game/audio/NameSounds.h"

namespace fl {

namespace {

using Samples = std::vector<float>;
using W = Wave;
using F = FilterKind;

// A falling sine: the body of every thud and boom.
void Thud(Synth& s, Samples& o, float at, float hz, float hzEnd, float length, float gain, float decay) {
  s.Add(o, Layer{.wave = W::Sine, .start = at, .length = length, .hz = hz, .hzEnd = hzEnd, .glide = length * 0.5f,
                 .gain = gain, .attack = 0.001f, .decay = decay});
}

// Filtered noise with a decaying level.
void Burst(Synth& s, Samples& o, float at, float length, F filter, float cutoff, float cutoffEnd, float q, float gain,
           float decay, float attack = 0.001f) {
  s.Add(o, Layer{.wave = W::Noise, .start = at, .length = length, .gain = gain, .attack = attack, .decay = decay,
                 .filter = filter, .cutoff = cutoff, .cutoffEnd = cutoffEnd, .resonance = q});
}

// Air pushed aside: band-passed noise swelling while its band rises.
void Whoosh(Synth& s, Samples& o, float at, float length, float lo, float hi, float gain) {
  s.Add(o, Layer{.wave = W::Noise, .start = at, .length = length, .gain = gain, .attack = length * 0.45f,
                 .decay = length * 0.25f, .filter = F::BandPass, .cutoff = lo, .cutoffEnd = hi, .resonance = 2.5f});
}

// A struck bell or chime: inharmonic partials, the high ones dying first.
void Bell(Synth& s, Samples& o, float at, float hz, float length, float gain) {
  const float ratio[] = {1.0f, 2.76f, 5.4f};
  const float level[] = {1.0f, 0.45f, 0.2f};
  for (int k = 0; k < 3; ++k) {
    if (hz * ratio[k] > s.rate * 0.45f) break;
    s.Add(o, Layer{.wave = W::Sine, .start = at, .length = length, .hz = hz * ratio[k], .gain = gain * level[k],
                   .attack = 0.001f, .decay = length * 0.35f / (1 + k)});
  }
}

// A bright coin: two high partials, short.
void Coin(Synth& s, Samples& o, float at, float gain) {
  s.Add(o, Layer{.wave = W::Square, .start = at, .length = 0.05f, .hz = 1976, .gain = gain * 0.5f, .decay = 0.05f,
                 .filter = F::LowPass, .cutoff = 6000});
  s.Add(o, Layer{.wave = W::Sine, .start = at + 0.05f, .length = 0.3f, .hz = 2637, .gain = gain, .decay = 0.1f});
}

// A hard knock of wood: two resonances of a short click.
void Knock(Synth& s, Samples& o, float at, float hz, float gain) {
  Burst(s, o, at, 0.08f, F::BandPass, hz * 2.2f, 0, 6, gain, 0.015f);
  s.Add(o, Layer{.wave = W::Triangle, .start = at, .length = 0.12f, .hz = hz, .hzEnd = hz * 0.8f, .gain = gain,
                 .decay = 0.03f});
}

// A gunshot: a sharp crack over a low thump.
void Shot(Synth& s, Samples& o, float at, float gain) {
  Burst(s, o, at, 0.25f, F::HighPass, 1800, 600, 0.7f, gain, 0.04f);
  Burst(s, o, at, 0.3f, F::LowPass, 2500, 200, 0.8f, gain * 0.9f, 0.07f);
  Thud(s, o, at, 160, 60, 0.2f, gain * 0.8f, 0.05f);
}

// A scream: a voiced "a" that rises, wavers and breaks off.
void Scream(Synth& s, Samples& o, float hz, float peak, float end, float length, Vowel from, Vowel to, float scale,
            float vibrato, float rasp) {
  s.Add(o, VoiceLayer{.length = length, .hz = hz, .hzPeak = peak, .hzEnd = end, .peakAt = 0.25f, .from = from, .to = to,
                      .formantScale = scale, .gain = 0.6f, .attack = 0.03f, .release = length * 0.35f,
                      .vibratoHz = 6.5f, .vibratoSemitones = vibrato, .breath = 0.18f, .rasp = rasp});
}

// A short spoken grunt or shout.
void Grunt(Synth& s, Samples& o, float at, float hz, float hzEnd, float length, Vowel from, Vowel to, float rasp,
           float gain = 0.6f) {
  s.Add(o, VoiceLayer{.start = at, .length = length, .hz = hz, .hzEnd = hzEnd, .from = from, .to = to, .gain = gain,
                      .attack = 0.015f, .release = length * 0.5f, .vibratoSemitones = 0.1f, .breath = 0.25f,
                      .rasp = rasp});
}

struct Recipe {
  const char* name;
  float peak;  // the finished clip's peak level
  std::function<void(Synth&, Samples&)> make;
};

const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = {
      {"Home", 0.7f,
       [](Synth& s, Samples& o) {  // a warm welcoming chime, three rising notes
         const float notes[] = {784, 1047, 1319};
         for (int k = 0; k < 3; ++k) {
           s.Add(o, Layer{.wave = W::Triangle, .start = k * 0.11f, .length = 0.9f - k * 0.11f, .hz = notes[k],
                          .gain = 0.5f, .attack = 0.004f, .decay = 0.3f});
         }
       }},
      {"hit2", 0.9f,
       [](Synth& s, Samples& o) {  // a punch landing: a body thud and a slap
         Thud(s, o, 0, 130, 50, 0.22f, 1.0f, 0.07f);
         Burst(s, o, 0, 0.08f, F::LowPass, 3000, 500, 0.7f, 0.6f, 0.02f);
       }},
      {"CountDown", 0.75f,
       [](Synth& s, Samples& o) {  // a count tick: a click and a short beep
         Burst(s, o, 0, 0.02f, F::HighPass, 3000, 0, 0.7f, 0.5f, 0.004f);
         s.Add(o, Layer{.wave = W::Square, .start = 0.005f, .length = 0.16f, .hz = 988, .gain = 0.35f, .decay = 0.06f,
                        .filter = F::LowPass, .cutoff = 3500});
       }},
      {"ArrowWhoosh", 0.8f,
       [](Synth& s, Samples& o) {  // an arrow flying past: a long thin whoosh
         Whoosh(s, o, 0, 0.45f, 900, 4500, 1.0f);
         s.Add(o, Layer{.wave = W::Sine, .length = 0.45f, .hz = 1400, .hzEnd = 900, .gain = 0.08f,
                        .attack = 0.2f, .decay = 0.1f});
       }},
      {"bomb", 0.95f,
       [](Synth& s, Samples& o) {  // a big explosion: crack, boom, rumbling tail
         Burst(s, o, 0, 0.15f, F::HighPass, 2000, 0, 0.7f, 0.7f, 0.03f);
         Burst(s, o, 0, 1.4f, F::LowPass, 2500, 90, 0.9f, 1.0f, 0.35f);
         Thud(s, o, 0, 90, 32, 1.0f, 0.9f, 0.3f);
         s.Add(o, Layer{.wave = W::Noise, .start = 0.05f, .length = 1.2f, .gain = 0.2f, .decay = 0.3f, .filter = F::LowPass,
                        .cutoff = 400, .drive = 4, .crush = 6});
       }},
      {"HitTrap", 0.85f,
       [](Synth& s, Samples& o) {  // metal struck: a clank of inharmonic partials
         const float partials[] = {523, 1231, 1889, 2713, 3420};
         for (int k = 0; k < 5; ++k)
           s.Add(o, Layer{.wave = W::Sine, .length = 0.5f, .hz = partials[k], .gain = 0.4f / (1 + k * 0.3f),
                          .decay = 0.18f / (1 + k * 0.5f)});
         Burst(s, o, 0, 0.04f, F::HighPass, 2500, 0, 0.7f, 0.6f, 0.01f);
       }},
      {"JetFly", 0.8f,
       [](Synth& s, Samples& o) {  // a jet roaring past: a swelling, rising roar
         s.Add(o, Layer{.wave = W::Noise, .length = 1.4f, .gain = 1.0f, .attack = 0.5f, .decay = 0.5f,
                        .filter = F::BandPass, .cutoff = 500, .cutoffEnd = 2200, .resonance = 1.5f});
         s.Add(o, Layer{.wave = W::Saw, .length = 1.4f, .hz = 90, .hzEnd = 140, .gain = 0.25f, .attack = 0.5f,
                        .decay = 0.5f, .filter = F::LowPass, .cutoff = 600});
       }},
      {"ShootGun", 0.9f, [](Synth& s, Samples& o) { Shot(s, o, 0, 1.0f); }},  // one gunshot
      {"ThrowSword", 0.85f,
       [](Synth& s, Samples& o) {  // a fast punch cutting the air
         Whoosh(s, o, 0, 0.22f, 500, 3000, 1.0f);
       }},
      {"throw_up", 0.85f,
       [](Synth& s, Samples& o) {  // an upper punch: a deeper, fuller swish
         Whoosh(s, o, 0, 0.3f, 250, 1600, 1.0f);
         s.Add(o, Layer{.wave = W::Saw, .length = 0.3f, .hz = 110, .hzEnd = 220, .gain = 0.12f, .attack = 0.12f,
                        .decay = 0.06f, .filter = F::LowPass, .cutoff = 500});
       }},
      {"gun_fire", 0.9f,
       [](Synth& s, Samples& o) {  // a burst of three shots
         for (int k = 0; k < 3; ++k) Shot(s, o, k * 0.09f, 1.0f - k * 0.15f);
       }},
      {"throwbox", 0.8f,
       [](Synth& s, Samples& o) {  // something heavy tossed: a low swing and a wooden knock
         Whoosh(s, o, 0, 0.25f, 200, 900, 0.8f);
         Knock(s, o, 0.22f, 260, 0.8f);
       }},
      {"canon_explode", 0.95f,
       [](Synth& s, Samples& o) {  // a cannon firing: a sharp crack and a short deep boom
         Burst(s, o, 0, 0.1f, F::HighPass, 1500, 0, 0.7f, 0.9f, 0.025f);
         Thud(s, o, 0, 110, 38, 0.7f, 1.0f, 0.16f);
         Burst(s, o, 0, 0.7f, F::LowPass, 1800, 150, 0.8f, 0.8f, 0.14f);
       }},
      {"hold", 0.7f,
       [](Synth& s, Samples& o) {  // power gathering: a rising hum with a wobble
         s.Add(o, Layer{.wave = W::Saw, .length = 0.9f, .hz = 110, .hzEnd = 330, .gain = 0.6f, .attack = 0.3f,
                        .vibratoHz = 9, .vibratoSemitones = 0.4f, .tremoloHz = 12, .tremoloDepth = 0.3f,
                        .filter = F::LowPass, .cutoff = 400, .cutoffEnd = 2400, .resonance = 2});
       }},
      {"HitPlayer", 0.95f,
       [](Synth& s, Samples& o) {  // the player struck down: a heavy crunching blow and a gasp
         Thud(s, o, 0, 100, 40, 0.4f, 1.0f, 0.12f);
         s.Add(o, Layer{.wave = W::Noise, .length = 0.3f, .gain = 0.6f, .decay = 0.08f, .filter = F::BandPass,
                        .cutoff = 1200, .cutoffEnd = 400, .resonance = 1.2f, .drive = 6});
         Grunt(s, o, 0.05f, 170, 120, 0.3f, Vowels::a, Vowels::o, 0.5f, 0.35f);
       }},
      {"stonebreak", 0.9f,
       [](Synth& s, Samples& o) {  // rock cracking and crumbling: a thud, then falling grains
         Thud(s, o, 0, 90, 45, 0.3f, 0.8f, 0.08f);
         Burst(s, o, 0, 0.12f, F::LowPass, 3000, 800, 0.7f, 0.8f, 0.03f);
         for (int k = 0; k < 14; ++k) {
           float at = 0.05f + s.rng.Range(0.0f, 0.55f);
           Burst(s, o, at, 0.05f, F::BandPass, s.rng.Range(500.0f, 1800.0f), 0, 3, s.rng.Range(0.2f, 0.5f), 0.012f);
         }
       }},
      {"woodHit", 0.85f,
       [](Synth& s, Samples& o) {  // a log striking: a hollow wooden knock
         Knock(s, o, 0, 330, 1.0f);
         Thud(s, o, 0, 150, 90, 0.15f, 0.4f, 0.04f);
       }},
      {"jump", 0.8f,
       [](Synth& s, Samples& o) {  // a spring's boing: a rising wobbly tone
         s.Add(o, Layer{.wave = W::Sine, .length = 0.4f, .hz = 180, .hzEnd = 640, .glide = 0.18f, .gain = 0.8f,
                        .decay = 0.15f, .vibratoHz = 16, .vibratoSemitones = 1.2f});
         s.Add(o, Layer{.wave = W::Triangle, .length = 0.4f, .hz = 360, .hzEnd = 1280, .glide = 0.18f, .gain = 0.2f,
                        .decay = 0.1f, .vibratoHz = 16, .vibratoSemitones = 1.2f});
       }},
      {"woodenbox", 0.9f,
       [](Synth& s, Samples& o) {  // a crate smashing: a crack, knocks and splinters
         Burst(s, o, 0, 0.1f, F::BandPass, 1800, 700, 1.5f, 0.9f, 0.03f);
         Knock(s, o, 0, 220, 0.9f);
         Knock(s, o, 0.07f, 300, 0.6f);
         Knock(s, o, 0.16f, 380, 0.45f);
         for (int k = 0; k < 8; ++k)
           Burst(s, o, 0.05f + s.rng.Range(0.0f, 0.35f), 0.04f, F::BandPass, s.rng.Range(1500.0f, 3500.0f), 0, 4, 0.3f,
                 0.01f);
       }},
      {"Ting", 0.7f, [](Synth& s, Samples& o) { Bell(s, o, 0, 1760, 0.9f, 0.8f); }},  // a small bell
      {"lose", 0.75f,
       [](Synth& s, Samples& o) {  // a sad brass fall: wah, wah, wah, waaah
         const float notes[] = {392, 370, 349, 330};
         for (int k = 0; k < 4; ++k) {
           bool last = k == 3;
           s.Add(o, Layer{.wave = W::Saw, .start = k * 0.32f, .length = last ? 0.9f : 0.3f, .hz = notes[k],
                          .hzEnd = last ? notes[k] * 0.94f : 0.0f, .gain = 0.5f, .attack = 0.03f,
                          .decay = last ? 0.6f : 0.0f, .vibratoHz = last ? 5.0f : 0.0f,
                          .vibratoSemitones = last ? 0.5f : 0.0f, .filter = F::LowPass, .cutoff = 500,
                          .cutoffEnd = 1600, .resonance = 2});
         }
       }},
      {"ugh1", 0.8f, [](Synth& s, Samples& o) { Grunt(s, o, 0, 135, 110, 0.32f, Vowels::u, Vowels::o, 0.3f); }},
      {"TrainerBattleMan", 0.85f,
       [](Synth& s, Samples& o) {  // a fighter's battle cry: "hyah!"
         s.Add(o, VoiceLayer{.length = 0.55f, .hz = 170, .hzPeak = 260, .hzEnd = 150, .peakAt = 0.3f, .from = Vowels::e,
                             .to = Vowels::a, .gain = 0.7f, .attack = 0.02f, .release = 0.2f, .vibratoSemitones = 0.15f,
                             .breath = 0.2f, .rasp = 0.6f});
       }},
      {"rex_roar", 0.9f,
       [](Synth& s, Samples& o) {  // a dinosaur roar: low, rough, swelling
         s.Add(o, VoiceLayer{.length = 1.4f, .hz = 70, .hzPeak = 105, .hzEnd = 60, .peakAt = 0.4f, .from = Vowels::o,
                             .to = Vowels::a, .formantScale = 0.75f, .gain = 0.8f, .attack = 0.2f, .release = 0.5f,
                             .vibratoHz = 4, .vibratoSemitones = 0.6f, .breath = 0.45f, .rasp = 1.0f});
         s.Add(o, Layer{.wave = W::Noise, .length = 1.4f, .gain = 0.25f, .attack = 0.3f, .decay = 0.6f,
                        .filter = F::LowPass, .cutoff = 300});
       }},
      {"naraku_atk", 0.85f,
       [](Synth& s, Samples& o) {  // a dark strike: a falling growl and a heavy swipe
         s.Add(o, Layer{.wave = W::Saw, .length = 0.6f, .hz = 220, .hzEnd = 55, .gain = 0.6f, .decay = 0.25f,
                        .filter = F::LowPass, .cutoff = 2000, .cutoffEnd = 300, .resonance = 3, .drive = 3});
         Whoosh(s, o, 0, 0.35f, 300, 2000, 0.7f);
       }},
      {"ShakeGround", 0.9f,
       [](Synth& s, Samples& o) {  // the ground shaking: a long low rumble that comes and goes
         s.Add(o, Layer{.wave = W::Noise, .length = 1.6f, .gain = 1.0f, .attack = 0.25f, .decay = 0.7f,
                        .tremoloHz = 7, .tremoloDepth = 0.6f, .filter = F::LowPass, .cutoff = 260, .resonance = 1.2f});
         // The rattle of loose stones, so small speakers hear the quake too.
         s.Add(o, Layer{.wave = W::Noise, .length = 1.6f, .gain = 0.35f, .attack = 0.3f, .decay = 0.6f,
                        .tremoloHz = 11, .tremoloDepth = 0.8f, .filter = F::BandPass, .cutoff = 450, .resonance = 1.5f});
         Thud(s, o, 0, 70, 40, 1.2f, 0.5f, 0.5f);
       }},
      {"CRUNCHERIZEHIT", 0.9f,
       [](Synth& s, Samples& o) {  // a crushing bite: gritty crunch on a thud
         s.Add(o, Layer{.wave = W::Noise, .length = 0.4f, .gain = 0.8f, .decay = 0.1f, .filter = F::BandPass,
                        .cutoff = 1500, .cutoffEnd = 600, .resonance = 1.5f, .drive = 5, .crush = 9});
         Thud(s, o, 0, 120, 45, 0.3f, 0.8f, 0.08f);
       }},
      {"laugh", 0.8f,
       [](Synth& s, Samples& o) {  // an evil laugh: "ha-ha-ha-ha-haa", falling
         for (int k = 0; k < 5; ++k)
           Grunt(s, o, k * 0.15f, 210 - k * 12.0f, 190 - k * 12.0f, k == 4 ? 0.3f : 0.12f, Vowels::a, Vowels::a, 0.2f,
                 0.7f);
       }},
      {"ugh", 0.8f, [](Synth& s, Samples& o) { Grunt(s, o, 0, 110, 85, 0.38f, Vowels::o, Vowels::u, 0.5f); }},
      {"chucker_hit", 0.85f,
       [](Synth& s, Samples& o) {  // a thrown thing smacking home: a wet splat
         s.Add(o, Layer{.wave = W::Sine, .length = 0.25f, .hz = 420, .hzEnd = 90, .glide = 0.12f, .gain = 0.7f,
                        .decay = 0.07f});
         Burst(s, o, 0, 0.2f, F::LowPass, 2500, 400, 2, 0.6f, 0.05f);
       }},
      {"SparkCleaning", 0.7f,
       [](Synth& s, Samples& o) {  // sparkles sweeping up: a rising glitter
         for (int k = 0; k < 22; ++k) {
           float at = k * 0.045f + s.rng.Range(0.0f, 0.02f);
           float hz = 1800 + k * 160 + s.rng.Range(0.0f, 300.0f);
           s.Add(o, Layer{.wave = W::Sine, .start = at, .length = 0.18f, .hz = hz, .gain = 0.35f, .decay = 0.05f});
         }
         s.Add(o, Layer{.wave = W::Noise, .length = 1.1f, .gain = 0.12f, .attack = 0.6f, .decay = 0.2f,
                        .filter = F::HighPass, .cutoff = 5000});
       }},
      {"GLASSBREA", 0.9f,
       [](Synth& s, Samples& o) {  // glass shattering: a crack, then shards tinkling down
         Burst(s, o, 0, 0.2f, F::HighPass, 2500, 0, 0.8f, 1.0f, 0.05f);
         for (int k = 0; k < 26; ++k) {
           float at = 0.02f + std::pow(s.rng.Value(), 1.6f) * 0.8f;
           float hz = s.rng.Range(2800.0f, 8000.0f);
           s.Add(o, Layer{.wave = W::Sine, .start = at, .length = 0.12f, .hz = hz, .hzEnd = hz * 1.05f,
                          .gain = s.rng.Range(0.15f, 0.4f), .decay = 0.03f});
         }
       }},
      {"star", 0.75f,
       [](Synth& s, Samples& o) {  // a star earned: a quick glittering climb of bells
         const float notes[] = {1047, 1319, 1568, 2093};
         for (int k = 0; k < 4; ++k) Bell(s, o, k * 0.08f, notes[k], 0.7f, 0.6f);
         s.Add(o, Layer{.wave = W::Noise, .start = 0.1f, .length = 0.7f, .gain = 0.08f, .attack = 0.1f, .decay = 0.2f,
                        .tremoloHz = 25, .tremoloDepth = 0.8f, .filter = F::HighPass, .cutoff = 6000});
       }},
      {"hit1", 0.9f,
       [](Synth& s, Samples& o) {  // a punch landing: a deep dull thud
         Thud(s, o, 0, 120, 48, 0.2f, 1.0f, 0.06f);
         Burst(s, o, 0, 0.07f, F::BandPass, 700, 400, 1.5f, 0.8f, 0.02f);  // the knuckles' knock
       }},
      {"hit3", 0.9f,
       [](Synth& s, Samples& o) {  // a punch landing: a sharp smack
         Burst(s, o, 0, 0.09f, F::BandPass, 1300, 900, 1.2f, 1.0f, 0.02f);
         Thud(s, o, 0, 170, 70, 0.18f, 0.7f, 0.05f);
       }},
      {"nhanvat_NamChet", 0.85f,
       [](Synth& s, Samples& o) {  // a man's dying cry: a long falling "aargh"
         s.Add(o, VoiceLayer{.length = 0.95f, .hz = 240, .hzPeak = 260, .hzEnd = 85, .peakAt = 0.15f, .from = Vowels::a,
                             .to = Vowels::o, .gain = 0.7f, .attack = 0.03f, .release = 0.4f, .vibratoSemitones = 0.3f,
                             .breath = 0.2f, .rasp = 0.7f});
       }},
      {"openpack", 0.8f,
       [](Synth& s, Samples& o) {  // a pack torn open: a rip, then a pop
         s.Add(o, Layer{.wave = W::Noise, .length = 0.35f, .gain = 0.7f, .attack = 0.02f, .tremoloHz = 45,
                        .tremoloDepth = 0.9f, .filter = F::BandPass, .cutoff = 2000, .cutoffEnd = 4000,
                        .resonance = 1.5f});
         s.Add(o, Layer{.wave = W::Sine, .start = 0.36f, .length = 0.1f, .hz = 300, .hzEnd = 900, .gain = 0.8f,
                        .decay = 0.03f});
       }},
      // Deaths: each scream its own pitch, contour, vowel and length.
      {"screams8", 0.8f,
       [](Synth& s, Samples& o) { Scream(s, o, 420, 640, 380, 0.7f, Vowels::a, Vowels::e, 1.0f, 0.6f, 0.4f); }},
      {"screams7", 0.8f,
       [](Synth& s, Samples& o) { Scream(s, o, 600, 900, 520, 0.9f, Vowels::e, Vowels::i, 1.2f, 0.8f, 0.2f); }},
      {"screams5", 0.8f,
       [](Synth& s, Samples& o) { Scream(s, o, 300, 420, 200, 0.6f, Vowels::o, Vowels::a, 1.0f, 0.3f, 0.4f); }},
      {"screams4", 0.8f,
       [](Synth& s, Samples& o) { Scream(s, o, 700, 1000, 750, 0.75f, Vowels::a, Vowels::a, 1.25f, 1.0f, 0.1f); }},
      {"screams3", 0.8f,
       [](Synth& s, Samples& o) { Scream(s, o, 380, 560, 250, 1.0f, Vowels::a, Vowels::o, 1.05f, 0.5f, 0.5f); }},
      {"screams2", 0.8f,
       [](Synth& s, Samples& o) { Scream(s, o, 500, 540, 330, 0.5f, Vowels::e, Vowels::a, 1.15f, 0.4f, 0.3f); }},
      {"screams1", 0.8f,
       [](Synth& s, Samples& o) { Scream(s, o, 250, 480, 300, 0.8f, Vowels::u, Vowels::a, 1.0f, 0.7f, 0.35f); }},
      {"Gold_Reward", 0.75f,
       [](Synth& s, Samples& o) {  // a shower of coins over a rising fanfare
         const float notes[] = {523, 659, 784, 1047};
         for (int k = 0; k < 4; ++k)
           s.Add(o, Layer{.wave = W::Square, .start = k * 0.09f, .length = 0.5f, .hz = notes[k], .gain = 0.18f,
                          .decay = 0.2f, .duty = 0.3f, .filter = F::LowPass, .cutoff = 3000});
         for (int k = 0; k < 12; ++k) Coin(s, o, 0.1f + k * 0.08f + s.rng.Range(0.0f, 0.04f), 0.45f);
       }},
      {"TinyxSpawn1", 0.8f,
       [](Synth& s, Samples& o) {  // a creature popping into being: a rising magic zap
         s.Add(o, Layer{.wave = W::Square, .length = 0.5f, .hz = 200, .hzEnd = 1400, .gain = 0.4f, .decay = 0.25f,
                        .vibratoHz = 30, .vibratoSemitones = 2, .duty = 0.25f, .filter = F::LowPass, .cutoff = 1500,
                        .cutoffEnd = 6000});
         s.Add(o, Layer{.wave = W::Noise, .length = 0.5f, .gain = 0.15f, .attack = 0.2f, .decay = 0.1f,
                        .filter = F::HighPass, .cutoff = 4000});
       }},
      {"pop", 0.8f,
       [](Synth& s, Samples& o) {  // a bubble pop
         s.Add(o, Layer{.wave = W::Sine, .length = 0.09f, .hz = 380, .hzEnd = 1300, .glide = 0.04f, .gain = 1.0f,
                        .decay = 0.025f});
       }},
      {"tiktak", 0.75f,
       [](Synth& s, Samples& o) {  // a clock: tick ... tock
         Burst(s, o, 0, 0.05f, F::BandPass, 3200, 0, 8, 1.0f, 0.008f);
         Burst(s, o, 0.25f, 0.05f, F::BandPass, 1900, 0, 8, 1.0f, 0.008f);
       }},
  };
  return recipes;
}

uint32_t SeedOf(const std::string& name) {
  uint32_t h = 2166136261u;  // FNV-1a: each sound draws its own, fixed noise
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

}  // namespace

std::vector<AudioClipPtr> SoundEffects::CreateAll() {
  std::vector<AudioClipPtr> clips;
  clips.reserve(NameSounds::all.size());
  for (const char* name : NameSounds::all) {
    for (const Recipe& r : Recipes()) {
      if (std::strcmp(r.name, name) != 0) continue;
      // The recipe is sized now (a dry run of the same draws) and heard later.
      Synth sizing(sampleRate, SeedOf(name));
      sizing.measuring = true;
      Samples none;
      r.make(sizing, none);
      clips.push_back(AudioClip::CreateDeferred(name, sizing.measured, sampleRate, [make = r.make, peak = r.peak,
                                                                                   seed = SeedOf(name)] {
        Synth synth(sampleRate, seed);
        Samples samples;
        make(synth, samples);
        Synth::Finish(samples, sampleRate, peak);
        return samples;
      }));
      break;
    }
  }
  return clips;
}

AudioClipPtr SoundEffects::CreateClick() {
  Synth synth(sampleRate, SeedOf("click"));
  Samples samples;
  // A light tap: a high blip over a tiny click.
  synth.Add(samples, Layer{.wave = W::Sine, .length = 0.05f, .hz = 1500, .hzEnd = 1100, .gain = 0.7f, .decay = 0.012f});
  synth.Add(samples, Layer{.wave = W::Noise, .length = 0.015f, .gain = 0.4f, .decay = 0.003f, .filter = F::HighPass,
                           .cutoff = 4000});
  Synth::Finish(samples, sampleRate, 0.6f);
  return AudioClip::Create("click", std::move(samples), sampleRate);
}

}  // namespace fl
