// The end-of-level screen on the whole game: what its opening stores and shows
// for a normal and a boss level, the double reward with nothing loaded, decline,
// and Next into the following level.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "game/flow/PopupManager.h"
#include "game/level/UI_ProcessMoveMap.h"
#include "game/screens/Popup_EndGame.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Text.h"

namespace fl {
namespace {

class EndGameScreen : public ScreensFixture {
 protected:
  Popup_EndGame* end() const { return game.endGame; }
  GameObject* Next() const { return end()->transform->Find("body/Next")->gameObject; }
};

TEST_F(EndGameScreen, WinningLevelSevenStoresLevelEightBeforeAnyButton) {
  Begin(7);
  GameController::ins->Win();
  ASSERT_TRUE(Shown(end()->gameObject));
  EXPECT_EQ(GameController::ins->gs, GameStage::Wait);
  EXPECT_EQ(CreateaMaps::ins->level, 8);
  EXPECT_EQ(PlayerPrefs::GetInt("level", 0), 8);
  EXPECT_TRUE(sink.Contains("fale"));
  EXPECT_FALSE(Shown(end()->keyAdd));
  EXPECT_FALSE(end()->whileProgress);
  EXPECT_FALSE(Shown(end()->bar));
  EXPECT_FALSE(Shown(end()->panelUnlock));
  EXPECT_EQ(end()->txtMoney->text, "50");
  EXPECT_TRUE(Shown(end()->btnAds));
  EXPECT_TRUE(Shown(end()->btnNo));
  const auto finishes = LevelFinishes();
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(finishes[0]["result"]["string"], "win");
  EXPECT_EQ(finishes[0]["level_number"]["int"], 7);  // the level won, before the advance
}

TEST_F(EndGameScreen, ABossWinShowsTheKeyAndRefreshesTheBarBeforeTheAdvance) {
  Begin(10);
  ASSERT_EQ(CreateaMaps::ins->wave, Wave::Boss);
  UI_ProcessMoveMap::ins->level->text = "stale";
  GameController::ins->Win();
  ASSERT_TRUE(Shown(end()->gameObject));
  EXPECT_TRUE(Shown(end()->keyAdd));
  EXPECT_EQ(UI_ProcessMoveMap::ins->level->text, "10");  // refreshed while the number was still 10
  ASSERT_FALSE(UI_ProcessMoveMap::ins->keyActive.empty());
  EXPECT_TRUE(UI_ProcessMoveMap::ins->keyActive[0]->activeSelf());  // the key just won
  EXPECT_EQ(CreateaMaps::ins->level, 11);
  EXPECT_EQ(LevelFinishes().at(0)["game_mode"]["string"], "Boss");
}

TEST_F(EndGameScreen, TheDoubleRewardWithNothingLoadedChangesNothing) {
  Begin(3);
  GameController::ins->Win();
  Run(0.5f);  // the screen has opened
  const float balance = GameController::ins->totalMoneyAnim;
  Tap(end()->btnAds);
  EXPECT_EQ(GameController::ins->totalMoneyAnim, balance);
  EXPECT_TRUE(Shown(end()->btnAds));
  EXPECT_TRUE(Shown(end()->btnNo));
  Tap(end()->btnNo);
  EXPECT_FALSE(Shown(end()->btnAds));
  EXPECT_FALSE(Shown(end()->btnNo));
  EXPECT_TRUE(Shown(end()->gameObject));
}

TEST_F(EndGameScreen, NextBuildsTheFollowingLevelAndPlaysAtOnce) {
  Begin(3);
  GameController::ins->Win();
  Run(1);
  Tap(Next());
  EXPECT_FALSE(Shown(end()->gameObject));
  EXPECT_EQ(GameController::ins->gs, GameStage::Play);
  EXPECT_EQ(CreateaMaps::ins->level, 4);
  EXPECT_TRUE(GameController::ins->canRevive);
  EXPECT_FALSE(CreateaMaps::ins->listCube.empty());
}

TEST_F(EndGameScreen, ShowingItAgainRunsItsOpeningAgain) {
  Begin(3);
  GameController::ins->Win();
  PopupManager::ins->ShowPopup(MenuPopup::EndGame);
  EXPECT_EQ(CreateaMaps::ins->level, 5);
  EXPECT_EQ(LevelFinishes().size(), 2u);
}

}  // namespace
}  // namespace fl
