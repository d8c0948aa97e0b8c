// The chest room on the whole game: three keys a visit, chests that pay 40 to 69
// once each, the advertisement button once the keys are spent, and leaving with
// keys left over.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "game/screens/Chest.h"
#include "platform/anim/Animator.h"
#include "game/screens/PopupChest.h"
#include "game/screens/Popup_EndGame.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Text.h"

namespace fl {
namespace {

class ChestRoom : public ScreensFixture {
 protected:
  // A boss level won with `keys` held before the win.
  void WinBossWith(int keys, int level = 5) {
    Begin(level);
    ASSERT_EQ(CreateaMaps::ins->wave, Wave::Boss);
    GameController::ins->countKey = keys;
    GameController::ins->Win();
  }
  PopupChest* room() const { return game.chestRoom; }
  int KeysShown() const {
    int n = 0;
    for (GameObject* k : room()->keyActive) n += k->activeSelf();
    return n;
  }
};

TEST_F(ChestRoom, EnteringWithFourKeysShowsThreeAndClosedChests) {
  WinBossWith(3);
  ASSERT_TRUE(Shown(room()->gameObject));
  EXPECT_FALSE(Shown(game.endGame->gameObject));
  EXPECT_EQ(GameController::ins->countKey, 3);
  EXPECT_EQ(KeysShown(), 3);
  EXPECT_EQ(GameController::ins->gs, GameStage::Wait);
  EXPECT_FALSE(Shown(room()->btnAds));
  for (Chest* c : room()->listChest) {
    EXPECT_FALSE(c->Opened);
    EXPECT_FALSE(c->open->activeSelf());
    EXPECT_TRUE(c->anim->enabled());
  }
}

TEST_F(ChestRoom, ThreeChestsPayAndSpendTheKeysThenTheAdvertisementShows) {
  WinBossWith(2);
  const float balance = GameController::ins->totalMoneyAnim;
  float found = 0;
  for (int i = 0; i < 3; ++i) {
    Chest* c = room()->listChest[i];
    Tap(c->gameObject);
    EXPECT_TRUE(c->Opened);
    EXPECT_TRUE(c->open->activeSelf());
    EXPECT_FALSE(c->anim->enabled());
    EXPECT_GE(c->amount, 40);
    EXPECT_LE(c->amount, 69);
    EXPECT_EQ(c->amount, static_cast<int>(c->amount));
    EXPECT_EQ(c->txtMoney->text, GameController::FloatText(c->amount));
    EXPECT_EQ(KeysShown(), 2 - i);
    found += c->amount;
  }
  EXPECT_EQ(Sounds("Gold_Reward"), 3);
  EXPECT_EQ(GameController::ins->totalMoneyAnim, balance + found);
  EXPECT_EQ(PlayerPrefs::GetFloat("Money", 0), balance + found);
  EXPECT_EQ(PlayerPrefs::GetInt("key", -1), 0);
  EXPECT_TRUE(Shown(room()->btnAds));
  EXPECT_FALSE(room()->canWatchAds);

  // No key left, or a chest already open: a tap does nothing.
  Tap(room()->listChest[0]->gameObject);
  Tap(room()->listChest[5]->gameObject);
  EXPECT_FALSE(room()->listChest[5]->Opened);
  EXPECT_EQ(Sounds("Gold_Reward"), 3);
  EXPECT_EQ(GameController::ins->totalMoneyAnim, balance + found);

  // With nothing loaded the advertisement brings no keys and its button stays.
  Tap(room()->btnAds);
  EXPECT_EQ(GameController::ins->countKey, 0);
  EXPECT_TRUE(Shown(room()->btnAds));
}

TEST_F(ChestRoom, LeavingAfterOneChestKeepsTwoKeysAndTheNextBossWinOpensTheRoomAgain) {
  WinBossWith(2);
  Tap(room()->listChest[4]->gameObject);
  Tap(room()->transform->Find("body/Back")->gameObject);
  EXPECT_FALSE(Shown(room()->gameObject));
  ASSERT_TRUE(Shown(game.endGame->gameObject));  // the win is reported and the level advances there
  EXPECT_EQ(CreateaMaps::ins->level, 6);
  EXPECT_EQ(PlayerPrefs::GetInt("key", -1), 2);
  EXPECT_EQ(LevelFinishes().size(), 1u);

  // The next boss level: its win brings the third key.
  CreateaMaps::ins->level = 10;
  GameController::ins->RestartLevel();
  GameController::ins->Win();
  EXPECT_TRUE(Shown(room()->gameObject));
  EXPECT_FALSE(room()->listChest[4]->Opened);  // a new visit, every chest closed
  EXPECT_EQ(KeysShown(), 3);
}

TEST_F(ChestRoom, TheAdvertisementRefillsThreeKeysOnceAVisit) {
  ads = "fill=1";
  Begin(5);
  Run(1.2f);  // the first loads are in
  GameController::ins->countKey = 2;
  GameController::ins->Win();
  Run(3);  // a covering interstitial closes
  for (int i = 0; i < 3; ++i) Tap(room()->listChest[i]->gameObject);
  ASSERT_TRUE(Shown(room()->btnAds));
  Tap(room()->btnAds);
  for (int i = 0; i < 8 * 60 && Shown(room()->btnAds); ++i) Frames(1);
  Run(1);  // the video's card closes after its reward
  EXPECT_FALSE(Shown(room()->btnAds));
  EXPECT_EQ(GameController::ins->countKey, 3);
  EXPECT_EQ(KeysShown(), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("key", -1), 0);  // not stored until a chest is opened
  for (int i = 3; i < 6; ++i) Tap(room()->listChest[i]->gameObject);
  EXPECT_EQ(Sounds("Gold_Reward"), 6);
  EXPECT_EQ(PlayerPrefs::GetInt("key", -1), 0);
  EXPECT_FALSE(Shown(room()->btnAds));  // once a visit
}

}  // namespace
}  // namespace fl
