// The game flow on the whole game scene: a level from Play to the win, the money
// a win pays, the return home while the death sequence waits, and the screens; the
// screen is kept awake only while a level is played.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Game.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/flow/PopupManager.h"
#include "game/level/CreateaMaps.h"
#include "game/level/ManagerPool.h"
#include "game/player/HitPlayer.h"
#include "game/player/Player.h"
#include "game/screens/PopupHome.h"
#include "game/traps/Trap.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/pool/Pool.h"
#include "platform/sdk/Device.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Text.h"

namespace fl {
namespace {

// An overlay screen that records what the manager asked of it.
class RecordingScreen : public ControlUI {
 public:
  // The argument of each Show call, oldest first: back() is the latest request and a growing size
  // reveals a repeated one. Taking back() needs at least one entry, which the first frame of SetUp
  // provides.
  std::vector<bool> calls;
  void Show(bool value) override {
    ControlUI::Show(value);
    calls.push_back(value);
  }
};

class GameFlow : public ::testing::Test {
 public:
  void SetUp() override {
    Log::SetStderr(false);
    // The temporary folder member already exists by now, and the settings are reread before the
    // scene is built, so a level or balance left in memory by an earlier test does not carry over.
    PlayerPrefs::Reload();
    engine = std::make_unique<Engine>();
    game = CreateGame(engine->scene);
    for (RecordingScreen** s : {&rv, &end, &shop, &chest}) {
      GameObject* o = engine->scene.CreateGameObject("screen");
      *s = o->AddComponent<RecordingScreen>();
    }
    // The recorders must be in place before the first frame, because that frame already makes the
    // manager call Show on its overlays.
    game.popups->rv = rv;
    game.popups->end = end;
    game.popups->shop = shop;
    game.popups->chest = chest;
    engine->RunFrames(1);  // Start: Home builds the stored level behind the home screen
  }
  void TearDown() override {
    // The engine goes while logging to stderr is still off, so whatever its teardown logs stays
    // out of the test output; the process-wide switch is restored after that.
    engine.reset();
    Log::SetStderr(true);
  }
  // Every placed enemy and trap back in its pool: nothing stands in the way.
  void ClearTrack() {
    ManagerPool::ins->enemyPool->DespawnAll();
    ManagerPool::ins->trapPool->DespawnAll();
    // The level keeps its own list of enemies beside the pool, so it is emptied too and no
    // despawned enemy stays listed.
    CreateaMaps::ins->listEnemy.clear();
  }
  void Play() {
    // The press is scripted for the coming frame, and the four frames run past it, so the stage
    // has reached Play when this returns.
    AddPlayPress(engine->script, game, engine->frame() + 1);
    engine->RunFrames(4);
  }
  // Frames are 1/60 s. Adding 0.5 rounds to the nearest count: 0.9 s gives 54 frames even if the
  // float product lands just under 54, where plain truncation would give 53.
  void Run(float seconds) { engine->RunFrames(static_cast<long>(seconds * 60 + 0.5f)); }

