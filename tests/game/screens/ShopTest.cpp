// The hand shop on the whole game: the opening with a stored selection, the price
// rule, the draw (its jumps, sounds, timings and result), equipping, the tabs, the
// daily advertisement count on show, the back button, and hands kept across a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "content/Game.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/flow/PathSave.h"
#include "game/flow/PopupManager.h"
#include "game/player/Hand.h"
#include "game/player/Player.h"
#include "game/screens/Item.h"
#include "game/screens/PopupHome.h"
#include "game/screens/PopupShop.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/sdk/Device.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fl {
namespace {

// Each case builds a whole game on a temporary data folder, presses buttons through Click, steps
// frames at 60 a second and then reads three things: the live objects, the stored preferences and
// the records the sink caught. Open comes first in the usual case and fills engine, game, gm and
// shop, which the helpers rely on. Cases about a stored selection or a restart build the engine
// themselves, because the preferences must be in place before CreateGame reads them. The game
// singletons belong to the current engine, so gm and shop must be fetched again after a new one is
// made.
class Shop : public ::testing::Test {
 protected:
  // The game started, with `money` stored and `owned` money hands unlocked in the
  // save file beside hand 0, and the shop opened from the home screen.
  void Open(float money = 0, std::set<int> owned = {}) {
    // The order matters: the money is stored before the game is created, the hands are unlocked
    // before the shop opens and works out its price and cells, and the sink is cleared last so
    // that sounds and log lines of the opening are not counted by a case.
    Log::SetStderr(false);
    PlayerPrefs::Reload();
    PlayerPrefs::SetFloat("Money", money);
    engine = std::make_unique<Engine>();
    game = CreateGame(engine->scene);
    engine->RunFrames(1);
    gm = GameManager::ins;
    for (int i : owned) gm->listHand[i]->unlock = true;
    Click(game.shopButton);
    shop = PopupShop::ins;
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->gameObject->activeInHierarchy());
    sink.Clear();
  }
  // The engine goes first, while the folder and the sink still exist and standard error is still
  // silenced, so the game's shutdown stays quiet too.
  void TearDown() override {
    engine.reset();
    Log::SetStderr(true);
  }
  // Calls the button directly, with no pointer event and no frame in between, so a case can check
  // at once what the press itself changed.
  static void Click(GameObject* o) { o->GetComponent<Button>()->Click(); }
  // Adding 0.5 rounds to the nearest frame, so a product such as 1.4 * 60 that falls just under 84
  // in floating point still runs 84 frames, not 83.
  void Run(float seconds) { engine->RunFrames(static_cast<long>(seconds * 60 + 0.5f)); }
  int Sounds(const std::string& name) const {
    int n = 0;
    // A comparison adds 1 or 0; a record without a name reads as an empty string and so does not
    // match.
    for (const auto& r : sink.RecordsOf("sound")) n += r.fields.value("name", std::string()) == name;
    return n;
  }
  bool Interactable(GameObject* o) const { return o->GetComponent<Button>()->interactable; }
  int MoneyHands() const { return static_cast<int>(gm->listHandNormal.size()); }

  // Members are destroyed in reverse order, so the engine ends before the scope, the scope before
  // the sink it refers to, and the data folder last.
  TempDataFolder folder;
  MemorySink sink;
  ScopedSink scope{sink};
  std::unique_ptr<Engine> engine;
  GameSetup game;
  GameManager* gm = nullptr;
  PopupShop* shop = nullptr;
};

TEST_F(Shop, TheHandTableHasMoneyHandsFirstThenProgressHandsEachWithAPicture) {
  Open();
  ASSERT_GE(gm->listHandNormal.size(), 8u);
  ASSERT_GE(gm->listHandProgress.size(), 4u);
  for (size_t i = 0; i < gm->listHand.size(); ++i) {
    const Hand* h = gm->listHand[i];
    // A hand's id is its index in the table. The other cases depend on this when they use one
    // number for listHand, listItem, listSpriteHand and the stored selection.
    EXPECT_EQ(h->id, static_cast<int>(i));
    EXPECT_EQ(h->th, i < gm->listHandNormal.size() ? TypeHand::Money : TypeHand::Progress) << i;
    EXPECT_FALSE(h->name.empty());
    ASSERT_NE(h->model, nullptr);
  }
  EXPECT_TRUE(gm->listHand[0]->unlock);
  EXPECT_EQ(gm->listSpriteHand.size(), gm->listHand.size());
  // A set drops duplicates, so equal sizes mean that no two hands share a picture.
  EXPECT_EQ(std::set<int>(gm->listSpriteHand.begin(), gm->listSpriteHand.end()).size(), gm->listHand.size());
  EXPECT_EQ(shop->listItem.size(), gm->listHand.size());
  // Progress cells show their gauge; money cells do not.
  for (Item* cell : shop->listItem) EXPECT_EQ(cell->pro->activeSelf(), cell->th == TypeHand::Progress);
  EXPECT_EQ(Sounds("pop"), 0);  // cleared after the opening; it played there
}

