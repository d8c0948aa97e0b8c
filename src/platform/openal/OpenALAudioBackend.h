// The sound device: OpenAL Soft behind the audio back end's interface. Only a
// program with a window links it (library fl_openal) and hands it to its engine;
// the headless engine, the simulator and the tests never open a device.
#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"

namespace fl {

// Opens the default OpenAL device; with none (no sound card) it writes one log
// line and returns a silent back end instead. Read ALSOFT_* variables before this.
std::unique_ptr<AudioBackend> OpenAudioDevice();

}  // namespace fl
