// RecordingAudioBackend: the silent back end plus a list of what it was asked.
#include "platform/audio/RecordingAudioBackend.h"

#include "platform/core/Time.h"

namespace fl {

// Requests run on the silent back end's voices, and each one that names a live voice also appends
// an event to the list. Note copies the voice's label, clip name and settings together with the
// clock and frame count, so an event stays true after its slot is reused. Play and Apply change
// the voice before noting it, because the event reads its settings from the voice.
const char* AudioEventKindName(AudioEvent::Kind kind) {
  switch (kind) {
    case AudioEvent::Kind::Play: return "play";
    case AudioEvent::Kind::Stop: return "stop";
    case AudioEvent::Kind::Pause: return "pause";
    case AudioEvent::Kind::Resume: return "resume";
    case AudioEvent::Kind::Apply: return "apply";
  }
  return "play";
}

void RecordingAudioBackend::Note(AudioEvent::Kind kind, int voice) {
  const Voice* v = Find(voice);
  if (!v) return;
  AudioEvent e;
  e.kind = kind;
  e.clip = v->clip ? v->clip->name() : "";
  e.source = v->label;
  e.voice = voice;
  e.time = clock;
  e.frame = Time::frameCount;
  e.volume = v->settings.volume;
  e.mute = v->settings.mute;
  e.loop = v->settings.loop;
  events.push_back(std::move(e));
}

void RecordingAudioBackend::Play(int voice, const AudioClipPtr& clip, const VoiceSettings& settings) {
  SilentAudioBackend::Play(voice, clip, settings);
  Note(AudioEvent::Kind::Play, voice);
}

void RecordingAudioBackend::Stop(int voice) {
  Note(AudioEvent::Kind::Stop, voice);
  SilentAudioBackend::Stop(voice);
}

void RecordingAudioBackend::Pause(int voice) {
  // A pause of an idle voice changes nothing here but is still noted: events record requests, not
  // changes of state.
  SilentAudioBackend::Pause(voice);
  Note(AudioEvent::Kind::Pause, voice);
}

void RecordingAudioBackend::Resume(int voice) {
  SilentAudioBackend::Resume(voice);
  Note(AudioEvent::Kind::Resume, voice);
}

void RecordingAudioBackend::Apply(int voice, const VoiceSettings& settings) {
  SilentAudioBackend::Apply(voice, settings);
  Note(AudioEvent::Kind::Apply, voice);
}

// An empty source matches every label; the result holds copies, so it outlives Clear.
std::vector<AudioEvent> RecordingAudioBackend::Plays(const std::string& source) const {
  std::vector<AudioEvent> out;
  for (const auto& e : events)
    if (e.kind == AudioEvent::Kind::Play && (source.empty() || e.source == source)) out.push_back(e);
  return out;
}

}  // namespace fl