TEST_F(Shop, WithOneOfTenMoneyHandsOwnedThePriceIs300ThenAfterABuy500) {
  Open(2000);
  ASSERT_EQ(MoneyHands(), 10);
  EXPECT_EQ(shop->cost, 300);
  EXPECT_EQ(shop->txtCost->text, "300");
  Click(shop->btnBuy);
  EXPECT_EQ(GameController::ins->totalMoneyAnim, 1700);
  EXPECT_EQ(PlayerPrefs::GetFloat("Money", 0), 1700);
  EXPECT_EQ(GameController::ins->money, -300);
  // The drawn hand is still locked, but the price already counts it.
  EXPECT_EQ(shop->listIDLockHand.size(), 9u);
  EXPECT_EQ(shop->cost, 500);
  EXPECT_EQ(shop->txtCost->text, "500");
  EXPECT_TRUE(sink.Contains("9,10"));
  // The corner's balance counts down to the new balance in whole money, also on a
  // frame time that splits the charge into fractions.
  Text* balance = nullptr;
  for (Text* t : shop->gameObject->GetComponentsInChildren<Text>(true))
    if (t->gameObject->transform->parent() && t->gameObject->transform->parent()->gameObject->name == "money") balance = t;
  ASSERT_NE(balance, nullptr);
  std::set<std::string> shown;
  for (int f = 0; f < 90; ++f) {
    engine->Frame(1.0f / 70.0f);
    shown.insert(balance->text);
    EXPECT_EQ(balance->text.find_first_not_of("0123456789"), std::string::npos) << balance->text;
  }
  EXPECT_GT(shown.size(), 10u);  // it counted through, not jumped
  EXPECT_EQ(balance->text, "1700");
}

TEST_F(Shop, ADrawJumpsThirtyTimesSlowingDownThenUnlocksPresentsAndSaves) {
  // Every money hand owned but hand 6: every jump and the result land on it.
  std::set<int> owned;
  // With a single locked hand left the random draw has one possible outcome, which makes the
  // target cell known in advance.
  for (int i = 1; i < 10; ++i)
    if (i != 6) owned.insert(i);
  Open(5000, owned);
  EXPECT_EQ(shop->cost, 1900);
  Item* target = shop->listItem[6];
  Click(shop->btnBuy);
  EXPECT_TRUE(shop->effectXSMB->activeSelf());
  EXPECT_FALSE(Interactable(shop->btnBuy));
  EXPECT_FALSE(Interactable(shop->btnBack));
  for (int f = 0; f < 60 * 6; ++f) {  // the result lands 5.05 s in, the panel 0.5 s later
    engine->RunFrames(1);
    // The frame's parent is checked only from the first jump on, since before that the frame has
    // not yet been moved to a cell by the draw.
    if (Sounds("tiktak") > 0) {
      EXPECT_EQ(shop->effectXSMB->transform->parent(), target->transform);
    }
  }
  EXPECT_EQ(Sounds("tiktak"), 30);
  EXPECT_EQ(Sounds("star"), 1);
  EXPECT_TRUE(gm->listHand[6]->unlock);
  EXPECT_TRUE(target->unLock);
  EXPECT_TRUE(shop->viewBuy->activeSelf());
  EXPECT_EQ(shop->viewImage->sprite, gm->listSpriteHand[6]);
  EXPECT_FALSE(target->isLock->activeSelf());
  EXPECT_TRUE(sink.Contains("SaveH"));
  // One save record for the whole draw shows that the jumps themselves do not write the hand file.
  EXPECT_EQ(sink.RecordsOf("save").size(), 1u);
  // The won hand is not worn until it is tapped.
  EXPECT_EQ(PlayerPrefs::GetInt("idhandselected", 0), 0);
  Run(1.4f);  // 7.4 s in: the frame still shows
  EXPECT_TRUE(shop->effectXSMB->activeSelf());
  EXPECT_FALSE(Interactable(shop->btnBack));
  Run(0.3f);  // 7.7 s: the draw is over
  EXPECT_FALSE(shop->effectXSMB->activeSelf());
  EXPECT_TRUE(Interactable(shop->btnBuy));
  EXPECT_TRUE(Interactable(shop->btnBack));
  Click(game.shop.claimButton);
  EXPECT_FALSE(shop->viewBuy->activeSelf());
}

