// Anchors, pivots, offsets and the canvas scaler place rects in window pixels.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace fl::test {

namespace {

struct Placement {
  const char* name;
  int screenW, screenH;
  float match;
  Vector2 anchorMin, anchorMax, pivot, position, size;
  Vector2 scale;      // the Transform's localScale (about the pivot)
  Rect expected;      // window pixels
};

// Factors: 540 x 960 -> 0.75 either way; 1080 x 2340 -> 1.5 by width, 1.828125 by
// height, sqrt(1.5 * 1.828125) = 1.655942 half-way.
const Placement placements[] = {
    {"TopCentreSmallPhone", 540, 960, 0, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {400, 120}, {1, 1},
     {120, 795, 300, 90}},
    {"TopCentreTallPhoneByWidth", 1080, 2340, 0, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {400, 120}, {1, 1},
     {240, 2010, 600, 180}},
    {"BottomRightTallPhoneByHeight", 1080, 2340, 1, {1, 0}, {1, 0}, {1, 0}, {-20, 20}, {200, 100}, {1, 1},
     {1080 - 220 * 1.828125f, 20 * 1.828125f, 200 * 1.828125f, 100 * 1.828125f}},
    {"StretchedWithMarginsHalfway", 1080, 2340, 0.5f, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {1, 1},
     {10 * 1.655942f, 10 * 1.655942f, 1080 - 20 * 1.655942f, 2340 - 20 * 1.655942f}},
    {"StretchedAcrossTheBottomSmallPhone", 540, 960, 0, {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-40, 80}, {1, 1},
     {15, 37.5f, 510, 60}},
    {"HalfScaleAboutATopPivot", 540, 960, 0, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {400, 120}, {0.5f, 0.5f},
     {195, 840, 150, 45}},
};

class Placements : public UiFixture, public ::testing::WithParamInterface<Placement> {};

}  // namespace

TEST_P(Placements, LandWhereExpected) {
  const Placement& p = GetParam();
  Input::SetScreenSize(p.screenW, p.screenH);
  canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = p.match;
  GameObject* o = CreateUiObject("Panel", canvas->transform);
  auto* rt = o->GetComponent<RectTransform>();
  rt->anchorMin = p.anchorMin;
  rt->anchorMax = p.anchorMax;
  rt->pivot = p.pivot;
  rt->anchoredPosition = p.position;
  rt->sizeDelta = p.size;
  o->transform->localScale = {p.scale.x, p.scale.y, 1};
  Rect r = rt->screenRect();
  EXPECT_NEAR(r.x, p.expected.x, 0.01f);
  EXPECT_NEAR(r.y, p.expected.y, 0.01f);
  EXPECT_NEAR(r.width, p.expected.width, 0.01f);
  EXPECT_NEAR(r.height, p.expected.height, 0.01f);
  EXPECT_TRUE(rt->ContainsScreenPoint(r.center()));
  EXPECT_FALSE(rt->ContainsScreenPoint({r.x - 1, r.y - 1}));
}

