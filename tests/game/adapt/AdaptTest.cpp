// Screen adaptation: the canvas fit by width or height, the object scale by the
// screen's aspect, the game's own scaler and its children, and the helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/adapt/CanvasScaler.h"
#include "game/adapt/Helper.h"
#include "game/adapt/ObjScaler.h"
#include "game/adapt/ScalerUI.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSprites.h"

namespace fl {
namespace {

// Checks how canvases and objects are scaled to the screen. A test sets the screen size, builds
// objects in the fixture's scene, adds a scaling component and reads the result at once, since the
// components work out their scale as they wake. Later changes are picked up by calling Update by
// hand, as no frames run here.
class Adapt : public ::testing::Test {
 protected:
  // The screen size is static and outlives the scene, so without this reset the next test in the
  // process would start with the last size set.
  void TearDown() override { Input::SetScreenSize(720, 1280); }
  Scene scene;
};

struct FitCase {
  const char* name;
  int width, height;
  float match;         // what the canvas scaler is set to
  float canvasHeight;  // the canvas height in canvas units it gives
};

// Adapt already derives from Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class ScalerUIFit : public Adapt, public ::testing::WithParamInterface<FitCase> {};

TEST_P(ScalerUIFit, FitsTheCanvasByHeightOnWideScreensAndByWidthOnTallOnes) {
  const FitCase& c = GetParam();
  // The size comes before the canvas and the component, because the fit is read straight after
  // adding them, with no Update in between.
  Input::SetScreenSize(c.width, c.height);
  GameObject* canvas = CreateCanvas(scene, "canvas");
  auto* fit = canvas->AddComponent<ScalerUI>();
  EXPECT_EQ(fit->scaler, canvas->GetComponent<CanvasScaler>());
  EXPECT_EQ(fit->ratio, c.match);
  EXPECT_EQ(canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight, c.match);
  // With match 0 the width is 720 units and the height follows: 1080 x 2340 has 1.5 pixels to a
  // unit, so 2340 / 1.5 = 1560. With match 1 the height is 1280: on 1536 x 2048 that is 1.6 pixels
  // to a unit, and the width becomes 960.
  EXPECT_NEAR(canvas->GetComponent<Canvas>()->size().y, c.canvasHeight, 0.5f);
  EXPECT_GE(canvas->GetComponent<Canvas>()->size().x, 720 - 0.5f);  // the layout always fits across
}

INSTANTIATE_TEST_SUITE_P(Screens, ScalerUIFit,
                         ::testing::Values(FitCase{"Phone9x16", 1080, 1920, 1, 1280},
                                           FitCase{"Phone9x19_5", 1080, 2340, 0, 2340 * 720.0f / 1080},
                                           FitCase{"Phone9x21", 1080, 2520, 0, 1680},
                                           FitCase{"Tablet3x4", 1536, 2048, 1, 1280}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(Adapt, ScalerUIRatioIsExactlyOneAtTheReferenceShapeAndAboutPoint82AtTwentyOneByNine) {
  EXPECT_EQ(ScalerUI::AspectRatio(720, 1280, 1080, 1920), 1.0f);
  // The screen's width over height is divided by that of the reference: (1080 / 2340) / (720 /
  // 1280) = 0.4615 / 0.5625 = 0.8205.
  EXPECT_NEAR(ScalerUI::AspectRatio(720, 1280, 1080, 2340), 0.8205f, 1e-3f);
}

TEST_F(Adapt, ScalerUIWithoutACanvasScalerDoesNothing) {
  GameObject* o = scene.CreateGameObject("plain");
  auto* fit = o->AddComponent<ScalerUI>();
  EXPECT_EQ(fit->scaler, nullptr);
  // 0 is also the value for a fit by width, so it is the null scaler above that shows nothing was
  // found.
  EXPECT_EQ(fit->ratio, 0);
  fit->Update();  // the per-frame follow has nothing to set either
  EXPECT_EQ(fit->ratio, 0);
}

TEST_F(Adapt, ScalerUIFollowsAWindowThatChangesShape) {
  Input::SetScreenSize(1080, 1920);
  GameObject* canvas = CreateCanvas(scene, "canvas");
  auto* fit = canvas->AddComponent<ScalerUI>();
  EXPECT_EQ(fit->ratio, 1);
  Input::SetScreenSize(1080, 2520);
  fit->Update();
  EXPECT_EQ(canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight, 0);
}

TEST_F(Adapt, ObjScalerShrinksToAThirdOnAPortraitPhoneWithTheLandscapeDefaults) {
  Input::SetScreenSize(1080, 1920);
  GameObject* o = scene.CreateGameObject("scaled");
  // Declared outside the block, because the component wakes when the scope closes and the checks
  // come after that.
  ObjScaler* s = nullptr;
  {
    BuildScope scope(scene);  // it wakes with its scene data in place
    s = o->AddComponent<ObjScaler>();
    s->currentScale = {2, 3, 4};
  }
  // The same as the screen's aspect over a 1280 x 720 one: 0.5625 / 1.7778 = 0.3164. The scale 2,
  // 3, 4 then becomes about 0.63, 0.95, 1.27.
  const float ratio = (720.0f / 1920) / (1280.0f / 1080);
  EXPECT_NEAR(s->ratio, 0.3164f, 1e-4f);
  EXPECT_NEAR(s->ratio, ratio, 1e-6f);
  EXPECT_NEAR(o->transform->localScale.x, 2 * ratio, 1e-5f);
  EXPECT_NEAR(o->transform->localScale.y, 3 * ratio, 1e-5f);
  EXPECT_NEAR(o->transform->localScale.z, 4 * ratio, 1e-5f);
}

TEST_F(Adapt, HelperDevCanvasScalerShrinksItsChildrenOnlyWhenTheMatchChanges) {
  Input::SetScreenSize(1080, 1920);
  GameObject* root = scene.CreateGameObject("root");
  GameObject* a = scene.CreateGameObject("a", root->transform);
  GameObject* b = scene.CreateGameObject("b", root->transform);
  auto* s = root->AddComponent<HelperDev::CanvasScaler>();
  EXPECT_NEAR(s->ratioChild, 1 / s->ratio, 1e-5f);
  // The step is the distance between the ratio and its inverse. If the ratio were 0.5, the inverse
  // would be 2 and the step 1.5; a match of 0.05 would then give the children 0.5 - 0.075 = 0.425.
  EXPECT_NEAR(s->step, std::fabs(s->ratio - s->ratioChild), 1e-5f);
  EXPECT_NEAR(root->transform->localScale.x, s->ratio, 1e-6f);

  // match 0 leaves the children alone.
  a->transform->localScale = {5, 5, 5};
  s->Update();
  EXPECT_EQ(a->transform->localScale, Vector3(5, 5, 5));

  // A match shrinks both; the same match again does not touch them.
  s->match = 0.05f;
  s->Update();
  const float expected = std::clamp(s->ratio - s->step * 0.05f, 0.0f, 1.0f);
  EXPECT_NEAR(a->transform->localScale.x, expected, 1e-5f);
  EXPECT_NEAR(b->transform->localScale.y, expected, 1e-5f);
  // A marker the scaler could not produce, as its result is clamped to 0..1. If it survives
  // Update, the children were not written again.
  a->transform->localScale = {7, 7, 7};
  s->Update();
  EXPECT_EQ(a->transform->localScale, Vector3(7, 7, 7));
}

TEST_F(Adapt, HelperSizesFollowTheSpriteShapeAndMeasureAngles) {
  GameObject* canvas = CreateCanvas(scene, "canvas");
  GameObject* o = CreateUiObject("image", canvas->transform);
  auto* image = o->AddComponent<Image>();
  Helper::SetSizeFollowWidth(image, 300);  // no sprite: nothing
  // 100 x 100 is the size the object already had, so the call returned without touching it.
  EXPECT_EQ(o->GetComponent<RectTransform>()->sizeDelta, Vector2(100, 100));
  image->sprite = UiSprites::Draw("wide-test", 64, [](Vector2) { return Color{1, 1, 1, 1}; });
  Helper::SetSizeFollowWidth(image, 300);
  // The drawn sprite is square despite its name, so the side that follows equals the side given.
  EXPECT_EQ(o->GetComponent<RectTransform>()->sizeDelta, Vector2(300, 300));
  Helper::SetSizeFollowHeight(image, 120);
  EXPECT_EQ(o->GetComponent<RectTransform>()->sizeDelta, Vector2(120, 120));

  EXPECT_NEAR(Helper::Angle(Vector2(0, 1)), 90, 1e-4f);
  EXPECT_NEAR(Helper::Angle(Vector2(-1, 0)), 180, 1e-4f);
  GameObject* t1 = scene.CreateGameObject("t1");
  GameObject* t2 = scene.CreateGameObject("t2");
  t1->transform->SetPosition({3, 3, 0});
  t2->transform->SetPosition({1, 1, 0});
  // The angle is that of the first position minus the second: (3, 3) - (1, 1) = (2, 2), which is
  // 45 degrees. Swapping the arguments would point the opposite way.
  EXPECT_NEAR(Helper::Angle(t1->transform, t2->transform), 45, 1e-4f);
  EXPECT_EQ(Helper::Cast<Image>(o), image);
  // A plain object has no Image, and the lookup answers null rather than failing.
  EXPECT_EQ(Helper::Cast<Image>(t1), nullptr);
  // Hiding through a component switches off the whole object it sits on; Show below takes the
  // object itself.
  Helper::Hide(image);
  EXPECT_FALSE(o->activeSelf());
  Helper::Show(o);
  EXPECT_TRUE(o->activeSelf());
  const std::vector<int> list{3, 1, 2};
  EXPECT_EQ(Helper::Clone(list), list);
}

}  // namespace
}  // namespace fl