// Notes when each sound starts, in game seconds.
struct SoundClock : LogSink {
  std::vector<std::pair<std::string, double>> sounds;
  void Line(LogLevel, const std::string&) override {}
  // The time is read inside the callback, so it is the game time of the frame that started the
  // sound, something the fixture's sink is not asked for.
  void Record(const std::string& kind, const nlohmann::json& fields) override {
    if (kind == "sound") sounds.emplace_back(fields.value("name", std::string()), Time::time);
  }
};

TEST_F(Shop, TheDrawKeepsItsTimings) {
  Open(1000);
  SoundClock clock;
  // Declared after the clock, so it stops listening before the clock is destroyed.
  ScopedSink listening(clock);
  const double start = Time::time;
  Click(shop->btnBuy);
  // Eight seconds outlast the whole draw, which is over by 7.7 s, so no tick is missed.
  Run(8);
  std::vector<double> ticks;
  double star = 0;
  for (const auto& [name, time] : clock.sounds) {
    if (name == "tiktak") ticks.push_back(time - start);
    if (name == "star") star = time - start;
  }
  ASSERT_EQ(ticks.size(), 30u);
  // 0.1 s before the first jump, then steps of 0.1 (9), 0.15 (10), 0.16 ... 0.24.
  const double frame = 1.0 / 60;
  EXPECT_NEAR(ticks[0], 0.1, 1.5 * frame);
  EXPECT_NEAR(ticks[9] - ticks[8], 0.1, 1.5 * frame);
  EXPECT_NEAR(ticks[10] - ticks[9], 0.15, 1.5 * frame);
  EXPECT_NEAR(ticks[20] - ticks[19], 0.15, 1.5 * frame);
  EXPECT_NEAR(ticks[21] - ticks[20], 0.16, 1.5 * frame);
  EXPECT_NEAR(ticks[29] - ticks[28], 0.24, 1.5 * frame);
  EXPECT_NEAR(ticks[29], 4.55, 0.1);
  EXPECT_NEAR(star - ticks[29], 0.5, 1.5 * frame);
}

TEST_F(Shop, NotEnoughMoneyChargesNothingAndSaysSoAndEveryHandOwnedDisablesTheBuy) {
  Open(299);
  Image* face = shop->btnBuy->GetComponent<Image>();
  engine->RunFrames(1);
  const Color short299 = face->color;
  Click(shop->btnBuy);
  EXPECT_EQ(GameController::ins->totalMoneyAnim, 299);
  EXPECT_FALSE(shop->effectXSMB->activeSelf());
  EXPECT_EQ(Sounds("tiktak"), 0);
  // The tap is not lost: a knock and a note say why, for a moment; the button,
  // grey while it cannot pay, still takes taps.
  EXPECT_EQ(Sounds("woodHit"), 1);
  ASSERT_NE(shop->noMoney, nullptr);
  EXPECT_TRUE(shop->noMoney->activeSelf());
  EXPECT_EQ(shop->noMoney->GetComponentInChildren<Text>()->text, "Not enough coins");
  EXPECT_TRUE(Interactable(shop->btnBuy));
  Run(PopupShop::noMoneyShown + 0.1f);
  EXPECT_FALSE(shop->noMoney->activeSelf());
  GameController::ins->UpdateMoney(1);  // 300: the price
  engine->RunFrames(1);
  EXPECT_NE(face->color, short299);  // its own colour again

  std::set<int> all;
  for (int i = 1; i < 10; ++i) all.insert(i);
  Open(99999, all);
  Click(shop->btnBuy);
  EXPECT_TRUE(sink.Contains("BuyFull"));
  EXPECT_FALSE(shop->buyRandom->interactable);
  EXPECT_EQ(GameController::ins->totalMoneyAnim, 99999);
}

