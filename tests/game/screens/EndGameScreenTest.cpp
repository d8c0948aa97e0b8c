// The end-of-level screen on the whole game: what its opening stores and shows
// for a normal and a boss level, the double reward with nothing loaded, decline,
// and Next into the following level.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "game/flow/GameManager.h"
#include "game/flow/PopupManager.h"
#include "game/player/Hand.h"
#include "game/level/UI_ProcessMoveMap.h"
#include "game/enemies/Enemy.h"
#include "game/screens/Popup_EndGame.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Image.h"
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

class HandProgress : public EndGameScreen {
 protected:
  Hand* First() const { return GameManager::ins->listHandProgress.at(0); }
  // A win, then Next into the following level, as a player goes on.
  void WinAndGoOn() {
    GameController::ins->countKey = 0;  // no chest room in between
    GameController::ins->Win();
    Run(0.5f);
    Tap(Next());
  }
};

TEST_F(HandProgress, WinningLevelTwentyStartsTheFirstHandAtTenPercent) {
  Begin(20);
  ASSERT_GE(GameManager::ins->listHandProgress.size(), 4u);
  ASSERT_EQ(First()->progress, 0);
  GameController::ins->Win();
  EXPECT_TRUE(end()->whileProgress);
  EXPECT_EQ(end()->handProgress, First());
  EXPECT_EQ(end()->id, 0);
  EXPECT_TRUE(Shown(end()->bar));
  EXPECT_EQ(Sounds("SparkCleaning"), 1);
  EXPECT_EQ(end()->txtFill->text, "10%");
  EXPECT_FLOAT_EQ(end()->fill->fillAmount, 0.1f);
  for (size_t i = 0; i < end()->listFillProgress.size(); ++i)
    EXPECT_EQ(end()->listFillProgress[i]->gameObject->activeSelf(), i == 0) << i;
  EXPECT_FLOAT_EQ(end()->listFillProgress[0]->transform->GetChild(0)->GetComponent<Image>()->fillAmount, 0.1f);
  EXPECT_FLOAT_EQ(First()->progress, 0.1f);
  EXPECT_TRUE(sink.Contains("SaveH"));
}

TEST_F(HandProgress, TenWinsFromLevelTwentyUnlockTheHandAndTheBarGoesAfterwards) {
  Begin(20);
  Hand* hand = First();
  ASSERT_FALSE(hand->unlock);
  for (int level = 20; level < 29; ++level) {
    ASSERT_EQ(CreateaMaps::ins->level, level);
    WinAndGoOn();
    ASSERT_FALSE(hand->unlock) << "after level " << level;
  }
  EXPECT_EQ(end()->txtFill->text, "90%");
  GameController::ins->Win();  // level 29, the tenth
  EXPECT_EQ(end()->txtFill->text, "100%");
  EXPECT_GE(hand->progress, 1.0f);  // 32-bit tenths add up to just over 1
  EXPECT_TRUE(hand->unlock);
  EXPECT_TRUE(Shown(end()->panelUnlock));
  EXPECT_EQ(end()->handUnlock->sprite, GameManager::ins->listSpriteHand.at(hand->id));
  EXPECT_FALSE(end()->whileProgress);
  EXPECT_EQ(end()->handProgress, nullptr);
  Run(0.5f);
  Tap(end()->transform->Find("panelUnlock/card/Great")->gameObject);
  EXPECT_FALSE(Shown(end()->panelUnlock));
  Tap(Next());
  GameController::ins->Win();  // level 30: nothing is being earned now
  EXPECT_FALSE(Shown(end()->bar));
  EXPECT_TRUE(hand->unlock);
}

