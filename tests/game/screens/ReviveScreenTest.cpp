// The revive screen on the whole game: the offer of the first death, game over at
// the second, declining, restarting, the countdown's end, and the boss's pause.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "game/bosses/Boss.h"
#include "game/flow/PopupManager.h"
#include "game/level/ManagerPool.h"
#include "game/screens/PopupHome.h"
#include "game/screens/Popup_Revive.h"
#include "platform/pool/Pool.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fl {
namespace {

class ReviveScreen : public ScreensFixture {
 protected:
  Popup_Revive* rv() const { return game.revive; }
};

TEST_F(ReviveScreen, FirstDeathOffersAReviveWithAFiveSecondCountdownAndReportsTheLoss) {
  Begin(3);
  Die();
  ASSERT_TRUE(Shown(rv()->gameObject));
  EXPECT_EQ(GameController::ins->gs, GameStage::Wait);
  EXPECT_EQ(rv()->txt->text, "TRY AGAIN?");
  EXPECT_TRUE(Shown(rv()->bar));
  EXPECT_TRUE(Shown(rv()->btnRevive));
  EXPECT_TRUE(Shown(rv()->btnNo));
  EXPECT_EQ(Sounds("lose"), 1);
  const auto finishes = LevelFinishes();
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(finishes[0]["result"]["string"], "lose");
  EXPECT_EQ(finishes[0]["level_number"]["int"], 3);
  EXPECT_EQ(finishes[0]["level_name"]["string"], "level_3");
  EXPECT_EQ(finishes[0]["game_mode"]["string"], "Normal");
  // The label reads 5 until no more than 4.5 s are left, then 4.
  EXPECT_EQ(rv()->time, 5);
  EXPECT_EQ(rv()->fill->fillAmount, 1);
  EXPECT_NEAR(rv()->fill->fillAmount, rv()->time / 5, 1e-5f);
  while (rv()->time > 4.5f) {
    EXPECT_EQ(rv()->txtTime->text, "5");
    Frames(1);
  }
  EXPECT_EQ(rv()->txtTime->text, "4");
}

TEST_F(ReviveScreen, WithNoAdvertisementTheReviveButtonChangesNothing) {
  Begin(2);
  Die();
  const float before = rv()->time;
  Tap(rv()->btnRevive);
  EXPECT_TRUE(Shown(rv()->gameObject));
  EXPECT_TRUE(Shown(rv()->btnRevive));
  EXPECT_TRUE(GameController::ins->canRevive);
  EXPECT_LT(rv()->time, before);  // the countdown goes on
  EXPECT_TRUE(player->isDead);
}

TEST_F(ReviveScreen, ASecondDeathInTheLevelIsGameOverAndHomeAfterTwoSeconds) {
  Begin(2);
  GameController::ins->canRevive = false;  // the level's revive is spent
  Die();
  EXPECT_EQ(rv()->txt->text, "GAME OVER!");
  EXPECT_FALSE(Shown(rv()->btnRevive));
  EXPECT_FALSE(Shown(rv()->btnNo));
  EXPECT_EQ(rv()->txtTime->text, "2");
  EXPECT_EQ(rv()->time, 2);
  EXPECT_NEAR(rv()->fill->fillAmount, 0.4f, 1e-6f);  // the ring is full at 5 s, so it starts at 0.4
  Run(1.8f);
  EXPECT_FALSE(Shown(game.home->gameObject));
  Run(0.3f);
  EXPECT_TRUE(Shown(game.home->gameObject));
  EXPECT_FALSE(Shown(rv()->gameObject));
  EXPECT_EQ(rv()->time, 0);
  EXPECT_FALSE(player->isDead);
}

TEST_F(ReviveScreen, DecliningEmptiesTheLevelAndTheCountdownStillEndsAtHome) {
  Begin(2);
  Die();
  ASSERT_GT(ManagerPool::ins->cubePool->Count(), 0);
  Tap(rv()->btnNo);
  EXPECT_FALSE(Shown(rv()->bar));
  EXPECT_TRUE(Shown(rv()->gameObject));
  for (Pool* p : {ManagerPool::ins->enemyPool, ManagerPool::ins->trapPool, ManagerPool::ins->cubePool,
                  ManagerPool::ins->decoPool})
    EXPECT_EQ(p->Count(), 0) << p->name();
  Run(4.5f);
  EXPECT_FALSE(Shown(game.home->gameObject));
  Run(0.6f);
  EXPECT_TRUE(Shown(game.home->gameObject));
  EXPECT_EQ(GameController::ins->gs, GameStage::Wait);
}

TEST_F(ReviveScreen, RestartRebuildsTheLevelAndTheCountdownNeverFires) {
  Begin(4);
  Die();
  Run(1);
  Tap(rv()->transform->Find("body/Restart")->gameObject);
  EXPECT_FALSE(Shown(rv()->gameObject));
  EXPECT_EQ(GameController::ins->gs, GameStage::Play);
  EXPECT_EQ(CreateaMaps::ins->level, 4);
  EXPECT_FALSE(player->isDead);
  EXPECT_TRUE(GameController::ins->canRevive);
  DOKill(player->transform);  // stands, so nothing ends the new run
  Run(6);
  EXPECT_FALSE(Shown(game.home->gameObject));
  EXPECT_EQ(GameController::ins->gs, GameStage::Play);
}

TEST_F(ReviveScreen, InABossLevelTheBossStopsClosingInBehindTheScreen) {
  Begin(5);
  ASSERT_EQ(CreateaMaps::ins->wave, Wave::Boss);
  ASSERT_FALSE(CreateaMaps::ins->listBoss.empty());
  Transform* boss = CreateaMaps::ins->listBoss[0]->transform;
  DOMoveZ(boss, boss->position().z - 50, 20);  // an approach under way
  Frames(2);
  Die();
  const float z = boss->position().z;
  Run(1);
  EXPECT_EQ(boss->position().z, z);
}

}  // namespace
}  // namespace fl
