// OpenALAudioBackend: voices are OpenAL sources, clips become buffers on first
// play (one per clip, freed once the clip is gone). Unplaced voices sit on the
// listener and are heard flat; placed ones are positioned in the world and fade
// with distance through the device's inverse-distance model.
#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/efx.h>
#endif

#include <chrono>
#include <unordered_map>
#include <vector>

#include "platform/openal/OpenALAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"

namespace fl {

class OpenALAudioBackend : public AudioBackend {
 public:
  // Null when no device or context opens.
  static std::unique_ptr<OpenALAudioBackend> Open();
  ~OpenALAudioBackend() override;

  const char* kind() const override { return "openal"; }
  int CreateVoice(const std::string& label) override;
  void DestroyVoice(int voice) override;
  void Play(int voice, const AudioClipPtr& clip, const VoiceSettings& settings) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void Apply(int voice, const VoiceSettings& settings) override;
  bool IsPlaying(int voice) const override;
  void SetMasterVolume(float volume) override { alListenerf(AL_GAIN, volume); }
  void Place(int voice, const Vector3& position) override;
  void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) override;
  void Advance(double seconds) override;
  double Now() const override;

 private:
  struct Voice {
    ALuint source = 0;
    bool live = false;
    AudioClipPtr clip;  // keeps the clip (and so its buffer) while attached
    ALuint buffer = 0;
  };
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };
  OpenALAudioBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
  const Voice* Find(int voice) const;
  ALuint BufferFor(const AudioClipPtr& clip);
  static void Set(ALuint source, const VoiceSettings& settings);

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::vector<Voice> voices_;
  std::unordered_map<uint64_t, Buffer> buffers_;  // by clip id
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  double sincePrune_ = 0;  // seconds since finished clips' buffers were last freed
};

namespace {

ALCcontext* CreateContext(ALCdevice* device) {
#ifndef __EMSCRIPTEN__
  // The game sends nothing to effects. Without auxiliary sends OpenAL Soft's voices
  // are smaller: it sets up 256 of them at once, 8.7 MB with the two default sends,
  // 0.8 MB less without. A device that refuses the attribute gets its defaults.
  const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
  if (ALCcontext* context = alcCreateContext(device, attributes)) return context;
#endif
  return alcCreateContext(device, nullptr);
}

}  // namespace

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::Open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = CreateContext(device);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(device, context));
}

OpenALAudioBackend::~OpenALAudioBackend() {
  for (Voice& v : voices_) {
    if (!v.source) continue;
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    alDeleteSources(1, &v.source);
  }
  for (auto& [id, b] : buffers_) alDeleteBuffers(1, &b.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);  // a wave-file device finishes its file here
}

const OpenALAudioBackend::Voice* OpenALAudioBackend::Find(int voice) const {
  if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[voice].live) return nullptr;
  return &voices_[voice];
}

int OpenALAudioBackend::CreateVoice(const std::string& /*label*/) {
  ALuint source = 0;
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    Debug::LogWarning("Audio: the device has no free source; this one stays silent");
    source = 0;
  } else {
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
  }
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (!voices_[i].live) {
      voices_[i] = Voice{source, true, nullptr, 0};
      return static_cast<int>(i);
    }
  }
  voices_.push_back(Voice{source, true, nullptr, 0});
  return static_cast<int>(voices_.size()) - 1;
}

void OpenALAudioBackend::DestroyVoice(int voice) {
  if (!Find(voice)) return;
  Voice& v = voices_[voice];
  if (v.source) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    alDeleteSources(1, &v.source);
  }
  v = Voice{};
}

ALuint OpenALAudioBackend::BufferFor(const AudioClipPtr& clip) {
  auto it = buffers_.find(clip->id());
  if (it != buffers_.end()) return it->second.buffer;
  std::vector<int16_t> pcm = clip->ToInt16();
  ALuint buffer = 0;
  alGetError();
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
               clip->sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    Debug::LogWarning("Audio: clip " + clip->name() + " could not be loaded into the device");
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_[clip->id()] = Buffer{clip, buffer};
  return buffer;
}

void OpenALAudioBackend::Set(ALuint source, const VoiceSettings& settings) {
  alSourcef(source, AL_GAIN, settings.mute ? 0.0f : settings.volume);
  alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
  // An unplaced voice stays on the listener (distance 0 is clamped to the
  // reference distance: full gain); a placed one is positioned by Place.
  alSourcei(source, AL_SOURCE_RELATIVE, settings.spatial ? AL_FALSE : AL_TRUE);
  if (!settings.spatial) alSource3f(source, AL_POSITION, 0, 0, 0);
  alSourcef(source, AL_REFERENCE_DISTANCE, settings.minDistance);
  alSourcef(source, AL_MAX_DISTANCE, settings.maxDistance);
  alSourcef(source, AL_ROLLOFF_FACTOR, settings.rolloff);
}

// OpenAL is right-handed: the game's forward z is OpenAL's -z.
void OpenALAudioBackend::Place(int voice, const Vector3& position) {
  if (const Voice* v = Find(voice); v && v->source) alSource3f(v->source, AL_POSITION, position.x, position.y, -position.z);
}

void OpenALAudioBackend::SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) {
  alListener3f(AL_POSITION, position.x, position.y, -position.z);
  const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenALAudioBackend::Play(int voice, const AudioClipPtr& clip, const VoiceSettings& settings) {
  if (!Find(voice)) return;
  Voice& v = voices_[voice];
  if (!v.source) return;
  alSourceStop(v.source);  // a stopped source plays again from its first sample
  if (!clip || clip->samplesCount() == 0) return;
  ALuint buffer = BufferFor(clip);
  if (!buffer) return;
  if (v.buffer != buffer) {
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
    v.buffer = buffer;
  }
  v.clip = clip;
  Set(v.source, settings);
  alSourcePlay(v.source);
}

void OpenALAudioBackend::Stop(int voice) {
  if (const Voice* v = Find(voice); v && v->source) alSourceStop(v->source);
}

void OpenALAudioBackend::Pause(int voice) {
  const Voice* v = Find(voice);
  if (!v || !v->source) return;
  ALint state = 0;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) alSourcePause(v->source);
}

void OpenALAudioBackend::Resume(int voice) {
  const Voice* v = Find(voice);
  if (!v || !v->source) return;
  ALint state = 0;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  if (state == AL_PAUSED) alSourcePlay(v->source);
}

void OpenALAudioBackend::Apply(int voice, const VoiceSettings& settings) {
  if (const Voice* v = Find(voice); v && v->source) Set(v->source, settings);
}

bool OpenALAudioBackend::IsPlaying(int voice) const {
  const Voice* v = Find(voice);
  if (!v || !v->source) return false;
  ALint state = 0;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

void OpenALAudioBackend::Advance(double seconds) {
  // Buffers of clips nobody holds any more are freed now and then, not every frame.
  sincePrune_ += seconds;
  if (sincePrune_ < 5) return;
  sincePrune_ = 0;
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

double OpenALAudioBackend::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::unique_ptr<AudioBackend> OpenAudioDevice() {
  if (auto device = OpenALAudioBackend::Open()) return device;
  Debug::Log("Audio: no sound device could be opened; playing silently");
  return MakeSilentAudioBackend();
}

}  // namespace fl
