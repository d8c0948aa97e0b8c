// The soak: thirty autoplayed levels from 1 to 20 with fixed seeds, each run until
// the first win or death or its frame limit. None may crash, fail to start, or get
// stuck (a normal level whose player, alive and in play, stops short of its last
// path point).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/Game.h"
#include "content/autoplay/Autoplay.h"
#include "game/flow/GameController.h"
#include "game/level/CreateaMaps.h"
#include "game/player/Player.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"

namespace fl {
namespace {

constexpr int runs = 30;
constexpr long frameLimit = 1500;     // 25 s of game: most normal levels end by then
constexpr long stuckFrames = 180;     // 3 s without moving in play is stuck

struct Outcome {
  std::string end = "limit";  // "win", "death" or "limit"
  bool played = false;
  long longestStill = 0;
};

class OutcomeSink : public LogSink {
 public:
  void Line(LogLevel, const std::string&) override {}
  void Record(const std::string& kind, const nlohmann::json&) override {
    if (kind == "win" && end.empty()) end = "win";
    if (kind == "death" && end.empty()) end = "death";
  }
  std::string end;
};

Outcome RunLevel(int level, uint32_t seed) {
  TempDataFolder folder;
  PlayerPrefs::Reload();
  PlayerPrefs::SetInt("level", level);
  OutcomeSink sink;
  ScopedSink scope(sink);
  Outcome out;
  Engine engine(EngineOptions{seed, true, true});
  GameSetup game = CreateGame(engine.scene);
  AddAutoplay(engine.scene, seed);  // presses Play itself, then fights
  float lastZ = NAN;
  long still = 0;
  for (long f = 0; f < frameLimit && sink.end.empty(); ++f) {
    engine.Frame(1.0f / 60.0f);
    Player* p = game.player;
    CreateaMaps* maps = CreateaMaps::ins;
    if (!GameController::ins || GameController::ins->gs != GameStage::Play || !p || p->isDead) continue;
    out.played = true;
    const bool walking = maps && maps->wave == Wave::Normal && p->pos < static_cast<int>(p->listPoints.size());
    const float z = p->transform->position().z;
    still = walking && z == lastZ ? still + 1 : 0;
    out.longestStill = std::max(out.longestStill, still);
    lastZ = z;
  }
  if (!sink.end.empty()) out.end = sink.end;
  return out;
}

TEST(Soak, ThirtyAutoplayedLevelsEndInAWinADeathOrTheFrameLimit) {
  Log::SetStderr(false);
  int wins = 0, deaths = 0;
  for (int i = 0; i < runs; ++i) {
    const int level = i % 20 + 1;
    const uint32_t seed = 7001u + static_cast<uint32_t>(i);
    SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
    const Outcome o = RunLevel(level, seed);
    EXPECT_TRUE(o.played) << "the bot never got the level into play";
    EXPECT_LT(o.longestStill, stuckFrames) << "the player stood still in play";
    wins += o.end == "win";
    deaths += o.end == "death";
  }
  Log::SetStderr(true);
  RecordProperty("wins", wins);
  RecordProperty("deaths", deaths);
}

}  // namespace
}  // namespace fl
