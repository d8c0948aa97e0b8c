// The back end without a device: voices keep their clip, position and state on a
// clock that the frame step advances, so a non-looping sound stops being played
// when its length has passed, exactly as on a device.
#pragma once

#include <vector>

#include "platform/audio/AudioBackend.h"

namespace fl {

class SilentAudioBackend : public AudioBackend {
 public:
  const char* kind() const override { return "silent"; }
  int CreateVoice(const std::string& label) override;
  void DestroyVoice(int voice) override;
  void Play(int voice, const AudioClipPtr& clip, const VoiceSettings& settings) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void Apply(int voice, const VoiceSettings& settings) override;
  bool IsPlaying(int voice) const override;
  void SetMasterVolume(float volume) override { masterVolume = volume; }
  void Place(int voice, const Vector3& position) override;
  void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) override;
  void Advance(double seconds) override;
  double Now() const override { return clock; }

  // Seconds into its clip a voice is (wrapped for looping voices); 0 when idle.
  double Position(int voice) const;
  const std::string& Label(int voice) const;
  // How loud a voice is heard now, 0..1: its volume, mute, distance fade and the
  // master volume, as a device would mix it. 0 when idle.
  float Loudness(int voice) const;
  float Loudness(const std::string& label) const;  // the loudest voice with this label

 protected:
  struct Voice {
    std::string label;
    AudioClipPtr clip;
    VoiceSettings settings;
    double position = 0;  // seconds played since the start
    bool live = false;    // the slot is in use
    bool playing = false;
    bool paused = false;
    Vector3 place{0};     // world position of a placed voice
  };
  const Voice* Find(int voice) const;
  Voice* Find(int voice);
  std::vector<Voice> voices;
  double clock = 0;       // seconds since the back end was made
  float masterVolume = 1;
  Vector3 listener{0};
};

}  // namespace fl
