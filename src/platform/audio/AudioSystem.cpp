// AudioSystem: the back end and the sources of one scene.
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fl {

// Keeps the back end in step with one scene's sources, listener and one-shot voices. It starts on
// a silent back end, which SetBackend can replace while sounds play. Update runs once per frame:
// it advances the back end, sends changed settings and positions, then frees finished one-shots.
// Master volume, mute, pause-all and the listener's pose are stored here, so they survive a change
// of back end.
AudioSystem::AudioSystem(Scene& /*scene*/) : backend_(MakeSilentAudioBackend()) {}

AudioSystem::~AudioSystem() {
  // Sources that outlive the system (freed after it) must not reach back.
  for (AudioSource* s : sources_) {
    s->system_ = nullptr;
    s->voice_ = -1;
  }
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  // Loops that were playing (the music) go on, from their start; what was left of
  // a short sound is not worth a late start.
  std::vector<std::pair<AudioSource*, bool>> loops;  // with its own pause
  for (AudioSource* s : sources_) {
    // IsPlaying also counts paused voices, so a paused loop is carried over along with its flag.
    // This must be asked before the voice is destroyed.
    if (s->voice_ >= 0 && s->loop && s->clip && backend_->IsPlaying(s->voice_)) loops.emplace_back(s, s->paused_);
    if (s->voice_ >= 0) backend_->DestroyVoice(s->voice_);
    // Voice numbers belong to the back end that made them; clearing this makes the next Play
    // create one on the new back end.
    s->voice_ = -1;
    s->paused_ = false;
  }
  for (int v : oneShots_) backend_->DestroyVoice(v);
  oneShots_.clear();
  backend_ = std::move(backend);
  // A new back end knows nothing of the current volume, mute or listener, so they are sent before
  // any loop restarts.
  backend_->SetMasterVolume(muted_ ? 0.0f : masterVolume_);
  backend_->SetListener(listenerPosition_, listenerForward_, listenerUp_);
  for (auto [source, paused] : loops) {
    source->Play();
    // Play clears the source's pause, so it is put back afterwards; UnPause then runs the loop
    // from its start.
    if (paused) source->Pause();
  }
}

void AudioSystem::Update(float unscaledDeltaTime) {
  // Advancing first lets voices that end in this step be freed below in the same call.
  backend_->Advance(unscaledDeltaTime);
  for (AudioSource* s : sources_) {
    if (s->voice_ < 0) continue;
    // Only volume, mute and loop are compared. New spatial or distance settings go out with the
    // next change to one of these, or with the next Play.
    if (s->volume == s->appliedVolume_ && s->mute == s->appliedMute_ && s->loop == s->appliedLoop_) continue;
    s->appliedVolume_ = s->volume;
    s->appliedMute_ = s->mute;
    s->appliedLoop_ = s->loop;
    backend_->Apply(s->voice_, s->Settings());
  }
  PushListener();
  PlaceSources();
  // Destroys the voice as it reports it finished, so each number leaves the list exactly when its
  // voice is freed. One-shots held by a global pause still count as playing and stay.
  auto finished = [this](int v) {
    if (backend_->IsPlaying(v)) return false;
    backend_->DestroyVoice(v);
    return true;
  };
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), finished), oneShots_.end());
}

void AudioSystem::PushListener() {
  // Without a listener the last pose sent stays in force.
  if (!listener_) return;
  Transform* t = listener_->transform;
  Vector3 position = t->position(), forward = t->forward(), up = t->up();
  if (position == listenerPosition_ && forward == listenerForward_ && up == listenerUp_) return;
  listenerPosition_ = position;
  listenerForward_ = forward;
  listenerUp_ = up;
  backend_->SetListener(position, forward, up);
}

// Only placed sources that are playing and have moved cost a call.
void AudioSystem::PlaceSources() {
  for (AudioSource* s : sources_) {
    if (!s->spatial || s->voice_ < 0 || !backend_->IsPlaying(s->voice_)) continue;
    Vector3 p = s->transform->position();
    // placed_ is also set by Play, so a source that has not moved since it started costs nothing
    // here.
    if (p == s->placed_) continue;
    s->placed_ = p;
    backend_->Place(s->voice_, p);
  }
}

void AudioSystem::PauseAll() {
  if (allPaused_) return;
  allPaused_ = true;
  // Sources paused on their own are skipped here and in ResumeAll, so a global pause and resume
  // leaves them paused.
  for (AudioSource* s : sources_)
    if (s->voice_ >= 0 && !s->paused_) backend_->Pause(s->voice_);
  for (int v : oneShots_) backend_->Pause(v);
}

void AudioSystem::ResumeAll() {
  if (!allPaused_) return;
  allPaused_ = false;
  for (AudioSource* s : sources_)
    if (s->voice_ >= 0 && !s->paused_) backend_->Resume(s->voice_);
  for (int v : oneShots_) backend_->Resume(v);
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  // A volume of 0.7 set while muted is stored but sent as 0; SetMuted(false) then sends the 0.7.
  backend_->SetMasterVolume(muted_ ? 0.0f : masterVolume_);
}

void AudioSystem::SetMuted(bool muted) {
  muted_ = muted;
  backend_->SetMasterVolume(muted_ ? 0.0f : masterVolume_);
}

void AudioSystem::Register(AudioSource* source) { sources_.push_back(source); }

void AudioSystem::Unregister(AudioSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void AudioSystem::StartOneShot(const AudioClipPtr& clip, const VoiceSettings& settings, const std::string& label,
                               const Vector3& position) {
  int v = backend_->CreateVoice(label);
  if (settings.spatial) backend_->Place(v, position);  // a one-shot stays where it was fired
  backend_->Play(v, clip, settings);
  // A one-shot fired during a global pause waits, and ResumeAll starts it with the others.
  if (allPaused_) backend_->Pause(v);
  oneShots_.push_back(v);
}

}  // namespace fl
