// The home screen on the whole game: its switches and their stored values, the
// settings drawer, and what Play starts.
#include <gtest/gtest.h>

#include <fstream>

#include "content/Game.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameController.h"
#include "game/level/CreateaMaps.h"
#include "game/level/Cube.h"
#include "game/level/ManagerPool.h"
#include "game/player/Player.h"
#include "game/screens/PopupHome.h"
#include "platform/app/Engine.h"
#include "platform/core/CanvasSpace.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/pool/Pool.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/RectTransform.h"

namespace fl {
namespace {

class HomeScreen : public ::testing::Test {
 protected:
  void Start() {
    Log::SetStderr(false);
    PlayerPrefs::Reload();
    engine = std::make_unique<Engine>();
    game = CreateGame(engine->scene);
    engine->RunFrames(1);
    home = game.home;
  }
  void TearDown() override {
    engine.reset();
    Log::SetStderr(true);
  }
  TempDataFolder folder;
  MemorySink sink;
  ScopedSink scope{sink};
  std::unique_ptr<Engine> engine;
  GameSetup game;
  PopupHome* home = nullptr;
};

TEST_F(HomeScreen, FirstStartHasEverySwitchOnWithTheOnLooks) {
  Start();
  EXPECT_TRUE(home->sound && home->music && home->vibra);
  for (GameObject* on : {home->soundOn, home->musicOn, home->vibraOn}) EXPECT_TRUE(on->activeSelf());
  for (GameObject* off : {home->soundOff, home->musicOff, home->vibraOff}) EXPECT_FALSE(off->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("sound", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("music", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("vibrate", -1), 1);
  EXPECT_FALSE(AudioManager::instance->sourceBackGround->mute);
}

TEST_F(HomeScreen, EachSwitchFlipsItsOwnStoredValueAndLook) {
  Start();
  struct Case {
    int value;
    const char* key;
    bool PopupHome::*flag;
    GameObject* PopupHome::*on;
    GameObject* PopupHome::*off;
  };
  const Case cases[] = {{1, "sound", &PopupHome::sound, &PopupHome::soundOn, &PopupHome::soundOff},
                        {2, "music", &PopupHome::music, &PopupHome::musicOn, &PopupHome::musicOff},
                        {3, "vibrate", &PopupHome::vibra, &PopupHome::vibraOn, &PopupHome::vibraOff}};
  for (const Case& c : cases) {
    home->BtnSMV(c.value);
    EXPECT_FALSE(home->*c.flag) << c.key;
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 0) << c.key;
    EXPECT_FALSE((home->*c.on)->activeSelf()) << c.key;
    EXPECT_TRUE((home->*c.off)->activeSelf()) << c.key;
    if (c.value == 2) {
      EXPECT_TRUE(AudioManager::instance->sourceBackGround->mute);
    }
    for (const Case& other : cases) {
      if (other.value > c.value) {
        EXPECT_EQ(PlayerPrefs::GetInt(other.key, -1), 1) << "untouched " << other.key;
      }
    }
  }
  home->BtnSMV(7);  // no switch: re-applies and re-stores what is there
  EXPECT_EQ(PlayerPrefs::GetInt("sound", -1), 0);
  home->BtnSMV(2);
  EXPECT_TRUE(home->music);
  EXPECT_EQ(PlayerPrefs::GetInt("music", -1), 1);
  EXPECT_FALSE(AudioManager::instance->sourceBackGround->mute);
}

TEST_F(HomeScreen, StoredSwitchesAreReadAtStart) {
  PlayerPrefs::Reload();
  PlayerPrefs::SetInt("sound", 0);
  PlayerPrefs::SetInt("music", 0);
  PlayerPrefs::SetInt("vibrate", 1);
  Start();
  EXPECT_FALSE(home->sound);
  EXPECT_FALSE(home->music);
  EXPECT_TRUE(home->vibra);
  EXPECT_TRUE(home->musicOff->activeSelf());
  EXPECT_TRUE(AudioManager::instance->sourceBackGround->mute);
}

TEST_F(HomeScreen, SettingsDrawerSlidesAndEveryOpeningClosesIt) {
  Start();
  RectTransform* panel = home->panelSound;
  EXPECT_EQ(panel->anchoredPosition, Vector2(0, 200));
  home->Btn_Setting();
  engine->RunFrames(35);
  EXPECT_EQ(panel->anchoredPosition, Vector2(0, 0));
  EXPECT_TRUE(home->onSetting);
  // Reopening the screen closes the drawer but the toggle still thinks it is open:
  // the first press keeps it closed, the second opens it.
  home->Show(false);
  home->Show(true);
  EXPECT_EQ(panel->anchoredPosition, Vector2(0, 200));
  home->Btn_Setting();
  engine->RunFrames(35);
  EXPECT_EQ(panel->anchoredPosition, Vector2(0, 200));
  home->Btn_Setting();
  engine->RunFrames(35);
  EXPECT_EQ(panel->anchoredPosition, Vector2(0, 0));
}

TEST_F(HomeScreen, PlayStartsTheLevelAndSendsLevelStart) {
  PlayerPrefs::Reload();
  PlayerPrefs::SetInt("level", 3);
  Start();
  AddPlayPress(engine->script, game, engine->frame() + 1);
  engine->RunFrames(4);
  EXPECT_EQ(GameController::ins->gs, GameStage::Play);
  EXPECT_FALSE(home->gameObject->activeSelf());
  EXPECT_TRUE(GameController::ins->btnHome->activeSelf());
  EXPECT_TRUE(CreateaMaps::ins->procesMap->activeSelf());
  EXPECT_EQ(game.player->rangeAttack, 120);
  auto events = sink.RecordsOf("event");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().fields["name"], "level_start");
  EXPECT_NE(events.back().fields.dump().find("level_3"), std::string::npos);
  // The level music, never the home music.
  auto music = sink.RecordsOf("music");
  ASSERT_FALSE(music.empty());
  EXPECT_NE(music.back().fields["name"], AudioManager::instance->sounds[0].name);
  engine->RunFrames(60);
  EXPECT_GT(game.player->transform->position().z, GameController::ins->posStart->position().z);
}

TEST_F(HomeScreen, ReSpawnRefreshesTheBackgroundEnemiesEveryTenSeconds) {
  Start();
  Pool* enemies = ManagerPool::ins->enemyPool;
  // The game's home has no segment of its own behind it: a track segment stands in.
  ASSERT_GT(CreateaMaps::ins->listCube.size(), 1u);
  home->cube = CreateaMaps::ins->listCube[1];
  ASSERT_FALSE(home->cube->posSpawn2.empty());
  home->StartCoroutine(home->ReSpawn());
  long last = engine->frame();
  for (int round = 0; round < 3; ++round) {
    // Each round takes everything back, then places 5 to 8 enemies.
    ASSERT_GE(home->list.size(), 5u) << "round " << round;
    EXPECT_LE(home->list.size(), 8u);
    EXPECT_EQ(enemies->Count(), static_cast<int>(home->list.size()));
    home->list.clear();
    while (home->list.empty() && engine->frame() < last + 700) engine->RunFrames(1);
    EXPECT_NEAR(engine->frame() - last, 600, 2) << "round " << round + 1;  // 10 s of 1/60 s frames
    last = engine->frame();
  }
}

TEST_F(HomeScreen, MalformedStoredLevelFallsBackToLevelOne) {
  // A settings file whose "level" is not a number: level 1 and a log line, while the
  // money that reads right is kept.
  std::filesystem::create_directories(DataFolder::Current());
  std::ofstream(DataFolder::Current() / "settings.json") << R"({"int": {"level": "three"}, "float": {"Money": 40}})";
  Start();
  EXPECT_EQ(CreateaMaps::ins->level, 1);
  EXPECT_EQ(GameController::ins->totalMoneyAnim, 40);
  bool warned = false;
  for (const auto& line : sink.lines)
    warned = warned || (line.level == LogLevel::Warning && line.text.find("\"level\"") != std::string::npos);
  EXPECT_TRUE(warned);
  // Nothing lost: the original is kept aside next to the rewritten one.
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(DataFolder::Current()))
    kept += entry.path().filename().string().rfind("settings.json.bad-", 0) == 0;
  EXPECT_EQ(kept, 1);
}

// The programs' --play presses Play on the first frame, while the home screen is
// still scaling in; the press must land on any window's shape.
class HomeScreenShape : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  void TearDown() override {
    Input::SetScreenSize(static_cast<int>(CanvasSpace::referenceWidth), static_cast<int>(CanvasSpace::referenceHeight));
    Log::SetStderr(true);
  }
  TempDataFolder folder;
};

TEST_P(HomeScreenShape, AFirstFramePressOnPlayStartsTheLevel) {
  Log::SetStderr(false);
  Input::SetScreenSize(GetParam().first, GetParam().second);
  // Released two frames on, as the programs' --play does, or once the screen has
  // opened, as after a slow first frame in the window.
  for (long release : {3L, 30L}) {
    PlayerPrefs::Reload();
    Engine engine;
    GameSetup game = CreateGame(engine.scene);
    const Vector2 point = PlayButtonCanvasPoint(game);
    engine.script.Add(InputScript::Event{1, InputScript::Event::Down, point, {}});
    engine.script.Add(InputScript::Event{release, InputScript::Event::Up, point, {}});
    engine.RunFrames(release + 1);
    EXPECT_EQ(GameController::ins->gs, GameStage::Play) << "released on frame " << release;
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, HomeScreenShape,
                         ::testing::Values(std::pair{540, 960}, std::pair{450, 1050}, std::pair{1080, 2400},
                                           std::pair{360, 800}, std::pair{800, 600}, std::pair{1024, 1366}),
                         [](const auto& shape) {
                           return std::to_string(shape.param.first) + "x" + std::to_string(shape.param.second);
                         });

}  // namespace
}  // namespace fl
