// Hears the window program: it runs the demo under a virtual X server with OpenAL
// writing what it plays to a WAV file, a script presses the demo's "Punch!" button,
// and the recording is silent before the press and loud after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Wave {
  int rate = 0;
  std::vector<int16_t> samples;
};

// A minimal reader of the mono 16-bit files OpenAL's wave writer makes.
bool ReadWave(const fs::path& path, Wave& out) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF") return false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::string id(bytes.data() + at, 4);
    uint32_t size = *reinterpret_cast<const uint32_t*>(bytes.data() + at + 4);
    if (id == "fmt " && at + 16 <= bytes.size()) out.rate = *reinterpret_cast<const int32_t*>(bytes.data() + at + 12);
    if (id == "data") {
      size_t n = std::min<size_t>(size, bytes.size() - at - 8) / 2;
      out.samples.resize(n);
      std::copy_n(reinterpret_cast<const int16_t*>(bytes.data() + at + 8), n, out.samples.begin());
      return out.rate > 0;
    }
    at += 8 + size + (size & 1);
  }
  return false;
}

int Peak(const Wave& w, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < std::min(to, w.samples.size()); ++i) peak = std::max(peak, std::abs(int(w.samples[i])));
  return peak;
}

}  // namespace

TEST(DemoSound, PressingTheDemoButtonIsHeard) {
  fs::path dir = fs::temp_directory_path() / ("fistline-demo-sound-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path wav = dir / "out.wav", conf = dir / "alsoft.conf", script = dir / "press.txt";
  std::ofstream(conf) << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\nfrequency=22050\n[wave]\nfile="
                      << wav.string() << "\n";
  // The button sits at the bottom centre of the canvas; press it a second in.
  std::ofstream(script) << "60 down 360 190\n62 up 360 190\n";
  // No leak check of the system's GL libraries at exit (see ScreenshotTest.cpp).
  std::string cmd = "ASAN_OPTIONS=detect_leaks=0 ALSOFT_CONF=" + conf.string() + " xvfb-run -a -s \"-screen 0 540x960x24\" " +
                    std::string(FISTLINE_BIN_DIR) + "/fistline --demo --frames 150 --input " + script.string() +
                    " > " + (dir / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << (dir / "log.txt");
  Wave w;
  ASSERT_TRUE(ReadWave(wav, w)) << "no WAV written; see " << (dir / "log.txt");
  // The writer mixes in real time from when the device opens; the first half
  // second is before any press, whatever the start-up took.
  size_t half = static_cast<size_t>(w.rate) / 2;
  ASSERT_GT(w.samples.size(), half * 3);
  EXPECT_LT(Peak(w, 0, half), 200) << "sound before the press";
  EXPECT_GT(Peak(w, half, w.samples.size()), 3000) << "the press was not heard";
  fs::remove_all(dir);
}
