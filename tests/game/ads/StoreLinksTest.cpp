// The settings panel's store links, pressed by name through fistline-sim's --press as
// a script would: each clicks and reaches the ad manager's link, and the trace shows
// the address opened or shared; --press list names what a person could press.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/DataFolder.h"

namespace fl {
namespace {

int RunSim(const TempDataFolder& folder, const std::string& args) {
  const std::string cmd = std::string(FISTLINE_BIN_DIR) + "/fistline-sim --data-dir " +
                          (folder.path() / "data").string() + " " + args + " > " +
                          (folder.path() / "out.txt").string() + " 2>&1";
  return std::system(cmd.c_str());
}

std::vector<nlohmann::json> Records(const std::filesystem::path& trace) {
  std::vector<nlohmann::json> out;
  std::ifstream lines(trace);
  for (std::string line; std::getline(lines, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

std::string Text(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StoreLinks, SettingsThenEachLinkClicksAndOpensItsStoreAddress) {
  TempDataFolder folder;
  const auto trace = folder.path() / "trace.jsonl";
  // The panel slides open in 0.5 s; each link is pressed once it stands still.
  ASSERT_EQ(RunSim(folder, "--ads store=store.example,app=com.example.fist --press 5:Settings --press 50:Rate "
                           "--press 70:MoreGames --press 90:Share --frames 110 --trace " + trace.string()),
            0)
      << Text(folder.path() / "out.txt");
  std::vector<std::string> opened;
  std::vector<nlohmann::json> shared;
  std::vector<long> clicks;
  for (const nlohmann::json& r : Records(trace)) {
    if (r["kind"] == "open") opened.push_back(r["url"]);
    if (r["kind"] == "share") shared.push_back(r);
    if (r["kind"] == "click") clicks.push_back(r["frame"]);
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/store/apps/details?id=com.example.fist",
                                              "https://store.example/store/apps/developer?id=Fistline+Games"}));
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared[0]["text"], "https://store.example/store/apps/details?id=com.example.fist");
  EXPECT_EQ(shared[0]["how"], "none");  // headless: no clipboard to copy to
  EXPECT_EQ(clicks.size(), 4u);          // Settings and the three links
}

TEST(StoreLinks, PressListNamesTheButtonsOnScreenAndAMissingNameIsLogged) {
  TempDataFolder folder;
  ASSERT_EQ(RunSim(folder, "--press list"), 0);
  const std::string listed = Text(folder.path() / "out.txt");
  for (const char* name : {"Play\n", "Hands\n", "Settings\n"}) EXPECT_NE(listed.find(name), std::string::npos) << listed;
  EXPECT_NE(listed.find("frames=1 "), std::string::npos) << listed;  // it stopped after frame 1

  // Closed, the panel's links are out of sight: pressing one presses nothing.
  const auto trace = folder.path() / "trace.jsonl";
  ASSERT_EQ(RunSim(folder, "--press 40:Rate --frames 60 --trace " + trace.string()), 0);
  int opened = 0;
  for (const nlohmann::json& r : Records(trace)) opened += r["kind"] == "open";
  EXPECT_EQ(opened, 0);
  EXPECT_NE(Text(folder.path() / "out.txt").find("no button \"Rate\" on screen at frame 40"), std::string::npos);
}

}  // namespace
}  // namespace fl
