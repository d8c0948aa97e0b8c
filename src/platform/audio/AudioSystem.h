// The scene's audio: the back end, every audio source, and the frame step that
// advances the back end's clock, pushes changed source settings and frees finished
// one-shots. The engine steps it once a frame with unscaled time (sound goes on
// while the game's time is scaled) and installs the back end at start.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/scene/Scene.h"

namespace fl {

class AudioListener;
class AudioSource;

class AudioSystem : public SceneSystem {
 public:
  explicit AudioSystem(Scene& scene);  // starts on a silent back end
  ~AudioSystem() override;

  // Replaces the back end; sources keep their settings. A looping source that was
  // playing plays its clip again from the start on the new one (paused if it was);
  // other sounds end.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  template <class T, class... Args> T& UseBackend(Args&&... args) {
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *made;
    SetBackend(std::move(made));
    return ref;
  }
  AudioBackend& backend() { return *backend_; }

  void Update(float unscaledDeltaTime);

  // Pause-all keeps each source's own pause apart: a source paused before stays
  // paused after ResumeAll, and isPlaying does not change.
  void PauseAll();
  void ResumeAll();
  bool allPaused() const { return allPaused_; }
  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }
  // Silences everything without touching the master volume (a full-screen ad).
  void SetMuted(bool muted);
  bool muted() const { return muted_; }

  const std::vector<AudioSource*>& sources() const { return sources_; }
  // The ear that placed sounds are heard from (the newest listener wins); with
  // none, the world origin looking along +z.
  AudioListener* listener() const { return listener_; }

 private:
  friend class AudioSource;
  friend class AudioListener;
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  void StartOneShot(const AudioClipPtr& clip, const VoiceSettings& settings, const std::string& label,
                    const Vector3& position);
  void PushListener();
  void PlaceSources();

  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  std::vector<int> oneShots_;  // voices freed when they finish
  AudioListener* listener_ = nullptr;
  Vector3 listenerPosition_{0}, listenerForward_{0, 0, 1}, listenerUp_{0, 1, 0};  // as last pushed
  bool allPaused_ = false;
  float masterVolume_ = 1;
  bool muted_ = false;
};

}  // namespace fl
