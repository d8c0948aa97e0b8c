// The browser build's backing size: held to a short side, in the canvas's shape.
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

TEST_P(WebCanvasFit, HoldsTheShortSideAndKeepsTheShape) {
  const Fit f = GetParam();
  int w = f.width, h = f.height;
  web::FitToShortSide(w, h, f.shortSide);
  EXPECT_EQ(w, f.fittedWidth);
  EXPECT_EQ(h, f.fittedHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WebCanvasFit,
    ::testing::Values(
        // A phone at three device pixels to a CSS pixel: 412 x 915 CSS.
        Fit{"DensePhoneToAPhoneScreen", 1236, 2745, web::kCanvasShortSide, 1080, 2399},
        Fit{"WithinTheLimitAsItIs", 1080, 2400, web::kCanvasShortSide, 1080, 2400},
        Fit{"SoftwareWindow", 540, 960, web::kSoftwareCanvasShortSide, 360, 640},
        Fit{"LandscapeByItsHeight", 1920, 1080, 432, 768, 432},
        Fit{"NothingBelowOnePixel", 0, -5, 432, 1, 1},
        Fit{"ASliverKeepsItsShortSide", 3000, 2, 432, 3000, 2}),
    [](const ::testing::TestParamInfo<Fit>& fit) { return std::string(fit.param.name); });

}  // namespace
}  // namespace fl
