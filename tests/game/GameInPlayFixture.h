// The whole game scene in play, for tests that drive it like a player: a fresh data
// folder, the game built, Play pressed through the event system, and the player held
// still where it stands so every distance is what a case sets.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/Game.h"
#include "game/player/Player.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/Tween.h"

namespace fl {

class GameInPlayFixture : public ::testing::Test {
 public:
  void SetUp() override { StartPlaying(); }
  void TearDown() override {
    engine.reset();
    Log::SetStderr(true);
  }

  void Frames(long n, float dt = 1.0f / 60.0f) {
    for (long i = 0; i < n; ++i) engine->Frame(dt);
  }
  void Run(float seconds) { Frames(static_cast<long>(seconds * 60 + 0.5f)); }
  int Sounds(const std::string& name) const {
    int n = 0;
    for (const auto& r : sink.RecordsOf("sound")) n += r.fields.value("name", std::string()) == name;
    return n;
  }

  TempDataFolder folder;
  MemorySink sink;
  ScopedSink scope{sink};
  std::unique_ptr<Engine> engine;
  GameSetup game;
  Player* player = nullptr;
  int storedLevel = 0;  // when set, the level number stored before the game starts
  // The local ad network's settings (the --ads form). No ad fills unless a case
  // asks for one, so a screen's interstitial never covers the play under test.
  std::string ads = "fill=0";

 protected:
  // `beforeLastFrame` clears what a fixture wants gone before play settles.
  void StartPlaying(const std::function<void()>& beforeLastFrame = {}) {
    Log::SetStderr(false);
    PlayerPrefs::Reload();
    if (storedLevel > 0) PlayerPrefs::SetInt("level", storedLevel);
    engine = std::make_unique<Engine>();
    if (!ads.empty()) engine->ConfigureAds(ads);
    game = CreateGame(engine->scene);
    engine->RunFrames(1);
    AddPlayPress(engine->script, game, engine->frame() + 1);
    engine->RunFrames(4);
    player = game.player;
    DOKill(player->transform);  // stands still
    if (beforeLastFrame) beforeLastFrame();
    engine->RunFrames(1);
    sink.Clear();
  }
};

}  // namespace fl
