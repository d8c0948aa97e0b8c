// Every screen at the three window shapes the game is looked at in (9:16, 9:21
// and 3:4): its buttons lie above the advertisement banner's strip, the overlay
// screens' titles below the level bar, and the reward label of a won level is
// gone once the next level plays.
#include "ScreensFixture.h"
#include "game/flow/PopupManager.h"
#include "game/level/UI_ProcessMoveMap.h"
#include "game/screens/PopupChest.h"
#include "game/screens/PopupHome.h"
#include "game/screens/PopupShop.h"
#include "game/screens/Popup_EndGame.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace fl {
namespace {

struct Shape {
  const char* name;
  int width, height;
};

class ScreenShapes : public ScreensFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  void Begin(int level = 0) {
    Input::SetScreenSize(GetParam().width, GetParam().height);
    ScreensFixture::Begin(level);
    Frames(2);
  }
  void TearDown() override {
    ScreensFixture::TearDown();
    Input::SetScreenSize(540, 960);
  }
  // Every shown button of `screen` (a scroll view's items scroll out of sight and
  // are left out) stands wholly over the strip the banner takes.
  void ButtonsClearTheBanner(const GameObject* screen) {
    const float strip = AdOverlay::BannerStripPixels(Input::screenWidth(), Input::screenHeight());
    int seen = 0;
    for (Button* b : screen->GetComponentsInChildren<Button>()) {
      if (b->GetComponentInParent<ScrollRect>()) continue;
      ++seen;
      EXPECT_GE(b->GetComponent<RectTransform>()->screenRect().yMin(), strip - 0.5f) << screen->name << "/" << b->gameObject->name;
    }
    EXPECT_GT(seen, 0) << screen->name;
  }
  // The screen's title (a label) ends below the level bar's bottom edge.
  void TitleUnderTheBar(const Text* title) {
    ASSERT_NE(title, nullptr);
    const Rect bar = UI_ProcessMoveMap::ins->GetComponent<RectTransform>()->screenRect();
    EXPECT_LE(title->GetComponent<RectTransform>()->screenRect().yMax(), bar.yMin()) << title->text;
  }
  static const Text* Titled(const GameObject* screen, const std::string& text) {
    for (const Text* t : screen->GetComponentsInChildren<Text>())
      if (t->text == text) return t;
    return nullptr;
  }
};

TEST_P(ScreenShapes, EveryScreensButtonsStandOverTheBannerAndTitlesUnderTheBar) {
  Begin(3);
  // A win: the end-of-level screen, once it has scaled in.
  GameController::ins->Win();
  Run(0.5f);
  const GameObject* end = game.endGame->gameObject;
  ASSERT_TRUE(Shown(end));
  ButtonsClearTheBanner(end);
  TitleUnderTheBar(Titled(end, "LEVEL COMPLETE!"));
  // Next: the reward label of the win goes with the level, whatever time is left.
  ASSERT_TRUE(Shown(GameController::ins->addMoney));
  Tap(end->transform->Find("body/Next")->gameObject);
  EXPECT_FALSE(Shown(end));
  EXPECT_FALSE(Shown(GameController::ins->addMoney)) << "the +50 stays behind with its level";

  // A death: the revive screen.
  Die();
  Run(0.5f);
  const GameObject* revive = game.revive->gameObject;
  ButtonsClearTheBanner(revive);
  TitleUnderTheBar(game.revive->txt);

  // The chest room.
  PopupManager::ins->OpenChest();
  Run(0.5f);
  const GameObject* chest = game.chestRoom->gameObject;
  ASSERT_TRUE(Shown(chest));
  ButtonsClearTheBanner(chest);
  TitleUnderTheBar(Titled(chest, "OPEN CHESTS!"));

  // Home, then the shop from its Hands button.
  GameController::ins->BackHome();
  Run(0.5f);
  ASSERT_TRUE(Shown(game.home->gameObject));
  ButtonsClearTheBanner(game.home->gameObject);
  Tap(game.shopButton);
  Run(0.5f);
  ASSERT_TRUE(Shown(PopupShop::ins->gameObject));
  ButtonsClearTheBanner(PopupShop::ins->gameObject);
}

TEST_P(ScreenShapes, TheSettingsDrawerStaysOutOfSightAsTheHomeScreenOpens) {
  Begin(3);
  GameController::ins->BackHome();
  const Rect drawer = game.home->panelSound->screenRect();
  // Every frame of the opening: the closed drawer lies above the window's top edge.
  for (int i = 0; i < 20; ++i) {
    EXPECT_GE(game.home->panelSound->screenRect().yMin(), Input::screenHeight() - 0.5f) << "frame " << i;
    Frames(1);
  }
  EXPECT_EQ(game.home->panelSound->screenRect(), drawer);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenShapes,
                         ::testing::Values(Shape{"Tall9by16", 540, 960}, Shape{"Taller9by21", 450, 1050},
                                           Shape{"Wide3by4", 720, 960}),
                         [](const ::testing::TestParamInfo<Shape>& s) { return std::string(s.param.name); });

}  // namespace
}  // namespace fl
