// fistline-sim's --ads flag: the network it sets up shows in the state file and the trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/storage/DataFolder.h"

namespace fl {
namespace {

// Runs the real program through the shell and returns the status of std::system, which is zero on
// success. Both output streams go to out.txt in the test's folder, because 2>&1 follows the
// redirect.
int RunSim(const TempDataFolder& folder, const std::string& args) {
  const std::string cmd = std::string(FISTLINE_BIN_DIR) + "/fistline-sim --data-dir " +
                          (folder.path() / "data").string() + " " + args + " > " +
                          (folder.path() / "out.txt").string() + " 2>&1";
  return std::system(cmd.c_str());
}

TEST(SimulatorAds, TheAdsFlagDrivesTheNetworkAndTheStateShowsTheManager) {
  TempDataFolder folder;
  const auto state = folder.path() / "state.json";
  const auto trace = folder.path() / "trace.jsonl";
  // 900 frames are 15 seconds. With half a second per load and a one-second wait, the six failures
  // fall at about 0.5, 2, 3.5, 5, 6.5 and 8 seconds, well before the end.
  ASSERT_EQ(RunSim(folder, "--ads fill=0,load=0.5 --frames 900 --state " + state.string() + " --trace " + trace.string()),
            0);
  std::ifstream in(state);
  const nlohmann::json ads = nlohmann::json::parse(in)["ads"];
  EXPECT_EQ(ads["currentRetryRewardedVideo"], 5);
  EXPECT_EQ(ads["rewardedLoaded"], false);
  EXPECT_EQ(ads["isCanShowFull"], true);
  EXPECT_EQ(ads["bannerOnScreen"], false);
  EXPECT_TRUE(ads["fullScreen"].is_null());

  std::ifstream lines(trace);
  std::string line;
  // Counted from the trace as a check on the state file: five retries there go with six failures
  // here.
  int failed = 0;
  while (std::getline(lines, line)) {
    const nlohmann::json r = nlohmann::json::parse(line);
    if (r["kind"] == "ad" && r.value("event", "") == "failedToLoad" && r.value("format", "") == "rewarded") ++failed;
  }
  EXPECT_EQ(failed, 6);

  // A bad flag stops the run before it starts.
  EXPECT_NE(RunSim(folder, "--ads fill=2 --frames 10"), 0);
}

}  // namespace
}  // namespace fl
