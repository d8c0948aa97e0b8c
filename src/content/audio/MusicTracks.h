// The music, made by a small step sequencer: each track is a chord progression,
// a bass line, an arpeggio and drum patterns, sixteen steps a bar, rendered into
// a loop of whole bars (notes ringing past the end wrap to the start, so the loop
// has no seam).
#pragma once

#include <string>
#include <vector>

#include "content/audio/Synth.h"
#include "platform/audio/AudioClip.h"

namespace fl {

struct SongPlan {
  std::string name;              // the clip's name
  float bpm = 120;               // beats (quarter notes) a minute
  int bars = 8;                  // the loop's length in bars of four beats
  int key = 57;                  // MIDI note of the tonic (57 = A3)
  std::vector<std::vector<int>> chords;  // per bar, semitones above the key; the progression repeats
  // Sixteen steps a bar, repeated every bar: 'x' a hit, 'o' a soft hit, '.' none.
  std::string kick, snare, hat;
  // Sixteen steps: a digit plays that chord tone (0 the root), '.' rests, '-' holds.
  std::string bass, arp;
  Layer pad, bassSound, arpSound;  // the instruments; start, length and pitch are set per note
  float padGain = 0.16f, bassGain = 0.5f, arpGain = 0.16f, drumGain = 0.7f;
};

struct MusicTracks {
  static constexpr int sampleRate = 22050;
  static constexpr int stepsPerBar = 16;
  // The home music and the level tracks, in that order.
  static std::vector<SongPlan> Plans();
  // The track's clip, deferred: its samples are rendered when first needed.
  static AudioClipPtr Render(const SongPlan& plan);
  static std::vector<float> RenderSamples(const SongPlan& plan);
  // Samples in one step of the plan (whole, so every bar is too).
  static int StepSamples(const SongPlan& plan);
};

}  // namespace fl