// With advertisements filling: the double reward watched to its end.
class DoubleReward : public HandProgress {
 protected:
  void WinWithTheVideo(int level) {
    ads = "fill=1";
    Begin(level);
    Run(1.2f);  // the first loads are in
    GameController::ins->Win();
    Run(3);  // a covering interstitial closes
    Tap(end()->btnAds);
    for (int i = 0; i < 8 * 60 && Shown(end()->btnAds); ++i) Frames(1);
    Run(1);  // the video's card closes after its reward
  }
};

TEST_F(DoubleReward, AtLevelTwentyTheHandIsAtThirtyPercent) {
  WinWithTheVideo(20);
  EXPECT_FALSE(Shown(end()->btnAds));
  EXPECT_FALSE(Shown(end()->btnNo));
  EXPECT_EQ(end()->txtFill->text, "30%");
  EXPECT_FLOAT_EQ(First()->progress, 0.3f);
}

TEST_F(DoubleReward, ANormalLevelsFiftyIsPaidTwiceAndTheLabelReadsOneHundred) {
  WinWithTheVideo(7);
  EXPECT_EQ(GameController::ins->totalMoneyAnim, 100);  // 50 by the win, 50 by the video
  EXPECT_EQ(PlayerPrefs::GetFloat("Money", 0), 100);
  Run(1);  // the label has counted up to the doubled amount
  EXPECT_EQ(end()->txtMoney->text, "100");
}

// Ten 32-bit additions of a tenth pass 1, which ten wins rely on; nine do not.
TEST(HandProgressArithmetic, TenTenthsInThirtyTwoBitsPassOne) {
  float p = 0;
  for (int i = 0; i < 9; ++i) p += Popup_EndGame::progressPerWin;
  EXPECT_LT(p, 1.0f);
  p += Popup_EndGame::progressPerWin;
  EXPECT_EQ(p, 1.0000001f);
}

TEST_F(HandProgress, AfterARestartOfTheGameAPartHandKeepsItsProgressButGainsNothing) {
  Begin(20);
  GameController::ins->Win();
  ASSERT_FLOAT_EQ(First()->progress, 0.1f);
  // The game starts again from the same data folder, at level 21.
  engine.reset();
  storedLevel = 0;
  StartPlaying();
  ASSERT_EQ(CreateaMaps::ins->level, 21);
  EXPECT_FLOAT_EQ(First()->progress, 0.1f);
  GameController::ins->Win();
  EXPECT_FALSE(end()->whileProgress);
  EXPECT_FALSE(Shown(end()->bar));
  EXPECT_FLOAT_EQ(First()->progress, 0.1f);
}

TEST(Milestones, LevelsTwentyFortySixtyEightyStartTheFourHands) {
  EXPECT_EQ(Popup_EndGame::MilestoneFor(20), 0);
  EXPECT_EQ(Popup_EndGame::MilestoneFor(40), 1);
  EXPECT_EQ(Popup_EndGame::MilestoneFor(60), 2);
  EXPECT_EQ(Popup_EndGame::MilestoneFor(80), 3);
  for (int other : {0, 1, 19, 21, 30, 100, 120}) EXPECT_EQ(Popup_EndGame::MilestoneFor(other), -1) << other;
}

// A boss level is fought at its own track's start, also when Next leads into it
// from the finish of a longer track: the boss then closes in from ahead, in view.
TEST_F(EndGameScreen, TheBossLevelAfterAWinIsFoughtFromItsTrackStart) {
  Begin(4);
  player->transform->SetPosition({0, 0, 350});  // where level 4's finish stands
  GameController::ins->Win();
  Run(3);
  Tap(Next());
  ASSERT_EQ(CreateaMaps::ins->wave, Wave::Boss);
  ASSERT_FALSE(player->listPoints.empty());
  EXPECT_FLOAT_EQ(player->transform->position().z, player->listPoints.front()->position().z);
  ASSERT_FALSE(CreateaMaps::ins->listBoss.empty());
  EXPECT_GT(CreateaMaps::ins->listBoss[0]->transform->position().z, player->transform->position().z + 20);
}

}  // namespace
}  // namespace fl