INSTANTIATE_TEST_SUITE_P(Canvas, Placements, ::testing::ValuesIn(placements),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A phone's notch and home bar: what is anchored to the canvas's edges stands inside
// the safe area, a full-screen backdrop still covers the whole window, a drawer
// pulled up past the top edge stays hidden under the notch (neither drawn nor hit),
// and presses find each where it is drawn; without insets the layout is the whole
// window's again.
TEST_F(UiFixture, TheSafeAreaHoldsTheLayoutAndABackdropCoversTheWholeWindow) {
  Input::SetScreenSize(540, 960);              // 0.75 pixels a unit
  Input::SetSafeAreaInsets({0, 30 / 960.0f, 0, 60 / 960.0f});  // a home bar 30 pixels tall, a notch 60
  GameObject* screen = CreateUiObject("Screen", canvas->transform);
  screen->GetComponent<RectTransform>()->Stretch();
  GameObject* backdrop = Box("Backdrop", screen->transform, {0, 0}, {0, 0});
  backdrop->GetComponent<RectTransform>()->Stretch();
  backdrop->GetComponent<RectTransform>()->fullScreen = true;
  int backdropClicks = 0, barClicks = 0;
  backdrop->AddComponent<Button>()->onClick.AddListener([&] { ++backdropClicks; });
  GameObject* bar = CreateUiObject("Bar", screen->transform);
  bar->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -50}, {400, 100});
  bar->AddComponent<Image>();
  bar->AddComponent<Button>()->onClick.AddListener([&] { ++barClicks; });
  GameObject* drawer = Box("Drawer", screen->transform, {0, 0}, {0, 0});
  drawer->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, 60}, {640, 100});  // 60 up: under the notch
  drawer->AddComponent<Button>();
  GameObject* button = CreateUiObject("Button", screen->transform);
  button->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 100}, {200, 100});

  EXPECT_EQ(screen->GetComponent<RectTransform>()->screenRect(), (Rect{0, 30, 540, 870}));
  EXPECT_EQ(backdrop->GetComponent<RectTransform>()->screenRect(), (Rect{0, 0, 540, 960}));
  EXPECT_EQ(bar->GetComponent<RectTransform>()->screenRect(), (Rect{120, 960 - 60 - 37.5f - 75, 300, 75}));
  EXPECT_EQ(button->GetComponent<RectTransform>()->screenRect(), (Rect{195, 30 + 75, 150, 75}));

  ui.Step();  // the walk that draws and hit-tests lays out the same way
  Tap({270, 930});  // under the notch, over the hidden drawer: only the backdrop reaches there
  EXPECT_EQ(selected(), backdrop);
  Tap({270, 825});  // the bar, moved down out of the notch
  EXPECT_EQ(selected(), bar);
  EXPECT_EQ(backdropClicks, 1);
  EXPECT_EQ(barClicks, 1);

  Input::SetSafeAreaInsets({});
  EXPECT_EQ(bar->GetComponent<RectTransform>()->screenRect(), (Rect{120, 960 - 37.5f - 75, 300, 75}));
  EXPECT_EQ(screen->GetComponent<RectTransform>()->screenRect(), (Rect{0, 0, 540, 960}));
}

// Insets a page could hand over that leave no screen (not numbers, negative, past
// the middle) are held to the screen's halves; shares of the screen keep their
// place when its pixel count changes.
TEST_F(UiFixture, SafeAreaInsetsAreHeldToTheScreen) {
  Input::SetScreenSize(540, 960);
  Input::SetSafeAreaInsets({std::nanf(""), -5, 1e9f, 0.1f});
  EXPECT_EQ(Input::safeAreaInsets(), (ScreenInsets{0, 0, 0.5f, 0.1f}));
  Rect safe = canvas->GetComponent<Canvas>()->safeRect();
  EXPECT_EQ(safe, (Rect{0, 0, 360, 1280 * 0.9f}));  // the right half and the top tenth cut off
  Input::SetScreenSize(360, 640);  // the same canvas, fewer pixels: the same safe rect in canvas units
  EXPECT_EQ(canvas->GetComponent<Canvas>()->safeRect(), safe);
}

// A child is laid out inside its parent's rect, and follows its parent's scale.
TEST_F(UiFixture, ChildrenLayOutInsideTheirParent) {
  Input::SetScreenSize(540, 960);
  GameObject* parent = Box("Parent", canvas->transform, {100, 200}, {400, 400});
  GameObject* child = CreateUiObject("Child", parent->transform);
  auto* rt = child->GetComponent<RectTransform>();
  rt->anchorMin = {0.5f, 0};
  rt->anchorMax = {1, 0.5f};
  rt->sizeDelta = {0, 0};
  EXPECT_EQ(rt->rect(), (Rect{300, 200, 200, 200}));
  EXPECT_EQ(rt->screenRect(), (Rect{225, 150, 150, 150}));

  // About the parent's pivot, its bottom-left corner (100, 200): the child's
  // corner (300, 200) comes to (200, 200), its size halves.
  parent->transform->localScale = {0.5f, 0.5f, 1};
  Rect r = rt->screenRect();
  EXPECT_NEAR(r.x, 150, 0.01f);
  EXPECT_NEAR(r.y, 150, 0.01f);
  EXPECT_NEAR(r.width, 75, 0.01f);
  EXPECT_NEAR(r.height, 75, 0.01f);
}

