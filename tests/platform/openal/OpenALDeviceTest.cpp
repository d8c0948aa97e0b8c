// The OpenAL back end on this machine's real library. OpenAL Soft reads its
// configuration once per process, so each case runs in a fresh child process
// (gtest's thread-safe death-test style re-runs this program) with its own
// environment set before the first alc call.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "platform/openal/OpenALAudioBackend.h"
#include "platform/core/Log.h"

using namespace fl;
namespace fs = std::filesystem;

namespace {

std::vector<float> ToneSamples(float hz, float seconds, int rate) {
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.6f * std::sin(6.2831853f * hz * i / rate);
  return s;
}

AudioClipPtr Tone(float hz, float seconds, int rate) {
  return AudioClip::Create("tone", ToneSamples(hz, seconds, rate), rate);
}

struct Wav {
  int channels = 0, bits = 0, rate = 0;
  std::vector<int16_t> samples;
};

// Reads a RIFF/WAVE file's format and 16-bit data; empty when it is not one.
Wav ReadWav(const fs::path& path) {
  Wav w;
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
           static_cast<uint8_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
  };
  auto u16 = [&](size_t at) { return static_cast<int>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8); };
  if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF" || std::string(bytes.data() + 8, 4) != "WAVE") return w;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    std::string id(bytes.data() + at, 4);
    size_t size = u32(at + 4);
    size_t body = at + 8;
    if (id == "fmt " && body + 16 <= bytes.size()) {
      w.channels = u16(body + 2);
      w.rate = static_cast<int>(u32(body + 4));
      w.bits = u16(body + 14);
    } else if (id == "data") {
      size = std::min(size, bytes.size() - body);
      for (size_t i = 0; i + 1 < size; i += 2)
        w.samples.push_back(static_cast<int16_t>(u16(body + i)));
    }
    at = body + size + (size & 1);
  }
  return w;
}

// A folder for one wave-file recording and the OpenAL Soft configuration that
// writes there. A death-test child re-runs its test body from the top, so it finds
// the folder through the variable it inherits instead of naming one of its own.
struct WaveFolder {
  fs::path dir, wav, conf;
  explicit WaveFolder(const std::string& name) {
    if (!std::getenv("FL_AUDIO_WAVE_DIR"))
      setenv("FL_AUDIO_WAVE_DIR", (fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()))).c_str(), 1);
    dir = std::getenv("FL_AUDIO_WAVE_DIR");
    fs::create_directories(dir);
    wav = dir / "out.wav";
    conf = dir / "alsoft.conf";
    std::ofstream c(conf);
    c << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\nfrequency=22050\n[wave]\nfile=" << wav.string()
      << "\n";
  }
  // The recording, with the folder gone.
  Wav Take() {
    Wav w = ReadWav(wav);
    fs::remove_all(dir);
    unsetenv("FL_AUDIO_WAVE_DIR");
    return w;
  }
};