TEST_F(Shop, TheWonHandsPanelNamesItAndWearsItAtOnceOrLater) {
  std::set<int> owned;
  for (int i = 1; i < 10; ++i)
    if (i != 6) owned.insert(i);
  Open(5000, owned);
  Click(shop->btnBuy);
  Run(6);  // the panel shows 5.55 s in
  ASSERT_TRUE(shop->viewBuy->activeSelf());
  EXPECT_EQ(shop->viewName->text, gm->listHand[6]->name);
  EXPECT_EQ(PlayerPrefs::GetInt("idhandselected", 0), 0);  // nothing worn by itself
  Click(game.shop.wearButton);
  EXPECT_FALSE(shop->viewBuy->activeSelf());
  EXPECT_EQ(shop->idSelect, 6);
  EXPECT_EQ(PlayerPrefs::GetInt("idhandselected", 0), 6);
  EXPECT_TRUE(shop->listItem[6]->select->activeSelf());
  engine->RunFrames(1);
  EXPECT_EQ(game.player->hand->name, "Hand_6");
}

TEST_F(Shop, ATapOnAnOwnedCellWearsItAndATapOnALockedOneWearsTheSelectionAgain) {
  Open(0, {4});
  Click(shop->listItem[4]->gameObject);
  EXPECT_EQ(shop->idSelect, 4);
  EXPECT_EQ(PlayerPrefs::GetInt("idhandselected", 0), 4);
  EXPECT_TRUE(shop->listItem[4]->select->activeSelf());
  EXPECT_TRUE(shop->listItemShow[4]->activeSelf());
  EXPECT_FALSE(shop->listItemShow[0]->activeSelf());
  Player* player = game.player;
  EXPECT_EQ(player->hand->name, "Hand_4");
  EXPECT_TRUE(sink.Contains("123"));
  // The punch uses the new fists.
  EXPECT_EQ(player->boxTrai->transform->parent(), player->hand->transform);
  EXPECT_NE(player->hitBoxTrai, nullptr);
  EXPECT_EQ(player->hitBoxTrai->tag, "NamDam");

  // Kept only to compare addresses. The name is Hand_4 both times, so only a different object
  // reveals the rebuild, and the old one must not be dereferenced afterwards.
  GameObject* before = player->hand;
  Click(shop->listItem[7]->gameObject);  // locked
  EXPECT_EQ(shop->idSelect, 4);
  EXPECT_EQ(PlayerPrefs::GetInt("idhandselected", 0), 4);
  EXPECT_TRUE(shop->listItem[4]->select->activeSelf());
  EXPECT_FALSE(shop->listItem[7]->select->activeSelf());
  engine->RunFrames(1);
  EXPECT_NE(player->hand, before);  // rebuilt all the same
  EXPECT_EQ(player->hand->name, "Hand_4");
}

TEST_F(Shop, AStoredSelectionOfThreeShowsItsFrameAndPreviewAndIsWornAtStart) {
  TempDataFolder again;
  PlayerPrefs::Reload();
  // Stored before CreateGame, because the hand is put on at the start, before the shop has been
  // opened. Nothing here unlocks hand 3: the stored number alone decides what is worn.
  PlayerPrefs::SetInt("idhandselected", 3);
  Log::SetStderr(false);
  engine = std::make_unique<Engine>();
  game = CreateGame(engine->scene);
  engine->RunFrames(1);
  EXPECT_EQ(game.player->hand->name, "Hand_3");
  Click(game.shopButton);
  shop = PopupShop::ins;
  for (size_t i = 0; i < shop->listItem.size(); ++i) {
    EXPECT_EQ(shop->listItem[i]->select->activeSelf(), i == 3) << i;
    EXPECT_EQ(shop->listItemShow[i]->activeSelf(), i == 3) << i;
  }
}

TEST_F(Shop, AStoredSelectionOutsideTheTableWearsTheDefaultHand) {
  TempDataFolder again;
  PlayerPrefs::Reload();
  // An index past the end of the table must not be used for a lookup; the player falls back to the
  // default hand, complete with a hit box so that punches still work.
  PlayerPrefs::SetInt("idhandselected", 99);
  Log::SetStderr(false);
  engine = std::make_unique<Engine>();
  game = CreateGame(engine->scene);
  engine->RunFrames(1);
  ASSERT_NE(game.player->hand, nullptr);
  EXPECT_EQ(game.player->hand->name, "Hand_Default");
  EXPECT_NE(game.player->hitBoxTrai, nullptr);
}