  // Declaration order matters, since members are destroyed in reverse: the scope lets go of the
  // sink before the sink dies, and the folder outlasts everything that may use it.
  TempDataFolder folder;
  MemorySink sink;
  ScopedSink scope{sink};
  std::unique_ptr<Engine> engine;
  GameSetup game;
  RecordingScreen *rv = nullptr, *end = nullptr, *shop = nullptr, *chest = nullptr;
};

TEST_F(GameFlow, StartShowsHomeOverAStoredLevelWithNoOverlay) {
  EXPECT_EQ(GameController::ins->gs, GameStage::Wait);
  EXPECT_FALSE(Device::screenKeptAwake());
  EXPECT_TRUE(game.home->gameObject->activeSelf());
  EXPECT_EQ(CreateaMaps::ins->level, 1);
  EXPECT_GE(CreateaMaps::ins->listCube.size(), 5u);
  for (RecordingScreen* s : {rv, end, shop, chest}) {
    ASSERT_EQ(s->calls.size(), 1u);
    EXPECT_FALSE(s->calls[0]);
  }
}

TEST_F(GameFlow, LevelOneFromPlayReachesTheFinishAndWinsOnceWithFifty) {
  ClearTrack();
  Play();
  EXPECT_EQ(GameController::ins->gs, GameStage::Play);
  EXPECT_TRUE(Device::screenKeptAwake());
  EXPECT_FALSE(game.home->gameObject->activeSelf());
  EXPECT_TRUE(GameController::ins->btnHome->activeSelf());
  EXPECT_EQ(sink.RecordsOf("event").size() >= 1, true);
  for (int i = 0; i < 60 * 40 && GameController::ins->gs == GameStage::Play; ++i) engine->RunFrames(1);
  Run(2);  // a second contact, if any, must not pay again
  EXPECT_EQ(GameController::ins->gs, GameStage::Wait);
  EXPECT_FALSE(Device::screenKeptAwake());  // the end-of-level screen may let it sleep
  EXPECT_EQ(sink.RecordsOf("win").size(), 1u);
  EXPECT_FALSE(game.player->isDead);
  EXPECT_EQ(game.player->idCube, static_cast<int>(CreateaMaps::ins->listCube.size()) - 1);
  EXPECT_EQ(GameController::ins->totalMoneyAnim, 50);
  EXPECT_EQ(GameController::ins->totalMoney, 50);  // the counter ran through
  EXPECT_EQ(PlayerPrefs::GetFloat("Money"), 50);
  EXPECT_EQ(GameController::ins->countKey, 0);
  ASSERT_FALSE(end->calls.empty());
  EXPECT_TRUE(end->calls.back());
  EXPECT_FALSE(chest->calls.back());
}

TEST_F(GameFlow, BackHomeWhileTheDeathSequenceWaitsOpensNoReviveScreen) {
  ClearTrack();
  Play();
  Run(3);
  game.player->GetComponent<HitPlayer>()->Die();
  EXPECT_EQ(GameController::ins->gs, GameStage::Wait);
  Run(0.5f);
  // Calls from this index on came after the return home. The two seconds run to 2.5 s after the
  // death, well past the one second at which the revive screen would open.
  size_t reviveCalls = rv->calls.size();
  GameController::ins->BackHome();
  Run(2);
  for (size_t i = reviveCalls; i < rv->calls.size(); ++i) EXPECT_FALSE(rv->calls[i]);
  EXPECT_FALSE(game.player->isDead);
  EXPECT_EQ(game.player->idCube, 0);
  EXPECT_EQ(game.player->transform->position(), GameController::ins->posStart->position());
  EXPECT_EQ(GameController::ins->gs, GameStage::Wait);
  EXPECT_TRUE(game.home->gameObject->activeSelf());
  EXPECT_FALSE(GameController::ins->btnHome->activeSelf());
}

// Next after a win and Restart after a death build the new track from z = 0 while
// the player stands at the old finish or where it died, inside the new track. The
// run must begin at the new start, so an armed glass cup left at the old place
// never meets the player.
void NewRunStartsAtTheNewTrack(GameFlow& t, bool afterWin) {
  t.ClearTrack();
  t.Play();
  if (afterWin) {
    for (int i = 0; i < 60 * 40 && GameController::ins->gs == GameStage::Play; ++i) t.engine->RunFrames(1);
    ASSERT_EQ(t.sink.RecordsOf("win").size(), 1u);
  } else {
    t.Run(9);  // well inside the track
    t.game.player->GetComponent<HitPlayer>()->Die();
    t.Run(1.2f);
  }
  Player* player = t.game.player;
  const Vector3 old = player->transform->position();
  ASSERT_GT(old.z, 100);
  if (afterWin)
    GameController::ins->NextLevel();
  else
    GameController::ins->RestartLevel();
  PopupManager::ins->ShowPopup(MenuPopup::Close);
  t.ClearTrack();
  const Vector3 start = player->listPoints.front()->position();
  EXPECT_EQ(player->transform->position(), start);
  const Template& cup = t.engine->scene.templates.Get("Trap_CocThuyTinh");
  ManagerPool::ins->trapPool->Spawn(cup, old, cup.localRotation)->GetComponent<Trap>()->OnStart();
  t.sink.Clear();
  t.engine->RunFrames(1);
  EXPECT_LT(player->transform->position().z, start.z + 1);  // a frame's step forward from the start
  EXPECT_EQ(t.engine->scene.Find("CameraRig")->transform->position().z, player->transform->position().z);
  t.Run(1.5f);
  EXPECT_TRUE(t.sink.RecordsOf("playerDeath").empty());
  EXPECT_EQ(GameController::ins->gs, GameStage::Play);
  EXPECT_GT(player->transform->position().z, start.z);
}

TEST_F(GameFlow, NextAfterAWinStartsAtTheNewTrackAndMeetsNothingAtTheOldFinish) {
  NewRunStartsAtTheNewTrack(*this, true);
}

TEST_F(GameFlow, RestartAfterADeathStartsAtTheNewTrackAndMeetsNothingWhereItDied) {
  NewRunStartsAtTheNewTrack(*this, false);
}

// Built behind the home screen, a drone or a rocket flies at the player from the
// moment it is placed; while the home screen waits for Play it must hold still.
TEST_F(GameFlow, TrapsHoldStillBehindTheHomeScreen) {
  ClearTrack();
  const Vector3 at = game.player->transform->position() + Vector3(0, 4, 150);
  std::vector<Transform*> traps;
  for (const char* name : {"Trap_Droid", "Trap_TenLua"}) {
    const Template& t = engine->scene.templates.Get(name);
    Transform* tr = ManagerPool::ins->trapPool->Spawn(t, at, t.localRotation);
    tr->GetComponent<Trap>()->OnStart();
    traps.push_back(tr);
  }
  std::vector<Vector3> placed;
  for (Transform* t : traps) placed.push_back(t->position());
  Run(5);
  ASSERT_EQ(GameController::ins->gs, GameStage::Wait);
  for (size_t i = 0; i < traps.size(); ++i) EXPECT_EQ(traps[i]->position(), placed[i]);
  Play();
  Run(0.5f);
  for (size_t i = 0; i < traps.size(); ++i) EXPECT_LT(traps[i]->position().z, placed[i].z);  // now it comes
}

// After a revive the run goes on where it died. What had closed in there (a drone a
// few units off, a brawler in striking reach) would kill again before a tap could, so
// the touch that resumes gives back what is armed within 25; farther things stay.
TEST_F(GameFlow, TheResumeAfterAReviveClearsWhatHadClosedInAndKeepsTheRest) {
  ClearTrack();
  Play();
  Run(3);
  game.player->GetComponent<HitPlayer>()->Die();
  Run(1.2f);
  const Vector3 at = game.player->transform->position();
  auto place = [&](const char* name, Vector3 offset) {
    const Template& t = engine->scene.templates.Get(name);
    Transform* tr = ManagerPool::ins->trapPool->Spawn(t, at + offset, t.localRotation);
    tr->GetComponent<Trap>()->OnStart();
    return tr;
  };
  Transform* nearDrone = place("Trap_Droid", {0, 2, 6});
  Transform* nearCup = place("Trap_CocThuyTinh", {0, 0, 20});
  Transform* farRocket = place("Trap_TenLua", {0, 0, 60});
  // The revive screen's earned reward: play waits for the next touch.
  GameController::ins->canRevive = false;
  GameController::ins->waitResume = true;
  game.player->isDead = false;
  PopupManager::ins->Close();
  sink.Clear();
  engine->script.Add(InputScript::Event{engine->frame() + 1, InputScript::Event::Down, {360, 300}, {}});
  engine->script.Add(InputScript::Event{engine->frame() + 3, InputScript::Event::Up, {360, 300}, {}});
  Run(0.1f);
  ASSERT_EQ(GameController::ins->gs, GameStage::Play);
  EXPECT_FALSE(ManagerPool::ins->trapPool->IsSpawned(nearDrone));
  EXPECT_FALSE(ManagerPool::ins->trapPool->IsSpawned(nearCup));
  EXPECT_TRUE(ManagerPool::ins->trapPool->IsSpawned(farRocket));
  Run(0.5f);
  EXPECT_TRUE(sink.RecordsOf("playerDeath").empty());
}

TEST_F(GameFlow, DeathOpensTheReviveScreenAfterOneSecond) {
  ClearTrack();
  Play();
  Run(1);
  EXPECT_TRUE(Device::screenKeptAwake());
  game.player->GetComponent<HitPlayer>()->Die();
  EXPECT_FALSE(Device::screenKeptAwake());
  Run(0.9f);
  EXPECT_TRUE(rv->calls.empty() || !rv->calls.back());
  Run(0.2f);
  ASSERT_FALSE(rv->calls.empty());
  EXPECT_TRUE(rv->calls.back());
  EXPECT_EQ(sink.RecordsOf("death").size(), 1u);
}

TEST_F(GameFlow, WinPaysFiftyOrSeventyFivePlusTheRoundedSecondsLeft) {
  struct Case {
    Wave wave;
    float timePlay;
    int keysBefore;
    float paid;
    bool chest;
  };
  // Halves round to the even number: 12.5 s pays 75 + 12 = 87, but 13.5 s pays 75 + 14 = 89. Time
  // below zero takes nothing off the 75. The last case starts with two keys, and its third opens
  // the chest in place of the end screen.
  const Case cases[] = {
      {Wave::Normal, 12.5f, 0, 50, false}, {Wave::Boss, 12.5f, 0, 87, false}, {Wave::Boss, 13.5f, 0, 89, false},
      {Wave::Boss, 0.0f, 0, 75, false},    {Wave::Boss, -3.0f, 1, 75, false}, {Wave::Boss, 10.0f, 2, 85, true},
  };
  for (const Case& c : cases) {
    GameController* gc = GameController::ins;
    // The balance carries over from case to case, so the pay is checked as a difference.
    float before = gc->totalMoneyAnim;
    // The previous win left the stage in Wait; setting Play again makes the Wait check below prove
    // this win's own change.
    gc->gs = GameStage::Play;
    CreateaMaps::ins->wave = c.wave;
    gc->timePlay = c.timePlay;
    gc->countKey = c.keysBefore;
    gc->Win();
    EXPECT_EQ(gc->totalMoneyAnim - before, c.paid) << c.timePlay;
    EXPECT_EQ(gc->money, c.paid);
    int keys = c.keysBefore + (c.wave == Wave::Boss ? 1 : 0);
    EXPECT_EQ(gc->countKey, keys);
    EXPECT_EQ(PlayerPrefs::GetInt("key"), c.wave == Wave::Boss ? keys : PlayerPrefs::GetInt("key"));
    EXPECT_EQ(chest->calls.back(), c.chest);
    EXPECT_EQ(end->calls.back(), !c.chest);
    EXPECT_EQ(gc->gs, GameStage::Wait);
  }
}

TEST_F(GameFlow, MoneyCounterRunsTowardTheBalanceAndTheLabelShowsTheChange) {
  GameController* gc = GameController::ins;
  Text* addText = gc->addMoney->GetComponentInChildren<Text>(true);
  gc->money = -120;
  gc->UpdateMoney(-120);
  EXPECT_EQ(addText->text, "-120");
  EXPECT_TRUE(gc->addMoney->activeSelf());
  // Halfway through the count the shown sum lies strictly between 0 and -120; at 1.1 s it has
  // settled. A balance below zero is accepted here.
  Run(0.5f);
  EXPECT_LT(gc->totalMoney, 0);
  EXPECT_GT(gc->totalMoney, -120);
  Run(0.6f);
  EXPECT_EQ(gc->totalMoney, -120);
  EXPECT_EQ(gc->txtMoney->text, "-120");
  // The label takes the amount passed in, since money still holds -120 here, and zero gets a plus
  // sign.
  gc->UpdateMoney(0);
  EXPECT_EQ(addText->text, "+0");
  // A second change within 1.5 s keeps the label up 1.5 s after the second one.
  Run(1.0f);
  gc->UpdateMoney(7.5f);
  EXPECT_EQ(addText->text, "+7.5");
  // Two seconds after the first change its own 1.5 s are over, yet the label is up because the
  // second change restarted the wait. At 1.6 s after the second it is gone.
  Run(1.0f);
  EXPECT_TRUE(gc->addMoney->activeSelf());
  Run(0.6f);
  EXPECT_FALSE(gc->addMoney->activeSelf());
}

TEST_F(GameFlow, ShowPopupShowsExactlyTheMeantOverlay) {
  struct Case {
    MenuPopup menu;
    bool revive, endGame, shopShown, chestShown;
  };
  // Home and Close both hide all four overlays.
  const Case cases[] = {{MenuPopup::Revive, true, false, false, false}, {MenuPopup::Chest, false, false, false, true},
                        {MenuPopup::Shop, false, false, true, false},   {MenuPopup::EndGame, false, true, false, false},
                        {MenuPopup::Home, false, false, false, false},  {MenuPopup::Close, false, false, false, false}};
  for (const Case& c : cases) {
    game.popups->ShowPopup(c.menu);
    EXPECT_EQ(rv->calls.back(), c.revive);
    EXPECT_EQ(end->calls.back(), c.endGame);
    EXPECT_EQ(shop->calls.back(), c.shopShown);
    EXPECT_EQ(chest->calls.back(), c.chestShown);
    EXPECT_EQ(rv->gameObject->activeSelf(), c.revive);
    EXPECT_TRUE(game.home->gameObject->activeSelf());  // never touched by the switch
  }
  // The meant screen runs its opening again when it is already shown.
  size_t before = end->calls.size();
  game.popups->ShowPopup(MenuPopup::EndGame);
  game.popups->ShowPopup(MenuPopup::EndGame);
  EXPECT_EQ(end->calls.size(), before + 2);
  EXPECT_TRUE(end->calls.back());
}

TEST_F(GameFlow, ShopOpensOnlyWhileWaiting) {
  game.popups->OpenShop();
  EXPECT_TRUE(shop->calls.back());
  // Closed again so that play starts with no overlay up.
  game.popups->Close();
  ClearTrack();
  Play();
  size_t before = shop->calls.size();
  // The size is compared, not the last value, so even a call that hides the shop would fail: the
  // button must not reach the screen at all during play.
  game.home->Btn_Skin();
  EXPECT_EQ(shop->calls.size(), before);
}

TEST_F(GameFlow, OpenReviveTakesBackEveryProjectile) {
  // A stand-in projectile: any template does for the pool's bookkeeping.
  Template shot{"test-shot", [](GameObject&) {}};
  Pool* bullets = ManagerPool::ins->bulletPool;
  // Two shots, so that taking back just one would show in the count.
  bullets->Spawn(shot, {0, 0, 10}, Quat::identity);
  bullets->Spawn(shot, {0, 0, 20}, Quat::identity);
  ASSERT_EQ(bullets->Count(), 2);
  game.popups->OpenRevive();
  EXPECT_EQ(bullets->Count(), 0);
  EXPECT_TRUE(rv->calls.back());
}

// Stored numbers from a damaged or hand-edited file are read within the game's
// ranges, and the next win moves none of them past its type (a level or key count
// of 2147483647 won once more was undefined, then negative: "has no band").
TEST(StoredNumbers, AreReadWithinTheirRangesAndAWinKeepsThemThere) {
  struct Case {
    const char* what;
    std::string stored;  // settings.json's sections ("day" is today: no daily reset)
    int32_t level, keys;
    float money;
    int32_t countAds;
  } cases[] = {
      {"the highest numbers", R"("int": {"day": 24, "level": 2147483647, "countads": 2147483647}, "float": {"Money": 3.4e38})",
       CreateaMaps::maxLevel, 0, GameController::maxMoney, GameManager::adsPerDay},
      {"the lowest numbers",
       R"("int": {"day": 24, "level": -2147483648, "key": -2147483648, "countads": -2147483648},
          "float": {"Money": -3.4e38})", 1,
       0, 0, 0},
      {"the most keys", R"("int": {"day": 24, "level": 4, "key": 2147483647})", 4, 3, 0, GameManager::adsPerDay},
      {"a draw's note that is no draw's price", R"("int": {"day": 24}, "float": {"Money": 100, "shopDrawUnfinished": 1e30})", 1, 0, 100,
       GameManager::adsPerDay},
  };
  Log::SetStderr(false);
  Device::SetDateOverride(LocalDate{2026, 12, 24});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDataFolder folder;
    ASSERT_TRUE(AtomicFile::Write(folder.path() / "settings.json", "{" + c.stored + "}"));
    PlayerPrefs::Reload();
    auto engine = std::make_unique<Engine>();
    GameSetup game = CreateGame(engine->scene);
    engine->RunFrames(1);
    GameController* gc = GameController::ins;
    EXPECT_EQ(CreateaMaps::ins->level, c.level);
    EXPECT_EQ(gc->countKey, c.keys);
    EXPECT_EQ(gc->totalMoneyAnim, c.money);
    EXPECT_EQ(GameManager::ins->countWatchAds, c.countAds);
    // A win: its money, a boss level's key, and the end-of-level screen's next level.
    gc->Win();
    engine->RunFrames(10);
    EXPECT_GE(CreateaMaps::ins->level, 1);
    EXPECT_LE(CreateaMaps::ins->level, CreateaMaps::maxLevel);
    EXPECT_GE(gc->countKey, 0);
    EXPECT_LE(gc->countKey, 3);
    EXPECT_GE(gc->totalMoneyAnim, c.money);
    EXPECT_LE(gc->totalMoneyAnim, GameController::maxMoney);
    EXPECT_FALSE(PlayerPrefs::HasKey("shopDrawUnfinished"));
    engine.reset();
  }
  Device::SetDateOverride(std::nullopt);
  Log::SetStderr(true);
}

}  // namespace
}  // namespace fl
