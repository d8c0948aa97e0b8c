// The boss fight played through the pointer: the autoplay bot, tapping the boss's
// hit zones, its minions and the shots it can send back, beats most tier I bosses.
// Fixed seeds; each fight runs until its first win or death.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "content/Game.h"
#include "content/autoplay/Autoplay.h"
#include "game/level/CreateaMaps.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"

namespace fl {
namespace {

constexpr long frameLimit = 1600;  // the 20 s approach, the 2 s fall, and the bot's start

class FightSink : public LogSink {
 public:
  void Line(LogLevel, const std::string&) override {}
  void Record(const std::string& kind, const nlohmann::json& fields) override {
    if (kind == "hit" && fields.value("class", std::string()).rfind("Boss_", 0) == 0) ++bossHits;
    if (!end.empty()) return;
    if (kind == "win") end = "win";
    if (kind == "playerDeath")
      end = "death by " + fields.value("cause", std::string("?")) + " (" + fields.value("by", std::string("?")) + ")";
  }
  std::string end;
  int bossHits = 0;
};

TEST(BossAutoplay, MostTierOneBossesAreBeaten) {
  Log::SetStderr(false);
  int wins = 0;
  std::string summary;
  for (int kind = 0; kind < 6; ++kind) {
    TempDataFolder folder;
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("level", 5);
    FightSink sink;
    ScopedSink scope(sink);
    const uint32_t seed = 7300u + static_cast<uint32_t>(kind);
    Engine engine(EngineOptions{seed, true, true});
    CreateGame(engine.scene);
    CreateaMaps::ins->idBoss = kind;  // the home screen builds this boss behind it
    const std::string name = CreateaMaps::ins->listPrefabsBoss.at(kind)->name;
    AddAutoplay(engine.scene, seed);
    for (long f = 0; f < frameLimit && sink.end.empty(); ++f) engine.Frame(1.0f / 60.0f);
    const std::string end = sink.end.empty() ? "limit" : sink.end;
    wins += end == "win";
    summary += name + ": " + end + ", " + std::to_string(sink.bossHits) + " hits on the boss\n";
    EXPECT_GT(sink.bossHits, 0) << name << " was never hit";
  }
  Log::SetStderr(true);
  RecordProperty("wins", wins);
  EXPECT_GE(wins, 4) << summary;
  std::printf("%s", summary.c_str());
}

}  // namespace
}  // namespace fl
