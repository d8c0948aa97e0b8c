// A sound held in memory: a name, mono PCM samples and their rate. Clips are
// shared (sources and sound records point at the same clip), so they live in a
// shared_ptr and never change once made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fl {

class AudioClip {
 public:
  // Float samples in [-1, 1]; values outside are clamped when handed to a device.
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int sampleRate);
  // 16-bit samples, full scale 32767.
  static std::shared_ptr<AudioClip> CreateFromInt16(std::string name, const std::vector<int16_t>& samples,
                                                    int sampleRate);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }       // samples per second, >= 1
  int samplesCount() const { return static_cast<int>(samples_.size()); }
  float length() const;                                 // seconds
  uint64_t id() const { return id_; }                   // unique per clip made in this run
  std::vector<int16_t> ToInt16() const;                 // clamped, rounded

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_ = 44100;
  uint64_t id_ = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace fl
