// AudioListener: the global volume and pause, on the current scene's audio.
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/scene/GameObject.h"

namespace fl {

namespace {
// Forwards the global volume and pause to the current scene's audio, and registers a component as
// the point sound is heard from. With no current scene the setters do nothing and the getters
// report volume 1 and not paused.
AudioSystem* CurrentAudio() {
  Scene* scene = Scene::Current();
  return scene ? &scene->System<AudioSystem>() : nullptr;
}
}  // namespace

AudioListener::~AudioListener() { Detach(); }

void AudioListener::OnAttached() {
  system_ = &gameObject->scene().System<AudioSystem>();
  // The last listener attached wins and replaces an earlier one.
  system_->listener_ = this;
}

void AudioListener::OnBeforeDestroy() { Detach(); }

void AudioListener::Detach() {
  // A listener that was already replaced must not clear its successor. Nulling system_ makes the
  // second call, from the destructor, harmless.
  if (system_ && system_->listener_ == this) system_->listener_ = nullptr;
  system_ = nullptr;
}

void AudioListener::SetVolume(float volume) {
  if (AudioSystem* a = CurrentAudio()) a->SetMasterVolume(volume);
}

float AudioListener::GetVolume() {
  AudioSystem* a = CurrentAudio();
  return a ? a->masterVolume() : 1.0f;
}

void AudioListener::SetPause(bool pause) {
  AudioSystem* a = CurrentAudio();
  if (!a) return;
  if (pause)
    a->PauseAll();
  else
    a->ResumeAll();
}

bool AudioListener::GetPause() {
  AudioSystem* a = CurrentAudio();
  return a && a->allPaused();
}

}  // namespace fl
