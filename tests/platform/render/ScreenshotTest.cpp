// Runs the window program on the test picture under a virtual X server and
// reads its screenshot back: the box, the lit box, the sky's gradient, the UI
// image and the UI scissor are where they should be.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/Material.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace fl {
namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // (x, y) in window pixels with the origin bottom-left, as the game counts them.
  Color At(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
};

void ExpectColor(Color got, Color want, float eps, const char* what) {
  EXPECT_NEAR(got.r, want.r, eps) << what;
  EXPECT_NEAR(got.g, want.g, eps) << what;
  EXPECT_NEAR(got.b, want.b, eps) << what;
}

class ScreenshotTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = std::filesystem::temp_directory_path() / ("fistline-render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string png = (dir / "test.png").string();
    // Under the sanitizers, the system's GL and D-Bus libraries leak at exit from
    // libraries already unloaded, which no suppression can name: leak checks of the
    // game's code are the in-process tests' job.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s \"-screen 0 540x960x24\" " + std::string(FISTLINE_BIN_DIR) +
                            "/fistline --test-scene --mute --frames 3 --screenshot 2:" + png + " > " +
                            (dir / "log.txt").string() + " 2>&1";
    status = std::system(cmd.c_str());
    unsigned char* data = stbi_load(png.c_str(), &image.width, &image.height, nullptr, 4);
    if (data) {
      image.rgba.assign(data, data + static_cast<size_t>(image.width) * image.height * 4);
      stbi_image_free(data);
    }
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(dir); }
  void SetUp() override {
    ASSERT_EQ(status, 0) << "the program failed; see " << (dir / "log.txt");
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
  }
  static inline std::filesystem::path dir;
  static inline int status = -1;
  static inline Image image;
};

TEST_F(ScreenshotTest, SceneColoursAtKnownPixels) {
  // The unlit red cube fills the centre; the inactive blue one in front of it is not drawn.
  ExpectColor(image.At(270, 480), {1, 0, 0, 1}, 0.01f, "red cube");
  ExpectColor(image.At(250, 540), {1, 0, 0, 1}, 0.01f, "red cube off centre");
  // The green cube to the left is lit: green leads, and it is neither black nor flat ambient.
  const Color green = image.At(60, 470);
  EXPECT_GT(green.g, green.r + 0.2f);
  EXPECT_GT(green.g, green.b + 0.2f);
  EXPECT_GT(green.g, 0.35f);
}

TEST_F(ScreenshotTest, SkyIsTheNoonGradient) {
  // Level view: a pixel's elevation is the sine of its angle above the horizon.
  const SkyMaterial sky = SkyMaterial::Noon();
  auto expected = [&](int y) {
    const float t = std::tan(30.0f * Mathf::Deg2Rad) * ((y + 0.5f) / 480.0f - 1.0f);
    return sky.Evaluate(t / std::sqrt(1 + t * t));
  };
  for (int y : {959, 900, 700}) ExpectColor(image.At(500, y), expected(y), 0.02f, "sky row");
  const Color top = image.At(500, 959), low = image.At(500, 490);
  EXPECT_GT(top.b - top.r, low.b - low.r + 0.1f) << "deeper blue at the top than near the horizon";
  ExpectColor(image.At(500, 300), sky.horizon, 0.02f, "below the horizon");
}

TEST_F(ScreenshotTest, UiImageAndScissorOnTop) {
  ExpectColor(image.At(60, 60), {1, 0, 1, 1}, 0.01f, "magenta UI image");
  ExpectColor(image.At(21, 99), {1, 0, 1, 1}, 0.01f, "magenta UI image corner");
  ExpectColor(image.At(220, 40), {1, 1, 0, 1}, 0.01f, "yellow quad inside its clip");
  const Color outside = image.At(180, 40);
  EXPECT_LT(outside.g + outside.r, 1.9f) << "the yellow quad is clipped";
  ExpectColor(outside, SkyMaterial::Noon().horizon, 0.02f, "sky beside the clip");
}

}  // namespace
}  // namespace fl
