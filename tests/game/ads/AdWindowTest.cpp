// The window program under a virtual X server: the banner strip is drawn along the
// bottom, and an interstitial (the developer key F) covers the game with its card,
// above every screen of the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/storage/DataFolder.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace fl {
namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // (x, y) in window pixels, origin bottom-left; channels 0..255.
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4]; }
};

Picture Load(const std::filesystem::path& png) {
  Picture p;
  unsigned char* data = stbi_load(png.string().c_str(), &p.width, &p.height, nullptr, 4);
  if (data) {
    p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
  }
  return p;
}

void ExpectNear(const uint8_t* got, int r, int g, int b, int eps, const char* what) {
  EXPECT_NEAR(got[0], r, eps) << what;
  EXPECT_NEAR(got[1], g, eps) << what;
  EXPECT_NEAR(got[2], b, eps) << what;
}

TEST(AdWindow, TheBannerAndTheInterstitialAreDrawnAboveTheGame) {
  TempDataFolder folder;
  const auto input = folder.path() / "keys.txt";
  std::ofstream(input) << "90 key F\n";
  const auto banner = folder.path() / "banner.png", inter = folder.path() / "inter.png";
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s \"-screen 0 540x960x24\" " +
                          std::string(FISTLINE_BIN_DIR) + "/fistline --mute --seed 3 --frames 110 --data-dir " +
                          (folder.path() / "data").string() + " --ads load=0.2 --input " + input.string() +
                          " --screenshot 80:" + banner.string() + " --screenshot 105:" + inter.string() + " > " +
                          (folder.path() / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << (folder.path() / "log.txt");

  const Picture b = Load(banner);
  ASSERT_EQ(b.width, 540);
  ASSERT_EQ(b.height, 960);
  // The strip's plain right end, and the game above it.
  ExpectNear(b.At(500, 40), 0xee, 0xf1, 0xf7, 6, "banner strip");
  const uint8_t* above = b.At(500, 120);
  EXPECT_FALSE(above[0] > 0xe0 && above[1] > 0xe0 && above[2] > 0xe8) << "the strip is no taller than its 75 pixels";

  const Picture i = Load(inter);
  ASSERT_EQ(i.width, 540);
  // The card's header at its left edge, the dimmed game in the corner, the card's white body.
  ExpectNear(i.At(80, 760), 0x1a, 0x8f, 0xd6, 8, "interstitial header");
  const uint8_t* corner = i.At(8, 950);
  EXPECT_LT(corner[0] + corner[1] + corner[2], 3 * 40) << "the game is dimmed under the ad";
  ExpectNear(i.At(70, 600), 0xfb, 0xfb, 0xfd, 6, "card body");
}

}  // namespace
}  // namespace fl
