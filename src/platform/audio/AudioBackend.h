// What plays sound: a set of voices (one per audio source, plus short-lived ones
// for one-shots) behind one interface, with three implementations: OpenAL (a real
// device; platform/openal, linked by the window program only), silent (no device;
// voices still run for their clip's length on the back end's clock, so game logic
// behaves the same) and recording (silent, and keeps every request for tests).
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

namespace fl {

struct VoiceSettings {
  float volume = 1;   // 0..1, the source's own gain
  bool mute = false;  // a muted voice keeps running, unheard
  bool loop = false;
  // A placed voice is heard from its world position and fades with its distance
  // from the listener; an unplaced one (interface sounds, music) is heard flat.
  bool spatial = false;
  float minDistance = 6;    // world units: full loudness this close
  float maxDistance = 300;  // world units: no further fade beyond
  float rolloff = 1.5f;     // how fast it fades past minDistance
};

// Gain for a placed voice at `distance` from the listener: the inverse-distance
// law, clamped to [minDistance, maxDistance] (OpenAL's AL_INVERSE_DISTANCE_CLAMPED,
// which the device applies itself). 1 for an unplaced voice.
float DistanceGain(const VoiceSettings& settings, float distance);

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* kind() const = 0;  // "openal", "silent" or "recording"

  // A voice for one source; `label` names it in recordings (the source's object).
  virtual int CreateVoice(const std::string& label) = 0;
  virtual void DestroyVoice(int voice) = 0;
  // Starts `clip` on `voice` from its first sample, cutting off whatever it played.
  virtual void Play(int voice, const AudioClipPtr& clip, const VoiceSettings& settings) = 0;
  virtual void Stop(int voice) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;  // only a paused voice resumes
  virtual void Apply(int voice, const VoiceSettings& settings) = 0;  // while playing
  // Started and not finished; a paused voice counts as playing here.
  virtual bool IsPlaying(int voice) const = 0;
  virtual void SetMasterVolume(float volume) = 0;
  // Where a placed voice is, and where the listener stands and looks (world space,
  // the game's left-handed convention; a back end converts for its device).
  virtual void Place(int voice, const Vector3& position) = 0;
  virtual void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) = 0;
  // The frame step: the silent clock advances by `seconds`; devices do housekeeping.
  virtual void Advance(double seconds) = 0;
  virtual double Now() const = 0;  // seconds on the back end's clock
};

std::unique_ptr<AudioBackend> MakeSilentAudioBackend();

}  // namespace fl
