// The revive screen on the whole game: the offer of the first death, game over at
// the second, declining, restarting, the countdown's end, and the boss's pause.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "game/bosses/Boss.h"
#include "game/enemies/Enemy.h"
#include "game/flow/PopupManager.h"
#include "game/level/ManagerPool.h"
#include "game/screens/PopupHome.h"
#include "game/screens/Popup_Revive.h"
#include "platform/physics/Collider.h"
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

// With advertisements filling: a revive earned through the rewarded video.
class ReviveWithAds : public ReviveScreen {
 protected:
  void Begin(int level) {
    ads = "fill=1";
    ReviveScreen::Begin(level);
    Run(1.2f);  // the first loads are in
  }
  // Waits out a covering interstitial (the viewer closes it), then the revive's video.
  void ReviveThroughTheVideo() {
    Run(3);
    ASSERT_TRUE(Shown(rv()->gameObject));
    Tap(rv()->btnRevive);
    for (int i = 0; i < 8 * 60 && Shown(rv()->gameObject); ++i) Frames(1);
    Run(1);  // the video's card closes after its reward
  }
};

TEST_F(ReviveWithAds, ARevivedPlayerStandsUntilATouchThenGoesOnAndTheLevelsOneReviveIsSpent) {
  Begin(3);
  Die();
  ReviveThroughTheVideo();
  EXPECT_FALSE(Shown(rv()->gameObject));
  EXPECT_FALSE(GameController::ins->canRevive);
  EXPECT_FALSE(player->isDead);
  EXPECT_TRUE(GameController::ins->cam->activeSelf());
  EXPECT_EQ(GameController::ins->gs, GameStage::Wait);  // standing until the touch
  EXPECT_EQ(sink.RecordsOf("revive").size(), 1u);
  // The wait says what it waits for, until the touch comes.
  GameObject* prompt = game.canvas->transform->Find("Hud/resumePrompt")->gameObject;
  EXPECT_TRUE(Shown(prompt));
  EXPECT_EQ(prompt->GetComponentInChildren<Text>()->text, "Tap to continue");
  TouchScene();
  EXPECT_EQ(GameController::ins->gs, GameStage::Play);
  Frames(1);
  EXPECT_FALSE(Shown(prompt));
  // The next death in the level is the end of it.
  Die();
  EXPECT_EQ(rv()->txt->text, "GAME OVER!");
  EXPECT_FALSE(Shown(rv()->btnRevive));
  EXPECT_EQ(LevelFinishes().size(), 2u);  // both deaths reported, the revived one too
}

// The enemy whose body killed the player goes back to its pool half a second
// later; after the revive the level goes on without it, however near it stood.
TEST_F(ReviveWithAds, TheEnemyThatKilledThePlayerStaysGoneAfterTheRevive) {
  Begin(2);
  Pool* enemies = ManagerPool::ins->enemyPool;
  Enemy* killer = nullptr;
  for (Enemy* e : CreateaMaps::ins->listEnemy)
    if (e && e->gameObject->activeSelf() && e->transform->position().z - player->transform->position().z < 200) {
      killer = e;
      break;
    }
  ASSERT_NE(killer, nullptr);
  // What the body trigger does on an enemy's contact.
  player->GetComponent<HitPlayer>()->Die("Enemy", "test");
  enemies->Despawn(killer->transform, 0.5f);
  for (int i = 0; i < 120 && !Shown(rv()->gameObject); ++i) Frames(1);
  ASSERT_FALSE(enemies->IsSpawned(killer->transform));
  ReviveThroughTheVideo();
  TouchScene();
  ASSERT_EQ(GameController::ins->gs, GameStage::Play);
  Run(1);
  EXPECT_FALSE(killer->gameObject->activeSelf());
  EXPECT_FALSE(enemies->IsSpawned(killer->transform));
}

// A boss that reaches the player's body kills it but stays in its level: after the
// revive it comes again from 70 ahead, so the level can still be won.
TEST_F(ReviveWithAds, ABossThatTouchedThePlayerIsStillThereAfterTheRevive) {
  Begin(5);
  ASSERT_FALSE(CreateaMaps::ins->listBoss.empty());
  Enemy* boss = CreateaMaps::ins->listBoss[0];
  Collider* body = nullptr;
  for (Collider* c : boss->gameObject->GetComponentsInChildren<Collider>())
    if (c->CompareTag("Enemy")) body = c;
  ASSERT_NE(body, nullptr);
  DOKill(boss->transform);  // it has come close
  boss->transform->SetPosition(player->transform->position() + Vector3(0, 0, 5));
  player->GetComponent<HitPlayer>()->OnTriggerEnter(*body);  // the contact, as the physics step reports it
  ASSERT_TRUE(player->isDead);
  for (int i = 0; i < 120 && !Shown(rv()->gameObject); ++i) Frames(1);
  ReviveThroughTheVideo();
  TouchScene();
  Frames(1);
  EXPECT_TRUE(ManagerPool::ins->enemyPool->IsSpawned(boss->transform));
  EXPECT_TRUE(boss->gameObject->activeInHierarchy());
  EXPECT_NEAR(boss->transform->position().z - player->transform->position().z, 70, 1);
}

}  // namespace
}  // namespace fl

namespace fl {
namespace {

// The touch that resumes a revived run is one touch: later touches in play (every
// punch) neither stand the player up again nor call the boss back 70 ahead, and a
// tap during the next death does not put a dead player back into play.
TEST_F(ReviveWithAds, OnlyTheFirstTouchAfterARevivePutsThePlayerBackIntoPlay) {
  Begin(5);
  ASSERT_EQ(CreateaMaps::ins->wave, Wave::Boss);
  Die();
  ReviveThroughTheVideo();
  ASSERT_EQ(GameController::ins->gs, GameStage::Wait);
  TouchScene();
  ASSERT_EQ(GameController::ins->gs, GameStage::Play);
  const size_t revived = sink.RecordsOf("bossRevive").size();
  EXPECT_EQ(revived, 1u);
  for (int i = 0; i < 4; ++i) TouchScene();  // punches at the boss
  EXPECT_EQ(sink.RecordsOf("bossRevive").size(), revived);
  // Dying again: a touch during the death sequence leaves the player dead.
  player->GetComponent<HitPlayer>()->Die("test", "test");
  Frames(2);
  TouchScene();
  EXPECT_TRUE(player->isDead);
  EXPECT_EQ(GameController::ins->gs, GameStage::Wait);
}

}  // namespace
}  // namespace fl