TEST_F(Shop, TheTabsSwapContentButtonsAndTheViewportsBottom) {
  Open();
  // The viewport's bottom edge is at 180 while the buy and advertisement buttons show, and drops
  // to 40 on the tab that hides them. Only y may change, hence the check on x.
  EXPECT_FLOAT_EQ(shop->viewPort->offsetMin().y, 180);
  const float left = shop->viewPort->offsetMin().x;
  Click(game.shop.tabButtons[1]);
  EXPECT_FLOAT_EQ(shop->viewPort->offsetMin().y, 40);
  EXPECT_FLOAT_EQ(shop->viewPort->offsetMin().x, left);
  EXPECT_FALSE(shop->content[0]->activeSelf());
  EXPECT_TRUE(shop->content[1]->activeSelf());
  EXPECT_FALSE(shop->buyRandom->gameObject->activeSelf());
  EXPECT_FALSE(shop->btn_Ads->gameObject->activeSelf());
  EXPECT_TRUE(shop->select[1]->activeSelf());
  EXPECT_FALSE(shop->select[0]->activeSelf());
  // The scroll view must be pointed at the visible content, or a drag would move the hidden list.
  EXPECT_EQ(shop->sr->content, shop->content[1]->GetComponent<RectTransform>());
  Click(game.shop.tabButtons[0]);
  EXPECT_FLOAT_EQ(shop->viewPort->offsetMin().y, 180);
  EXPECT_TRUE(shop->buyRandom->gameObject->activeSelf());
}

TEST_F(Shop, NoAdvertisementLeftTodayShowsARedZeroAndDisablesTheButton) {
  Open();
  EXPECT_EQ(shop->txtCountAds->text, "5/5");
  EXPECT_TRUE(shop->ads->interactable);
  Click(shop->btnBack);
  // The count is what remains, not what was watched. It is changed while the shop is closed, so
  // the new label shows that reopening reads it again.
  gm->countWatchAds = 0;
  Click(game.shopButton);
  EXPECT_EQ(shop->txtCountAds->text, "0/5");
  EXPECT_GT(shop->txtCountAds->color.r, 0.9f);
  EXPECT_LT(shop->txtCountAds->color.g, 0.5f);
  EXPECT_FALSE(shop->ads->interactable);
}

// The last advertisement of the day, watched to its reward on the local network.
TEST_F(Shop, TheFifthAdvertisementOfTheDayPays100AndLeavesARedZeroAndADisabledButton) {
  Device::SetDateOverride(LocalDate{2026, 12, 24});
  PlayerPrefs::Reload();
  // The stored day has to match the overridden date, or the start would refill the count to 5.
  // Both values are written before Open and survive its Reload.
  PlayerPrefs::SetInt("day", 24);
  PlayerPrefs::SetInt("countads", 1);  // four watched already today
  Open(50);
  EXPECT_EQ(gm->countWatchAds, 1);
  EXPECT_EQ(shop->txtCountAds->text, "1/5");
  Run(1.5f);  // the rewarded advertisement loads
  Click(game.shop.adsButton);
  // Stops as soon as the reward lowers the count, and gives up after 600 frames, ten seconds, so a
  // missing reward fails the checks below instead of hanging.
  for (int i = 0; i < 10 * 60 && gm->countWatchAds == 1; ++i) engine->RunFrames(1);
  EXPECT_EQ(gm->countWatchAds, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("countads", -1), 0);
  EXPECT_EQ(GameController::ins->totalMoneyAnim, 150);
  EXPECT_EQ(GameController::ins->money, 100);
  EXPECT_EQ(shop->txtCountAds->text, "0/5");
  EXPECT_LT(shop->txtCountAds->color.g, 0.5f);
  EXPECT_FALSE(shop->ads->interactable);
  bool placed = false;
  for (const auto& r : sink.RecordsOf("event"))
    placed |= r.fields.dump().find("addmoney_shop") != std::string::npos;
  EXPECT_TRUE(placed);

  // The next day the count is full again.
  engine.reset();
  Device::SetDateOverride(LocalDate{2026, 12, 25});
  Open();
  EXPECT_EQ(shop->txtCountAds->text, "5/5");
  EXPECT_TRUE(shop->ads->interactable);
  // The override outlives the fixture's engine, so it is lifted here to keep later cases on the
  // real date.
  Device::SetDateOverride(std::nullopt);
}

TEST_F(Shop, NoAdvertisementToShowPaysNothingAndKeepsTheCount) {
  Open(50);
  Click(game.shop.adsButton);  // nothing has loaded yet: the answer is false at once
  // A second is left for a late payment to show itself before the unchanged values are checked.
  Run(1);
  EXPECT_EQ(gm->countWatchAds, 5);
  EXPECT_EQ(GameController::ins->totalMoneyAnim, 50);
  EXPECT_EQ(shop->txtCountAds->text, "5/5");
}