// Setting one edge keeps the other where it was.
TEST_F(UiFixture, OffsetEdgesMoveOneSideOnly) {
  auto* rt = CreateUiObject("Bar", canvas->transform)->GetComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 0};
  rt->pivot = {0.3f, 0.8f};
  rt->anchoredPosition = {5, 40};
  rt->sizeDelta = {-20, 60};
  Rect before = rt->rect();
  rt->SetOffsetMin({30, 10});
  Rect after = rt->rect();
  EXPECT_NEAR(after.x, 30, 1e-3f);
  EXPECT_NEAR(after.y, 10, 1e-3f);
  EXPECT_FLOAT_EQ(after.xMax(), before.xMax());
  EXPECT_FLOAT_EQ(after.yMax(), before.yMax());
  rt->SetOffsetMax({-50, 200});
  EXPECT_FLOAT_EQ(rt->rect().xMax(), 720 - 50);
  EXPECT_FLOAT_EQ(rt->rect().yMax(), 200);
  EXPECT_NEAR(rt->rect().x, 30, 1e-3f);
  EXPECT_NEAR(rt->offsetMin().x, 30, 1e-3f);
  EXPECT_NEAR(rt->offsetMin().y, 10, 1e-3f);
}


// A scripted pointer goes from canvas units to window pixels through the canvas
// scaler's fit, so a scripted tap lands on the button drawn there at any window
// shape (stretching each axis alone agreed with the UI only at 9:16).
struct WindowShape {
  const char* name;
  int width, height;
};

class ScriptedPointer : public UiFixture, public ::testing::WithParamInterface<WindowShape> {};

TEST_P(ScriptedPointer, LandsWhereTheCanvasDrawsAtAnyWindowShape) {
  const WindowShape w = GetParam();
  Input::SetScreenSize(w.width, w.height);
  int clicks = 0;
  ButtonBox("high", {500, 850}, {120, 100}, &clicks);  // high on the canvas, right of centre
  const Vector2 canvasPoint{560, 900};
  const float factor = canvas->GetComponent<Canvas>()->scaleFactor();
  EXPECT_EQ(CanvasToScreen(canvasPoint), canvasPoint * factor);
  EXPECT_EQ(ScreenToCanvas(CanvasToScreen(canvasPoint)), canvasPoint);
  InputScript script;
  InputScript::Event down, up;
  ASSERT_TRUE(InputScript::ParseTap("1:560,900", down, up));
  script.Add(down);
  script.Add(up);
  for (long frame = 1; frame <= 3; ++frame) {
    script.Feed(frame);
    Input::Advance();
    ui.ProcessInput();
    ui.Step();
  }
  EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScriptedPointer,
                         ::testing::Values(WindowShape{"Reference", 720, 1280}, WindowShape{"HalfSize", 360, 640},
                                           WindowShape{"Taller", 720, 1600}, WindowShape{"Wider", 900, 1280},
                                           WindowShape{"TallPhone", 1080, 2340}),
                         [](const ::testing::TestParamInfo<WindowShape>& testCase) { return std::string(testCase.param.name); });

}  // namespace fl::test

namespace fl::test {
namespace {

// A badge grows with its number (left edge kept by its pivot), within its limits,
// so the digits stay at their own size until the badge is as wide as it may be.
TEST_F(UiFixture, AFittedBadgeGrowsWithItsTextWithinItsLimits) {
  GameObject* badge = Box("badge", canvas->transform, {100, 100}, {70, 70});
  GameObject* label = CreateUiObject("label", badge->transform);
  label->GetComponent<RectTransform>()->Stretch();
  auto* text = label->AddComponent<Text>();
  text->fontSize = 40;
  auto* fit = badge->AddComponent<ContentSizeFitter>();
  fit->text = text;
  fit->padding = 24;
  fit->minWidth = 70;
  fit->maxWidth = 200;
  auto* rect = badge->GetComponent<RectTransform>();
  float last = 0;
  for (const char* digits : {"7", "42", "1234", "123456", "123456789012"}) {
    SCOPED_TRACE(digits);
    text->text = digits;
    fit->Fit();
    const float want = std::clamp(text->preferredWidth() + 24, 70.0f, 200.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, want);
    EXPECT_GE(rect->sizeDelta.x, last);
    EXPECT_FLOAT_EQ(rect->rect().x, 100);  // grows to the right only
    last = rect->sizeDelta.x;
  }
  EXPECT_FLOAT_EQ(last, 200);  // twelve digits: as wide as it may be
  text->text = "3";
  fit->Fit();
  EXPECT_FLOAT_EQ(rect->sizeDelta.x, 70);  // and back
}

}  // namespace
}  // namespace fl::test
