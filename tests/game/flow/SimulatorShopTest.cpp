// fistline-sim with --shop: a script buys a random hand, the state lists the hands,
// the trace shows the save, and a second run on the same data folder loads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/storage/DataFolder.h"

namespace fl {
namespace {

// Runs the simulator twice on one data folder and compares what each run reports. The first run
// starts with 400 money and taps the buy button; its state file shows the purchase and its trace
// shows the save. The second run only starts up, so a bought hand in its state must have come from
// the saved file. The order matters, because the second run reads what the first one wrote.
nlohmann::json ReadJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in);
}

// Keeps the records of one kind in file order. A missing file gives an empty list, which the size
// checks catch; a malformed line throws and fails the test.
std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& p, const std::string& kind) {
  std::vector<nlohmann::json> out;
  std::ifstream lines(p);
  std::string line;
  while (std::getline(lines, line)) {
    nlohmann::json r = nlohmann::json::parse(line);
    if (r["kind"] == kind) out.push_back(r);
  }
  return out;
}

TEST(SimulatorShop, AScriptBuysAHandThatTheNextRunLoads) {
  TempDataFolder folder;
  const auto data = folder.path() / "data";
  std::filesystem::create_directories(data);
  // The temporary stream closes at the end of this statement, so the settings are on disk before
  // the simulator starts.
  std::ofstream(data / "settings.json") << R"({"float": {"Money": 400}})";
  const auto run = [&](const std::string& name, const std::string& flags) {
    const std::string cmd = std::string(FISTLINE_BIN_DIR) + "/fistline-sim --data-dir " + data.string() + " " +
                            flags + " --state " + (folder.path() / (name + ".json")).string() + " --trace " +
                            (folder.path() / (name + ".jsonl")).string() + " > /dev/null 2>&1";
    return std::system(cmd.c_str());
  };
  // The random-buy button's centre, in canvas units.
  ASSERT_EQ(run("buy", "--shop --tap 20:250,186 --frames 600"), 0);
  nlohmann::json s = ReadJson(folder.path() / "buy.json");
  ASSERT_GE(s["hands"].size(), 12u);
  int owned = 0;
  for (const auto& h : s["hands"]) {
    EXPECT_TRUE(h.contains("id") && h.contains("th") && h.contains("cost") && h.contains("progress"));
    // Each bool adds 0 or 1. The total of 2 is hand 0, owned from the start, plus the bought one.
    owned += h["unlock"].get<bool>();
  }
  EXPECT_EQ(owned, 2);
  // The purchase took 300 of the 400.
  EXPECT_EQ(s["money"], 100);
  EXPECT_EQ(s["idhandselected"], 0);
  EXPECT_EQ(s["countWatchAds"], 5);
  auto saves = ReadTrace(folder.path() / "buy.jsonl", "save");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0]["file"], "DataHand.fun");
  EXPECT_TRUE(saves[0]["ok"].get<bool>());

  ASSERT_EQ(run("again", "--frames 5"), 0);
  auto loads = ReadTrace(folder.path() / "again.jsonl", "load");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0]["outcome"], "read");
  // Compares whole hand entries, so a change in cost, type or progress between the runs fails too,
  // not just a lost unlock.
  EXPECT_EQ(ReadJson(folder.path() / "again.json")["hands"], s["hands"]);
}

}  // namespace
}  // namespace fl
