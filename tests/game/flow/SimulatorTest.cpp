// fistline-sim as a program: a stored level, Play on frame 1, the state file and the trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/storage/DataFolder.h"

namespace fl {
namespace {

// Starts the simulator through the shell with a fixed seed and a fresh folder, then checks the
// files it wrote. One test plays a given level for a set number of frames and reads the state, the
// trace and the printed summary. The other lets the bot play until enough levels are won and
// checks where the run stopped. Exit status 0 is asserted before the files are read, because
// ReadJson throws on a missing or broken one.
nlohmann::json ReadJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in);
}

TEST(Simulator, PlaysTheStoredLevelAndWritesItsState) {
  TempDataFolder folder;
  // Only a path: the test does not create this folder, so the simulator has to start without one.
  const auto data = folder.path() / "data";
  const auto state = folder.path() / "state.json";
  const auto trace = folder.path() / "trace.jsonl";
  const std::string cmd = std::string(FISTLINE_BIN_DIR) + "/fistline-sim --data-dir " + data.string() +
                          " --level 3 --play --frames 180 --seed 7 --state " + state.string() + " --trace " +
                          trace.string() + " > " + (folder.path() / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);

  nlohmann::json s = ReadJson(state);
  EXPECT_EQ(s["level"], 3);
  EXPECT_EQ(s["settings"]["level"], 3);
  EXPECT_EQ(s["wave"], "Normal");
  // The number of segments depends on the level builder's draw, so it is compared with the count
  // in the same state, not with a fixed number.
  EXPECT_EQ(s["segments"].size(), s["countCube"].get<size_t>());
  EXPECT_EQ(s["segments"][0]["posStart"]["idCube"], 0);
  EXPECT_TRUE(s["segments"].back()["finishShown"].get<bool>());
  // Playing for three seconds: the player has left the start unless a trap or enemy stopped it.
  const nlohmann::json& player = s["player"];
  EXPECT_GT(player["position"][2].get<float>(), -34);
  EXPECT_GE(player["pos"].get<int>(), 1);
  // A trap or enemy may end the run early, so a dead player is accepted in place of the Play
  // stage.
  EXPECT_TRUE(s["stage"] == "Play" || player["isDead"].get<bool>());
  for (const char* key : {"enemies", "traps", "money", "keys", "timePlay", "timePlayPerLevel", "countEnemy", "countTrap"})
    EXPECT_TRUE(s.contains(key)) << key;

  std::ifstream lines(trace);
  std::string line;
  bool started = false, playStage = false;
  while (std::getline(lines, line)) {
    nlohmann::json r = nlohmann::json::parse(line);
    // These three fields are required of every record whatever its kind; the other fields are read
    // only after the kind is known.
    ASSERT_TRUE(r.contains("frame") && r.contains("time") && r.contains("kind")) << line;
    if (r["kind"] == "event" && r["name"] == "level_start") started = true;
    if (r["kind"] == "stage" && r["to"] == "Play") playStage = true;
  }
  // The final state cannot show that the level start was reported or that the stage changed to
  // Play, so both are looked for in the trace.
  EXPECT_TRUE(started);
  EXPECT_TRUE(playStage);
  std::ifstream out(folder.path() / "out.txt");
  std::stringstream text;
  text << out.rdbuf();
  EXPECT_NE(text.str().find("fistline-sim: frames=180 seed=7"), std::string::npos);
}

// --levels: the bot plays on through the screens until two levels are won, and the
// run stops there with the end-of-level screen up and the level moved on.
TEST(Simulator, AutoplayedLevelsGoOnThroughTheScreensUntilTheCountIsWon) {
  TempDataFolder folder;
  const auto state = folder.path() / "state.json";
  const auto out = folder.path() / "out.txt";
  // No frame count is passed, so winning two levels is what should end the run.
  const std::string cmd = std::string(FISTLINE_BIN_DIR) + "/fistline-sim --data-dir " + (folder.path() / "data").string() +
                          " --autoplay --levels 2 --seed 3 --state " + state.string() + " > " + out.string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(out);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  const std::string summary((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The spaces on both sides make the match exact: "wins=2" alone would also be found in
  // "wins=20".
  EXPECT_NE(summary.find(" wins=2 "), std::string::npos) << summary;
  EXPECT_NE(summary.find(" revives="), std::string::npos) << summary;
  EXPECT_NE(summary.find(" chests="), std::string::npos) << summary;
  nlohmann::json s = ReadJson(state);
  EXPECT_EQ(s["screen"], "EndGame");
  // Two wins from a new data folder lead from level 1 to 3. The stored setting must agree, or the
  // next start would repeat a level.
  EXPECT_EQ(s["level"], 3);
  EXPECT_EQ(s["settings"]["level"], 3);
  EXPECT_GE(s["money"].get<float>(), 100);
  EXPECT_TRUE(s["endGame"].is_object());
}

}  // namespace
}  // namespace fl
