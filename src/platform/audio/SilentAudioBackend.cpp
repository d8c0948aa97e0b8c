// SilentAudioBackend: voices that run on a clock and make no sound.
#include "platform/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace fl {

// Voices live in a vector whose index is the handle callers hold, and each method goes through
// Find, which turns away dead or out-of-range handles. Play starts a voice at position 0, and
// Advance alone moves the clock and positions and ends sounds that run out. Loudness is worked out
// on request from the stored settings, places and master volume.
float DistanceGain(const VoiceSettings& settings, float distance) {
  if (!settings.spatial) return 1;
  // The floor keeps the division below from becoming 0 / 0 when minDistance is 0 and the voice
  // sits on the listener.
  float near = std::max(settings.minDistance, 0.001f);
  // A maxDistance below near is raised to it, since std::clamp needs ordered bounds.
  float d = std::clamp(distance, near, std::max(settings.maxDistance, near));
  // With near 1, rolloff 1 and maxDistance 10, distance 4 gives 1 / (1 + 3) = 0.25, and anything
  // past 10 stays at 0.1.
  return near / (near + settings.rolloff * (d - near));
}

std::unique_ptr<AudioBackend> MakeSilentAudioBackend() { return std::make_unique<SilentAudioBackend>(); }

int SilentAudioBackend::CreateVoice(const std::string& label) {
  for (size_t i = 0; i < voices.size(); ++i) {
    // The first dead slot is reused, so a handle kept after DestroyVoice may come to name another
    // voice.
    if (!voices[i].live) {
      voices[i] = Voice{};
      voices[i].label = label;
      voices[i].live = true;
      return static_cast<int>(i);
    }
  }
  Voice v;
  v.label = label;
  v.live = true;
  voices.push_back(std::move(v));
  return static_cast<int>(voices.size()) - 1;
}

void SilentAudioBackend::DestroyVoice(int voice) {
  // The slot is emptied, not erased, so the other handles keep their meaning; this also lets go of
  // the clip.
  if (Voice* v = Find(voice)) *v = Voice{};
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(int voice) const {
  if (voice < 0 || voice >= static_cast<int>(voices.size()) || !voices[voice].live) return nullptr;
  return &voices[voice];
}

SilentAudioBackend::Voice* SilentAudioBackend::Find(int voice) {
  return const_cast<Voice*>(static_cast<const SilentAudioBackend*>(this)->Find(voice));
}

void SilentAudioBackend::Play(int voice, const AudioClipPtr& clip, const VoiceSettings& settings) {
  Voice* v = Find(voice);
  if (!v) return;
  v->clip = clip;
  v->settings = settings;
  v->position = 0;
  v->playing = clip && clip->samplesCount() > 0;
  v->paused = false;
}

void SilentAudioBackend::Stop(int voice) {
  if (Voice* v = Find(voice)) {
    v->playing = false;
    v->paused = false;
    v->position = 0;
  }
}

void SilentAudioBackend::Pause(int voice) {
  // A paused voice still counts as playing, so IsPlaying stays true and Resume can find it.
  if (Voice* v = Find(voice); v && v->playing) v->paused = true;
}

void SilentAudioBackend::Resume(int voice) {
  if (Voice* v = Find(voice); v && v->playing) v->paused = false;
}

void SilentAudioBackend::Apply(int voice, const VoiceSettings& settings) {
  if (Voice* v = Find(voice)) v->settings = settings;
}

bool SilentAudioBackend::IsPlaying(int voice) const {
  const Voice* v = Find(voice);
  return v && v->playing;
}

void SilentAudioBackend::Advance(double seconds) {
  if (seconds <= 0) return;
  clock += seconds;
  for (Voice& v : voices) {
    if (!v.live || !v.playing || v.paused) continue;
    v.position += seconds;
    double length = v.clip ? v.clip->length() : 0;
    if (v.settings.loop) {
      // The remainder copes with steps longer than the clip: at 1.5 s of a 2 s clip, a 5 s step
      // gives 6.5, which wraps to 0.5.
      if (length > 0) v.position = std::fmod(v.position, length);
    } else if (v.position >= length) {
      v.playing = false;
      v.position = 0;
    }
  }
}

void SilentAudioBackend::Place(int voice, const Vector3& position) {
  if (Voice* v = Find(voice)) v->place = position;
}

void SilentAudioBackend::SetListener(const Vector3& position, const Vector3& /*forward*/, const Vector3& /*up*/) {
  listener = position;
}

float SilentAudioBackend::Loudness(int voice) const {
  const Voice* v = Find(voice);
  if (!v || !v->playing || v->paused || v->settings.mute) return 0;
  return masterVolume * v->settings.volume * DistanceGain(v->settings, glm::length(v->place - listener));
}

float SilentAudioBackend::Loudness(const std::string& label) const {
  float loudest = 0;
  for (size_t i = 0; i < voices.size(); ++i)
    if (voices[i].live && voices[i].label == label) loudest = std::max(loudest, Loudness(static_cast<int>(i)));
  return loudest;
}

double SilentAudioBackend::Position(int voice) const {
  const Voice* v = Find(voice);
  return v && v->playing ? v->position : 0;
}

const std::string& SilentAudioBackend::Label(int voice) const {
  static const std::string none;
  const Voice* v = Find(voice);
  return v ? v->label : none;
}

}  // namespace fl