struct OpenALDevice : ::testing::Test {
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(OpenALDevice, WithoutADeviceItFallsBackToSilenceWithOneLogLine) {
  EXPECT_EXIT(
      {
        unsetenv("ALSOFT_CONF");
        setenv("ALSOFT_DRIVERS", "nosuchdriver", 1);  // no back end can open
        Log::SetStderr(false);
        MemorySink sink;
        ScopedSink scoped(sink);
        auto backend = OpenAudioDevice();
        // Voices still run for their clip's length on the silent clock.
        int v = backend->CreateVoice("s");
        backend->Play(v, Tone(440, 0.5f, 8000), {});
        bool during = backend->IsPlaying(v);
        backend->Advance(0.6);
        bool ok = std::string(backend->kind()) == "silent" && sink.lines.size() == 1 && during &&
                  !backend->IsPlaying(v);
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(OpenALDevice, TheNullDriverIsARealDeviceThatPlaysAndStops) {
  EXPECT_EXIT(
      {
        unsetenv("ALSOFT_CONF");
        setenv("ALSOFT_DRIVERS", "null", 1);
        Log::SetStderr(false);
        MemorySink sink;
        ScopedSink scoped(sink);
        auto backend = OpenAudioDevice();
        int v = backend->CreateVoice("s");
        backend->Play(v, Tone(440, 2.0f, 22050), {});
        bool during = backend->IsPlaying(v);
        backend->Stop(v);
        bool ok = std::string(backend->kind()) == "openal" && sink.lines.empty() && during && !backend->IsPlaying(v);
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(OpenALDevice, TheWaveDriverWritesWhatWasPlayedFromTheDevicesOwnCopy) {
  WaveFolder folder("fl_audio_wave");
  EXPECT_EXIT(
      {
        unsetenv("ALSOFT_DRIVERS");
        setenv("ALSOFT_CONF", folder.conf.c_str(), 1);
        auto backend = OpenAudioDevice();
        if (std::string(backend->kind()) != "openal") std::exit(2);
        int v = backend->CreateVoice("s");
        // A deferred clip, as the game's synthesized ones are: the device's buffer
        // is made from it and is its one copy of the samples.
        auto clip = AudioClip::CreateDeferred("tone", static_cast<int>(0.3f * 22050), 22050,
                                              [] { return ToneSamples(440, 0.3f, 22050); });
        backend->Play(v, clip, {});
        // The wave device mixes in real time: wait (bounded) for the clip to finish.
        for (int i = 0; i < 300 && backend->IsPlaying(v); ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        backend.reset();  // closing the device finishes the file
        std::exit(clip->samplesMade() ? 3 : 0);
      },
      ::testing::ExitedWithCode(0), "");
  Wav w = folder.Take();
  ASSERT_EQ(w.channels, 1);
  ASSERT_EQ(w.bits, 16);
  ASSERT_GT(w.rate, 0);
  // The heard stretch: from the first to the last loud sample.
  size_t first = w.samples.size(), last = 0;
  int peak = 0;
  for (size_t i = 0; i < w.samples.size(); ++i) {
    int a = std::abs(static_cast<int>(w.samples[i]));
    peak = std::max(peak, a);
    if (a > 4000) {
      first = std::min(first, i);
      last = i;
    }
  }
  EXPECT_GT(peak, 12000);  // the 0.6 tone is heard at about its level, not silence
  EXPECT_LT(peak, 32767);  // and not clipped
  ASSERT_LT(first, last);
  double seconds = static_cast<double>(last - first) / w.rate;
  int crossings = 0;
  for (size_t i = first + 1; i <= last; ++i)
    if ((w.samples[i - 1] < 0) != (w.samples[i] < 0)) ++crossings;
  EXPECT_NEAR(seconds, 0.3, 0.03);                // the whole clip, once
  EXPECT_NEAR(crossings / 2.0 / seconds, 440, 15);  // at its own pitch
}

TEST_F(OpenALDevice, TheDeviceFadesAPlacedVoiceWithItsDistance) {
  WaveFolder folder("fl_audio_far");
  EXPECT_EXIT(
      {
        unsetenv("ALSOFT_DRIVERS");
        setenv("ALSOFT_CONF", folder.conf.c_str(), 1);
        auto backend = OpenAudioDevice();
        if (std::string(backend->kind()) != "openal") std::exit(2);
        backend->SetListener({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
        VoiceSettings placed;
        placed.spatial = true;  // near distance 6, rolloff 1.5
        int v = backend->CreateVoice("s");
        // The same tone straight ahead, first within the near distance, then 150 away.
        for (float z : {4.0f, 150.0f}) {
          backend->Place(v, {0, 0, z});
          backend->Play(v, Tone(440, 0.3f, 22050), placed);
          for (int i = 0; i < 300 && backend->IsPlaying(v); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
          std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a gap between the two
        }
        backend.reset();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  Wav w = folder.Take();
  ASSERT_EQ(w.channels, 1);
  size_t lastNear = 0;
  int peakNear = 0;
  for (size_t i = 0; i < w.samples.size(); ++i) {
    int a = std::abs(static_cast<int>(w.samples[i]));
    if (a > 4000) lastNear = i;
    peakNear = std::max(peakNear, a);
  }
  int peakFar = 0;
  for (size_t i = lastNear + w.rate / 20; i < w.samples.size(); ++i)
    peakFar = std::max(peakFar, std::abs(static_cast<int>(w.samples[i])));
  EXPECT_GT(peakNear, 12000);  // heard at the tone's own level
  // 150 away: 6 / (6 + 1.5 * 144), about 2.7 % of it; still heard, not cut off.
  EXPECT_GT(peakFar, peakNear * 0.015);
  EXPECT_LT(peakFar, peakNear * 0.05);
}

}  // namespace
