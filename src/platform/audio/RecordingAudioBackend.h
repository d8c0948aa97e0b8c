// A silent back end that keeps every request it was given, in order: what each
// source was asked to play and when, with its volume, mute and loop flags, and
// every stop, pause and resume. Tests read `events`.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/SilentAudioBackend.h"

namespace fl {

struct AudioEvent {
  enum class Kind { Play, Stop, Pause, Resume, Apply };
  Kind kind = Kind::Play;
  std::string clip;    // the clip's name ("" when the voice had none)
  std::string source;  // the voice's label: its source's object name
  int voice = -1;
  double time = 0;     // the back end's clock, seconds
  long frame = 0;      // the frame it happened in
  float volume = 1;
  bool mute = false;
  bool loop = false;
};

const char* AudioEventKindName(AudioEvent::Kind kind);

class RecordingAudioBackend : public SilentAudioBackend {
 public:
  const char* kind() const override { return "recording"; }
  void Play(int voice, const AudioClipPtr& clip, const VoiceSettings& settings) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void Apply(int voice, const VoiceSettings& settings) override;

  std::vector<AudioEvent> events;
  // The plays only, optionally of one source.
  std::vector<AudioEvent> Plays(const std::string& source = "") const;
  void Clear() { events.clear(); }

 private:
  void Note(AudioEvent::Kind kind, int voice);
};

}  // namespace fl
