// AudioSource: a component's face of one back-end voice.
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fl {

// Drives one reusable back-end voice from a component's public fields. Attaching registers the
// source with its scene's AudioSystem, the first Play creates the voice, and detaching destroys it
// and unregisters. One-shots bypass that voice and are handed to the system.
AudioSource::~AudioSource() { Detach(); }

void AudioSource::OnAttached() {
  system_ = &gameObject->scene().System<AudioSystem>();
  system_->Register(this);
}

void AudioSource::OnHierarchyActive(bool active) {
  if (!active) {
    Stop();
  } else if (playOnAwake) {
    Play();
  }
}

void AudioSource::OnBeforeDestroy() { Detach(); }

void AudioSource::Detach() {
  // Runs from both OnBeforeDestroy and the destructor, and also after the system has gone and
  // cleared system_; only a source still attached has anything to release.
  if (!system_) return;
  if (voice_ >= 0) system_->backend().DestroyVoice(voice_);
  voice_ = -1;
  system_->Unregister(this);
  system_ = nullptr;
}

int AudioSource::Voice() {
  if (voice_ < 0 && system_) voice_ = system_->backend().CreateVoice(gameObject->name);
  return voice_;
}

VoiceSettings AudioSource::Settings() const {
  VoiceSettings s{volume, mute, loop};
  s.spatial = spatial;
  s.minDistance = minDistance;
  s.maxDistance = maxDistance;
  return s;
}

void AudioSource::PlaceVoice(int voice) {
  if (!spatial || voice < 0) return;
  placed_ = transform->position();
  system_->backend().Place(voice, placed_);
}

void AudioSource::Play() {
  if (!system_) return;
  if (!gameObject->activeInHierarchy()) {
    Debug::LogWarning("AudioSource: cannot play on the inactive object " + gameObject->name);
    return;
  }
  paused_ = false;
  AudioBackend& backend = system_->backend();
  // Recording what Play is about to send keeps the next AudioSystem::Update from applying the same
  // values again.
  appliedVolume_ = volume;
  appliedMute_ = mute;
  appliedLoop_ = loop;
  int voice = Voice();
  // Placed before it starts, so the first samples are already heard from the right position.
  PlaceVoice(voice);
  backend.Play(voice, clip, Settings());
  // Under a global pause the voice is started and held at once. paused_ stays false, so ResumeAll
  // lets it run.
  if (system_->allPaused()) backend.Pause(voice_);
}

void AudioSource::Stop() {
  paused_ = false;
  // The voice is kept for the next Play; only Detach or a change of back end destroys it.
  if (system_ && voice_ >= 0) system_->backend().Stop(voice_);
}

void AudioSource::Pause() {
  // Does nothing when already paused or finished. During a global pause it still takes effect,
  // because the back end counts a paused voice as playing, and ResumeAll then leaves this source
  // paused.
  if (!isPlaying()) return;
  paused_ = true;
  system_->backend().Pause(voice_);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  // While everything is paused only the flag is cleared, and ResumeAll restarts the voice later.
  if (system_ && voice_ >= 0 && !system_->allPaused()) system_->backend().Resume(voice_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!system_ || !oneShot) return;
  if (!gameObject->activeInHierarchy()) {
    Debug::LogWarning("AudioSource: cannot play on the inactive object " + gameObject->name);
    return;
  }
  VoiceSettings settings = Settings();
  // Fixed at the moment of firing: volume 0.5 with a scale of 0.4 plays at 0.2, whatever the
  // source's volume becomes later.
  settings.volume = volume * volumeScale;
  settings.loop = false;
  system_->StartOneShot(oneShot, settings, gameObject->name, spatial ? transform->position() : Vector3(0));
}

bool AudioSource::isPlaying() const {
  return system_ && voice_ >= 0 && !paused_ && system_->backend().IsPlaying(voice_);
}

}  // namespace fl
