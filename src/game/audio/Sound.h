// The sound records of the audio manager: a named clip (Sound), and the table of
// music names to clip names (DataAudio of CSVAudio rows) read from "AudioName".
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace fl {

struct Sound {
  std::string name;
  AudioClipPtr clip;
  float volume = 1;        // carried with the record; the manager does not apply it
  float pitch = 1;         // carried with the record; the manager does not apply it
  bool loop = false;
  bool playAwake = false;  // carried with the record; the manager does not apply it
};

struct CSVAudio {
  std::string nameMode;   // the music name game code asks for
  std::string nameAudio;  // the clip that plays it
};

struct DataAudio {
  std::vector<CSVAudio> dataAudio;
};

}  // namespace fl
