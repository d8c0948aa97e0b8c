// The run check: with traps that a punch disarms, the autoplay bot wins some normal
// levels outright. Fixed seeds; each level runs until its first win or death.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Game.h"
#include "content/autoplay/Autoplay.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"

namespace fl {
namespace {

constexpr long frameLimit = 1800;  // 30 s of game, longer than a normal level's run

class EndSink : public LogSink {
 public:
  void Line(LogLevel, const std::string&) override {}
  void Record(const std::string& kind, const nlohmann::json& fields) override {
    if (!end.empty()) return;
    if (kind == "win") end = "win";
    if (kind == "playerDeath")
      end = "death by " + fields.value("cause", std::string("?")) + " (" + fields.value("by", std::string("?")) + ")";
  }
  std::string end;
};

struct LevelRun {
  std::string end;
  long taps = 0;
};

LevelRun RunLevelAs(int level, uint32_t seed, Autoplay::Style style) {
  TempDataFolder folder;
  PlayerPrefs::Reload();
  PlayerPrefs::SetInt("level", level);
  EndSink sink;
  ScopedSink scope(sink);
  Engine engine(EngineOptions{seed, true, true});
  CreateGame(engine.scene);
  Autoplay* bot = AddAutoplay(engine.scene, seed, style);
  for (long f = 0; f < frameLimit && sink.end.empty(); ++f) engine.Frame(1.0f / 60.0f);
  return {sink.end.empty() ? "limit" : sink.end, bot->taps - bot->buttonTaps};
}

std::string RunLevel(int level, uint32_t seed) { return RunLevelAs(level, seed, Autoplay::Style::Good).end; }

TEST(AutoplayRun, SomeNormalLevelsAreWonThroughTheTraps) {
  Log::SetStderr(false);
  int wins = 0, trapDeaths = 0;
  std::string summary;
  for (int level : {1, 2, 3, 4, 6, 7, 8, 9}) {
    const std::string end = RunLevel(level, 9100u + static_cast<uint32_t>(level));
    wins += end == "win";
    trapDeaths += end.rfind("death by Trap", 0) == 0;
    summary += "level " + std::to_string(level) + ": " + end + "\n";
  }
  Log::SetStderr(true);
  RecordProperty("wins", wins);
  RecordProperty("trapDeaths", trapDeaths);
  EXPECT_GT(wins, 0) << summary;
  std::printf("%s", summary.c_str());
}

// The weaker players the balance table compares with: one who never taps in play
// loses to the first threat; one who taps the road at random taps about three
// times a second and still presses Play.
TEST(AutoplayRun, WeakerPlayersTapAsTheirStyleSays) {
  Log::SetStderr(false);
  const LevelRun idle = RunLevelAs(3, 9203u, Autoplay::Style::Idle);
  const LevelRun tapper = RunLevelAs(3, 9203u, Autoplay::Style::Random);
  Log::SetStderr(true);
  EXPECT_EQ(idle.taps, 0);
  EXPECT_NE(idle.end, "win");
  EXPECT_NE(idle.end, "limit");  // the level began: Play was pressed
  EXPECT_NE(tapper.end, "limit");
  EXPECT_GT(tapper.taps, 3);
  EXPECT_EQ(ParseAutoplayStyle("random"), Autoplay::Style::Random);
  EXPECT_FALSE(ParseAutoplayStyle("Good").has_value());
}

}  // namespace
}  // namespace fl
