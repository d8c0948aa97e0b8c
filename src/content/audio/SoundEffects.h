// The game's sound effects, synthesized: one clip for every name of NameSounds
// (each its own sound, fitting its name) and the button click.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"

namespace fl {

struct SoundEffects {
  static constexpr int sampleRate = 22050;  // Hz: the effects have little above 10 kHz
  // In NameSounds order, each clip named after its sound.
  static std::vector<AudioClipPtr> CreateAll();
  static AudioClipPtr CreateClick();
};

}  // namespace fl
