// A sound held in memory: a name, mono PCM samples and their rate. Clips are
// shared (sources and sound records point at the same clip), so they live in a
// shared_ptr and never change once made. A deferred clip knows its length from the
// start and makes its samples the first time they are asked for: the headless
// program, which only needs lengths, never spends the time or the memory. A device
// asks for 16-bit samples instead and keeps its own copy, so a deferred clip makes
// them for it without keeping the float ones: the device's buffer is the one copy.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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
  // `samplesCount` samples that `make` returns when they are first needed (from any
  // thread; made once). A `make` that returns another count is cut or padded with
  // silence to it, with a log line: the length given is the clip's length.
  static std::shared_ptr<AudioClip> CreateDeferred(std::string name, int samplesCount, int sampleRate,
                                                   std::function<std::vector<float>()> make);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const;          // made now if the clip is deferred
  int sampleRate() const { return sampleRate_; }       // samples per second, >= 1
  int samplesCount() const { return count_; }
  bool samplesMade() const;                            // false until a deferred clip's samples are asked for
  float length() const;                                 // seconds
  uint64_t id() const { return id_; }                   // unique per clip made in this run
  // Clamped, rounded to 16 bits. A deferred clip whose samples were not asked for
  // makes them for this call only and keeps none (the maker stays for later calls).
  std::vector<int16_t> ToInt16() const;

 private:
  std::string name_;
  mutable std::vector<float> samples_;
  int count_ = 0;
  int sampleRate_ = 44100;
  uint64_t id_ = 0;
  std::vector<float> Make() const;  // the maker's samples fitted to the length; with mutex_ held
  mutable std::function<std::vector<float>()> make_;  // a deferred clip's maker, dropped once samples_ holds its samples
  mutable std::mutex mutex_;                         // guards make_ and samples_ while a deferred clip is made
  mutable std::atomic<bool> deferredMade_{true};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace fl
