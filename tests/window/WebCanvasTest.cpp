// The browser build's backing size: the screen's pixels or a whole fraction of
// them, its short side within a limit.
#include <gtest/gtest.h>

#include "platform/window/WebCanvas.h"

namespace fl {
namespace {

struct Fit {
  const char* name;
  int width, height, shortSide;
  int fittedWidth, fittedHeight;
};

class WebCanvasFit : public ::testing::TestWithParam<Fit> {};

TEST_P(WebCanvasFit, DividesByAWholeNumberToHoldTheShortSide) {
  const Fit f = GetParam();
  int w = f.width, h = f.height;
  web::FitToShortSide(w, h, f.shortSide);
  EXPECT_EQ(w, f.fittedWidth);
  EXPECT_EQ(h, f.fittedHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WebCanvasFit,
    ::testing::Values(
        // A phone at three device pixels to a CSS pixel, 412 x 915 CSS: its own pixels.
        Fit{"DensePhoneAsItIs", 1236, 2745, web::kCanvasShortSide, 1236, 2745},
        Fit{"WiderThanTheLimitHalved", 1600, 3200, web::kCanvasShortSide, 800, 1600},
        // Software WebGL on a 390 x 844 phone viewport: one pixel per CSS pixel at
        // ratio 1, 2 and 3, never a stretch by a share like 390/360.
        Fit{"SoftwarePhoneAtRatio1", 390, 844, web::kSoftwareCanvasShortSide, 390, 844},
        Fit{"SoftwarePhoneAtRatio2", 780, 1688, web::kSoftwareCanvasShortSide, 390, 844},
        Fit{"SoftwarePhoneAtRatio3", 1170, 2532, web::kSoftwareCanvasShortSide, 390, 844},
        Fit{"SoftwareWindowHalved", 540, 960, web::kSoftwareCanvasShortSide, 270, 480},
        Fit{"LandscapeByItsHeight", 1920, 1080, 432, 640, 360},
        Fit{"NothingBelowOnePixel", 0, -5, 432, 1, 1},
        Fit{"ASliverKeepsItsShortSide", 3000, 2, 432, 3000, 2}),
    [](const ::testing::TestParamInfo<Fit>& fit) { return std::string(fit.param.name); });

}  // namespace
}  // namespace fl
