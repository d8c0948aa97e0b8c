// AudioClip: immutable mono PCM.
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/Log.h"

namespace fl {

namespace {
// Holds mono samples with a fixed length and rate, and hands them out as floats or as 16-bit
// values. An ordinary clip has its samples from construction; a deferred one stores a maker that
// samples() runs once and keeps, while ToInt16() runs it for that call alone. Both paths share a
// mutex and an atomic flag, so clips can be read from several threads.
std::atomic<uint64_t> nextClipId{1};
}

// count_ reads the member samples_, not the moved-from parameter, so samples_ must stay declared
// before count_.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), count_(static_cast<int>(samples_.size())),
      sampleRate_(std::max(1, sampleRate)), id_(nextClipId++) {}

std::shared_ptr<AudioClip> AudioClip::CreateDeferred(std::string name, int samplesCount, int sampleRate,
                                                     std::function<std::vector<float>()> make) {
  // Starts as an ordinary empty clip; the length, maker and flag are then set before another
  // thread can see it.
  auto clip = Create(std::move(name), {}, sampleRate);
  clip->count_ = std::max(0, samplesCount);
  clip->make_ = std::move(make);
  clip->deferredMade_.store(false);
  return clip;
}

std::vector<float> AudioClip::Make() const {
  std::vector<float> s = make_ ? make_() : std::vector<float>{};
  // With a length of 100, a maker that returns 90 samples gets 10 zeros appended, and one that
  // returns 120 loses its last 20. A null maker gives pure silence.
  if (static_cast<int>(s.size()) != count_) {
    Log::Write(LogLevel::Warning, "Audio: clip '" + name_ + "' made " + std::to_string(s.size()) +
                                      " samples for a length of " + std::to_string(count_) + "; fitted to the length");
    s.resize(static_cast<size_t>(count_), 0.0f);
  }
  return s;
}

// The returned reference stays valid for the clip's life, since samples_ is not changed after the
// flag is set. The maker runs with the mutex held, so it must not ask this same clip for samples.
const std::vector<float>& AudioClip::samples() const {
  if (deferredMade_.load(std::memory_order_acquire)) return samples_;
  std::lock_guard<std::mutex> lock(mutex_);
  if (!deferredMade_.load(std::memory_order_relaxed)) {
    samples_ = Make();
    make_ = nullptr;
    deferredMade_.store(true, std::memory_order_release);
  }
  return samples_;
}

bool AudioClip::samplesMade() const { return deferredMade_.load(std::memory_order_acquire); }

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::CreateFromInt16(std::string name, const std::vector<int16_t>& samples,
                                                      int sampleRate) {
  std::vector<float> f(samples.size());
  // -32768 lands just below -1 here, so ToInt16() clamps it and gives back -32767.
  for (size_t i = 0; i < samples.size(); ++i) f[i] = static_cast<float>(samples[i]) / 32767.0f;
  return Create(std::move(name), std::move(f), sampleRate);
}

float AudioClip::length() const { return static_cast<float>(count_) / static_cast<float>(sampleRate_); }

namespace {
std::vector<int16_t> Quantize(const std::vector<float>& s) {
  std::vector<int16_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    float v = std::clamp(s[i], -1.0f, 1.0f);
    // The clamp keeps the product within 16 bits: 2.0 becomes 32767, and 0.5 gives 16383.5, which
    // rounds away from zero to 16384.
    out[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return out;
}
}  // namespace

std::vector<int16_t> AudioClip::ToInt16() const {
  if (deferredMade_.load(std::memory_order_acquire)) return Quantize(samples_);
  std::lock_guard<std::mutex> lock(mutex_);
  // samples() may have finished on another thread while this one waited for the lock; the maker is
  // gone by then, and Make() would return silence.
  if (deferredMade_.load(std::memory_order_relaxed)) return Quantize(samples_);
  return Quantize(Make());
}

}  // namespace fl