TEST_F(Shop, BackReturnsHome) {
  Open();
  Click(shop->btnBack);
  EXPECT_FALSE(shop->gameObject->activeSelf());
  EXPECT_TRUE(game.home->gameObject->activeSelf());
}

TEST_F(Shop, AGameEndedMidDrawGivesThePriceBackAtTheNextStart) {
  Open(1000);
  Click(shop->btnBuy);
  EXPECT_EQ(PlayerPrefs::GetFloat("Money", 0), 700);
  Run(2);  // the frame is still jumping
  engine.reset();
  PlayerPrefs::Reload();
  engine = std::make_unique<Engine>();
  game = CreateGame(engine->scene);
  engine->RunFrames(1);
  EXPECT_EQ(GameController::ins->totalMoneyAnim, 1000);
  // The key marks a draw that was paid for but not finished. It is gone once the 300 is returned,
  // so a further start cannot pay it back again.
  EXPECT_FALSE(PlayerPrefs::HasKey(PopupShop::unfinishedDrawKey));
  gm = GameManager::ins;  // the new game's store
  for (int i = 1; i < MoneyHands(); ++i) EXPECT_FALSE(gm->listHand[i]->unlock) << i;
}

// A kill at each step of a paid draw: every file write from the k-th on stops as a
// kill stops it (the temporary file left, the old file whole), and the next start
// has either the hand or the price back, never both and never neither.
TEST_F(Shop, AKillAtAnyStepOfADrawGivesTheHandOrTheRefund) {
  auto restart = [&] {
    engine.reset();
    PlayerPrefs::Reload();
    engine = std::make_unique<Engine>();
    game = CreateGame(engine->scene);
    engine->RunFrames(1);
    gm = GameManager::ins;
  };
  int writes = 0, hands = 0, refunds = 0;
  for (int k = 1; k == 1 || k <= writes + 1; ++k) {
    SCOPED_TRACE("stopped from write " + std::to_string(k));
    TempDataFolder run;
    engine.reset();
    Open(1000);
    int n = 0;
    AtomicFile::SetWriteGate([&](const std::filesystem::path&) { return ++n < k; });
    Click(shop->btnBuy);
    Run(8);  // the draw is over
    AtomicFile::SetWriteGate({});
    if (k == 1) writes = n;  // every write of a whole draw was asked for
    restart();
    int won = 0;
    for (int i = 1; i < MoneyHands(); ++i) won += gm->listHand[i]->unlock;
    const float money = GameController::ins->totalMoneyAnim;
    EXPECT_TRUE((won == 1 && money == 700) || (won == 0 && money == 1000)) << won << " hands, money " << money;
    EXPECT_FALSE(PlayerPrefs::HasKey(PopupShop::unfinishedDrawKey));
    hands += won == 1;
    refunds += won == 0;
    engine.reset();
  }
  EXPECT_GE(writes, 3);  // the charge with its note, the hand, the note's end
  EXPECT_GT(hands, 0);
  EXPECT_GT(refunds, 0);
  std::printf("a draw writes %d times; stopped at each: %d hands, %d refunds\n", writes, hands, refunds);
}

TEST_F(Shop, AWonHandIsStillOwnedAfterARestart) {
  Open(1000);
  Click(shop->btnBuy);
  // Six seconds pass the result at 5.05 s, when the hand is unlocked and saved, yet end before the
  // draw itself is over.
  Run(6);
  int won = -1;
  // The draw is random, so the won hand is found by searching; hand 0 is skipped because it is
  // owned from the start.
  for (int i = 1; i < MoneyHands(); ++i)
    if (gm->listHand[i]->unlock) won = i;
  ASSERT_GT(won, 0);
  ASSERT_TRUE(std::filesystem::exists(PathSave::DataHand()));
  EXPECT_FALSE(PlayerPrefs::HasKey(PopupShop::unfinishedDrawKey));
  engine.reset();
  engine = std::make_unique<Engine>();
  PlayerPrefs::Reload();
  game = CreateGame(engine->scene);
  engine->RunFrames(1);
  EXPECT_TRUE(GameManager::ins->listHand[won]->unlock);
  // The total stays at 1000 - 300 = 700: a draw that reached its result is not refunded at the
  // next start.
  EXPECT_EQ(GameController::ins->totalMoneyAnim, 700);
}

}  // namespace
}  // namespace fl
