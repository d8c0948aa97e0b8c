// A component that plays one clip at a time, as game code knows it: set `clip`,
// `loop`, `volume`, `mute`, then Play (from the start, cutting off the last play),
// Stop, Pause, UnPause; isPlaying turns false when a non-looping clip has run out.
// Changes to volume, mute and loop are heard from the next frame step on (and at
// once by Play). Leaving the active hierarchy stops the source.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace fl {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioClipPtr clip;     // what Play plays; null plays nothing
  bool loop = false;     // start again at the end
  float volume = 1;      // 0..1
  bool mute = false;     // runs unheard
  bool playOnAwake = false;  // play each time the object becomes active
  // Placed in the world: heard from this object's position, fading with distance
  // from the listener (trap loops, effects); off for interface sounds and music.
  bool spatial = false;
  float minDistance = 6;     // world units: full loudness this close
  float maxDistance = 300;   // world units: no further fade beyond

  ~AudioSource() override;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays `oneShot` once over whatever the source plays, at volume * volumeScale,
  // on a voice of its own that is freed when the clip ends.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
  bool isPlaying() const;
  bool paused() const { return paused_; }

 protected:
  void OnAttached() override;
  void OnHierarchyActive(bool active) override;
  void OnBeforeDestroy() override;

 private:
  friend class AudioSystem;
  int Voice();  // made on first need
  VoiceSettings Settings() const;
  void PlaceVoice(int voice);  // a placed source's voice at its object's position
  void Detach();
  AudioSystem* system_ = nullptr;
  int voice_ = -1;
  bool paused_ = false;   // by UnPause's counterpart, not by the system's pause-all
  float appliedVolume_ = 1;
  bool appliedMute_ = false;
  bool appliedLoop_ = false;
  Vector3 placed_{0};    // where its voice was last placed
};

}  // namespace fl
