// fistline-sim on a boss level: the boss's fields in the state file, and with the
// bot, the fight's records in the trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/storage/DataFolder.h"

namespace fl {
namespace {

// Runs the simulator through the shell and returns the raw status of std::system, so 0 means the
// run succeeded. Its output and errors both land in out.txt inside the caller's folder, which has
// to stay alive until the state or trace file has been read.
int RunSim(const TempDataFolder& folder, const std::string& flags) {
  const std::string cmd = std::string(FISTLINE_BIN_DIR) + "/fistline-sim --data-dir " + (folder.path() / "data").string() +
                          " --level 5 --play " + flags + " > " + (folder.path() / "out.txt").string() + " 2>&1";
  return std::system(cmd.c_str());
}

TEST(BossSimulator, DumpsTheBossAndItsCounters) {
  TempDataFolder folder;
  const auto state = folder.path() / "state.json";
  // A failed run stops the test here, before the parse below could throw on an absent state file.
  ASSERT_EQ(RunSim(folder, "--frames 120 --seed 4 --state " + state.string()), 0);
  std::ifstream in(state);
  const nlohmann::json s = nlohmann::json::parse(in);
  ASSERT_TRUE(s["boss"].is_object());
  const nlohmann::json& boss = s["boss"];
  for (const char* key : {"class", "level", "Healt", "baseHealt", "duration", "position", "st", "isMove", "endAtk",
                          "takeDame", "hpTake", "timeAct", "isDead"})
    EXPECT_TRUE(boss.contains(key)) << key;
  EXPECT_TRUE(boss["isMove"].get<bool>()) << "two seconds in, the approach runs";
  EXPECT_FALSE(boss["endAtk"].get<bool>());
  EXPECT_EQ(boss["st"], 0);
  EXPECT_EQ(boss["duration"], 20);
}

TEST(BossSimulator, TracesTheFightTheBotWins) {
  TempDataFolder folder;
  const auto trace = folder.path() / "trace.jsonl";
  // 1500 frames at 60 a second give the bot 25 seconds for the whole fight.
  ASSERT_EQ(RunSim(folder, "--autoplay --frames 1500 --seed 4 --trace " + trace.string()), 0);
  // Indexing the map creates a missing kind with count 0, so an event that never happened fails
  // its check below instead of breaking the lookup.
  std::map<std::string, int> kinds;
  std::ifstream lines(trace);
  std::string line;
  while (std::getline(lines, line)) kinds[nlohmann::json::parse(line)["kind"].get<std::string>()]++;
  for (const char* kind : {"hit", "bossSkill", "volley", "minions", "bossDeath", "win"}) EXPECT_GT(kinds[kind], 0) << kind;
  // The loop above accepts two deaths as readily as one; this line demands exactly one.
  EXPECT_EQ(kinds["bossDeath"], 1);
}

}  // namespace
}  // namespace fl
