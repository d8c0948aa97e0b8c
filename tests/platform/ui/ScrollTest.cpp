// A scroll view drags its content, clamps it at both ends, clips it to the
// viewport, glides after a flick, and a drag that starts on a button is no click.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/ScrollRect.h"

namespace fl::test {

namespace {
// A 400 x 400 viewport at (100, 400) over a 400 x 1000 list hung from its top.
class Scroll : public UiFixture {
 protected:
  Scroll() {
    GameObject* view = Box("View", canvas->transform, {100, 400}, {400, 400});
    scroll = view->AddComponent<ScrollRect>();
    GameObject* list = CreateUiObject("List", view->transform);
    content = list->GetComponent<RectTransform>();
    content->anchorMin = content->anchorMax = content->pivot = {0, 1};
    content->anchoredPosition = {0, 0};
    content->sizeDelta = {400, 1000};
    list->AddComponent<Image>();
    scroll->content = content;
    scroll->inertia = false;
    // A row near the list's bottom, hidden below the viewport until scrolled.
    GameObject* row = Box("Row", list->transform, {0, 50}, {400, 100});
    row->AddComponent<Button>()->onClick.AddListener([this] { ++rowClicks; });
    ui.Step();
  }
  void Drag(Vector2 from, Vector2 to, int steps = 4) {
    Press(from);
    for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
    Release(to);
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  int rowClicks = 0;
};

struct DragCase {
  const char* name;
  float dragUp;    // window pixels (one a canvas unit here)
  float expected;  // content's anchoredPosition.y after the drag
};
// Once past the threshold the content follows the finger from where it went down.
const DragCase dragCases[] = {
    {"UpMovesTheContentUp", 300, 300},
    {"PastTheEndClampsAtTheListsBottom", 2000, 600},
    {"DownFromTheTopStaysAtTheTop", -500, 0},
};
class ScrollDrags : public Scroll, public ::testing::WithParamInterface<DragCase> {};
}  // namespace

TEST_P(ScrollDrags, MoveAndClampTheContent) {
  const DragCase& c = GetParam();
  Vector2 from{300, c.dragUp > 0 ? 420.0f : 780.0f};
  Drag(from, from + Vector2{0, c.dragUp}, 8);
  EXPECT_NEAR(content->anchoredPosition.y, c.expected, 0.01f);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);  // horizontal is off
}

INSTANTIATE_TEST_SUITE_P(ScrollRect, ScrollDrags, ::testing::ValuesIn(dragCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(Scroll, ClipsItsContentToTheViewport) {
  // The list spans window y -200..800; only its part inside the viewport is hit.
  ASSERT_NE(ui.Raycast({300, 420}), nullptr);
  EXPECT_EQ(ui.Raycast({300, 420})->gameObject->name, "List");
  EXPECT_EQ(ui.Raycast({300, 380}), nullptr);
  scroll->SetVerticalNormalizedPosition(0);  // the list's bottom in view: it spans 400..1400
  EXPECT_NEAR(content->anchoredPosition.y, 600, 0.01f);
  ui.Step();
  ASSERT_NE(ui.Raycast({300, 500}), nullptr);
  EXPECT_EQ(ui.Raycast({300, 500})->gameObject->name, "Row");
  EXPECT_EQ(ui.Raycast({300, 850}), nullptr);
  const UiDrawList& list = ui.drawList();
  ASSERT_EQ(list.commands.size(), 2u);  // the view itself, then its clipped list and row
  EXPECT_FALSE(list.commands[0].clipped);
  EXPECT_TRUE(list.commands[1].clipped);
  EXPECT_FLOAT_EQ(list.commands[1].clip.x, 100);
  EXPECT_FLOAT_EQ(list.commands[1].clip.y, 400);
  EXPECT_FLOAT_EQ(list.commands[1].clip.width, 400);
  EXPECT_FLOAT_EQ(list.commands[1].clip.height, 400);
}

TEST_F(Scroll, ADragStartedOnAButtonIsNoClick) {
  scroll->SetVerticalNormalizedPosition(0);
  ui.Step();
  Tap({300, 500});
  EXPECT_EQ(rowClicks, 1);
  Drag({300, 500}, {300, 450});
  EXPECT_EQ(rowClicks, 1);
  EXPECT_NEAR(content->anchoredPosition.y, 550, 0.01f);
}

TEST_F(Scroll, AFlickGlidesOnThenStops) {
  scroll->inertia = true;
  Drag({300, 420}, {300, 520}, 4);  // 25 px a frame at 60 frames a second
  float released = content->anchoredPosition.y;
  EXPECT_GT(scroll->velocity.y, 0);
  ui.Step();
  EXPECT_GT(content->anchoredPosition.y, released);
  for (int i = 0; i < 600; ++i) ui.Step();
  EXPECT_LE(content->anchoredPosition.y, 600.01f);
  EXPECT_EQ(scroll->velocity, (Vector2{0, 0}));
}

}  // namespace fl::test
