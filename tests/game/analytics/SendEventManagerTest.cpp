// The sender on a real scene: one instance, what each operation reports and in
// which order the SDK is told to send; and a level played through to the real
// JSON-lines file.
#include <gtest/gtest.h>

#include <fstream>

#include "game/analytics/LevelEvents.h"
#include "game/analytics/SendEventManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AnalyticsSink.h"
#include "platform/sdk/Device.h"
#include "platform/storage/DataFolder.h"

using namespace fl;

namespace {

// Records every SDK call in order: "name {typed params}" or "send".
struct RecordingSdk : AnalyticsSdk {
  // One list for both kinds of call, so that the place of a "send" among the reports can be
  // checked.
  std::vector<std::string> calls;
  void ReportEvent(const std::string& name, const AnalyticsParams& params) override {
    // The parameters become text at the time of the call, so a later change to the record cannot
    // alter what was noted.
    calls.push_back(name + " " + params.ToJson().dump());
  }
  void SendEventsBuffer() override { calls.push_back("send"); }
};

// Puts one sender into a scene and routes its reports to the recording SDK. The current SDK, the
// reachability override and the rewardVideoAvailable hook are static, so SetUp gives them known
// values and TearDown clears them for the next test.
struct SenderTest : ::testing::Test {
  Scene scene;
  RecordingSdk sdk;
  SendEventManager* sender = nullptr;

  void SetUp() override {
    AnalyticsSdk::SetCurrent(&sdk);
    Device::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    // With no hook set, a rewarded ad counts as not available. The level test at the end relies on
    // this.
    SendEventManager::rewardVideoAvailable = nullptr;
    sender = scene.CreateGameObject("SendEventManager")->AddComponent<SendEventManager>();
  }
  void TearDown() override {
    // The scene is emptied while the SDK is still set, so the components go before what they
    // report to.
    scene.Clear();
    AnalyticsSdk::SetCurrent(nullptr);
    Device::SetReachabilityOverride(std::nullopt);
    SendEventManager::rewardVideoAvailable = nullptr;
  }
};

// Builds the text that RecordingSdk notes for an advertisement event. The space after the name and
// the order of the four parameters must match that form exactly.
std::string Ad(const char* name, const char* type, const char* placement, const char* result, bool connection) {
  return std::string(name) + R"( {"ad_type":{"string":")" + type + R"("},"placement":{"string":")" + placement +
         R"("},"result":{"string":")" + result + R"("},"connection":{"bool":)" + (connection ? "true" : "false") +
         "}}";
}

}  // namespace

TEST_F(SenderTest, TheFirstInstanceStaysAndASecondRemovesItsOwnObject) {
  EXPECT_EQ(SendEventManager::ins, sender);
  GameObject* second = scene.CreateGameObject("SendEventManager (copy)");
  second->AddComponent<SendEventManager>();
  EXPECT_EQ(SendEventManager::ins, sender);
  // Destruction is deferred, so the second object can be looked for as missing once this flush has
  // run.
  scene.FlushDestroyed();
  EXPECT_EQ(scene.Find("SendEventManager (copy)"), nullptr);
  EXPECT_NE(scene.Find("SendEventManager"), nullptr);
  EXPECT_EQ(SendEventManager::ins, sender);

  // Once the kept one is gone, a new one takes its place.
  scene.Destroy(sender->gameObject);
  scene.FlushDestroyed();
  // The instance pointer is cleared with its object. Otherwise the next sender would take itself
  // for a duplicate and remove itself.
  EXPECT_EQ(SendEventManager::ins, nullptr);
  auto* third = scene.CreateGameObject("again")->AddComponent<SendEventManager>();
  EXPECT_EQ(SendEventManager::ins, third);
}

TEST_F(SenderTest, AdvertisementEventsCarryTheirValuesAndNeverFlush) {
  // The interstitial call is told whether an ad is there, while the rewarded call asks the hook.
  // That is why the first row expects success with rewardLoaded false. The offline rows show that
  // the connection flag does not affect the result.
  struct Case {
    const char* what;
    bool online;
    bool rewardLoaded;
    std::function<void(SendEventManager&)> send;
    std::string expected;
  } cases[] = {
      {"interstitial there", true, false, [](auto& s) { s.SendVideoAvailableInter("end_game", true); },
       Ad("video_ads_available", "interstitial", "end_game", "success", true)},
      {"interstitial missing", true, false, [](auto& s) { s.SendVideoAvailableInter("revive", false); },
       Ad("video_ads_available", "interstitial", "revive", "not_available", true)},
      {"rewarded loaded", true, true, [](auto& s) { s.SendVideoAvailableReward("addmoney_shop"); },
       Ad("video_ads_available", "rewarded", "addmoney_shop", "success", true)},
      {"rewarded not loaded", true, false, [](auto& s) { s.SendVideoAvailableReward("revive"); },
       Ad("video_ads_available", "rewarded", "revive", "not_available", true)},
      {"started", true, false, [](auto& s) { s.SendAdsStarted("interstitial", "backhome"); },
       Ad("video_ads_started", "interstitial", "backhome", "start", true)},
      {"watched", true, false,
       [](auto& s) { s.SendVideoAdsWatch("rewarded", "x2reward_endgame", ResultVideoAdsWatch::watched); },
       Ad("video_ads_watch", "rewarded", "x2reward_endgame", "watched", true)},
      {"clicked, as typed by the caller", true, false,
       [](auto& s) { s.SendVideoAdsWatch("interstital", "openchest", ResultVideoAdsWatch::clicked); },
       Ad("video_ads_watch", "interstital", "openchest", "clicked", true)},
      {"offline available", false, true, [](auto& s) { s.SendVideoAvailableReward("addkey_openchest"); },
       Ad("video_ads_available", "rewarded", "addkey_openchest", "success", false)},
      {"offline started", false, false, [](auto& s) { s.SendAdsStarted("rewarded", "revive"); },
       Ad("video_ads_started", "rewarded", "revive", "start", false)},
      {"offline watch", false, false,
       [](auto& s) { s.SendVideoAdsWatch("rewarded", "revive", ResultVideoAdsWatch::canceled); },
       Ad("video_ads_watch", "rewarded", "revive", "canceled", false)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each row, so the comparison below sees the calls of this row alone.
    sdk.calls.clear();
    Device::SetReachabilityOverride(c.online ? NetworkReachability::ReachableViaCarrierDataNetwork
                                             : NetworkReachability::NotReachable);
    bool loaded = c.rewardLoaded;
    // Captures a copy, because the static hook outlives the loop variable.
    SendEventManager::rewardVideoAvailable = [loaded] { return loaded; };
    c.send(*SendEventManager::ins);
    // Exactly one call is expected, so a "send" after the report would fail here too.
    EXPECT_EQ(sdk.calls, std::vector<std::string>{c.expected});
  }
}

TEST_F(SenderTest, LevelEventsAreReportedThenFlushed) {
  sender->SendEventBuffer(LevelEvents::Start("Normal", 7));
  // SendEvent reports without flushing, so this event waits until the win below sends the buffer.
  sender->SendEvent(*LevelEvents::Finish("Normal", 7, "lose", 2.0f));
  sender->SendEventBuffer(LevelEvents::Finish("Normal", 7, "win", 3.0f));
  // The start and its send, the lose with none, then the win and its send.
  ASSERT_EQ(sdk.calls.size(), 5u);
  // Twelve characters are the name and the space that ends it, so a longer name with the same
  // beginning would not pass.
  EXPECT_EQ(sdk.calls[0].substr(0, 12), "level_start ");
  EXPECT_EQ(sdk.calls[1], "send");
  EXPECT_NE(sdk.calls[2].find(R"("result":{"string":"lose"})"), std::string::npos);
  EXPECT_NE(sdk.calls[3].find(R"("result":{"string":"win"})"), std::string::npos);
  EXPECT_EQ(sdk.calls[4], "send");
}

TEST_F(SenderTest, WithoutAnSdkOrARecordNothingIsSentAndALineIsLogged) {
  MemorySink log;
  ScopedSink scoped(log);
  // The two cases are kept apart: here the SDK is set and the record is missing, and below the
  // record exists and the SDK is missing. Each leaves one log line.
  sender->SendEventBuffer(std::shared_ptr<EventAppmetrica>());
  AnalyticsSdk::SetCurrent(nullptr);
  sender->SendEventBuffer(LevelEvents::Start("Normal", 1));
  EXPECT_TRUE(sdk.calls.empty());
  EXPECT_EQ(log.lines.size(), 2u);
}

// Two deaths in level 12, then a win, go to the file in order, the win flushed at once.
TEST_F(SenderTest, ALevelPlayedThroughReachesTheFileInOrder) {
  TempDataFolder folder;
  // The clock is fixed at 5.0, so the run does not depend on real time.
  AnalyticsSink sink(folder.path(), "run", [] { return 5.0; });
  AnalyticsSdk::SetCurrent(&sink);
  sender->SendEventBuffer(LevelEvents::Start("Normal", 12));
  sender->SendVideoAvailableReward("revive");
  sender->SendEventBuffer(LevelEvents::Finish("Normal", 12, "lose", 4.5f));
  sender->SendEventBuffer(LevelEvents::Finish("Normal", 12, "lose", 9.0f));
  sender->SendAdsStarted("interstitial", "end_game");
  // The revive report went out with the flush of the first lose, so the started event is the one
  // still waiting.
  EXPECT_EQ(sink.buffered(), 1);  // advertisement events wait for the next flush
  sender->SendEventBuffer(LevelEvents::Finish("Normal", 12, "win", 20.0f));
  EXPECT_EQ(sink.buffered(), 0);

  // The sink is still open while the file is read, which works because the flush has already
  // written every line.
  std::ifstream in(sink.file());
  std::vector<nlohmann::json> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
  ASSERT_EQ(lines.size(), 6u);
  std::vector<std::string> names, results;
  for (const auto& l : lines) {
    names.push_back(l["name"]);
    const auto& params = l["params"];
    // level_start has no result parameter, so "-" holds its place and the two lists keep the same
    // positions.
    results.push_back(params.contains("result") ? params["result"]["string"].get<std::string>() : "-");
    EXPECT_EQ(l["session"], "run");
  }
  EXPECT_EQ(names, (std::vector<std::string>{"level_start", "video_ads_available", "level_finish", "level_finish",
                                             "video_ads_started", "level_finish"}));
  EXPECT_EQ(results, (std::vector<std::string>{"-", "not_available", "lose", "lose", "start", "win"}));
  // These are the positions of the three level_finish lines in the list of names above.
  for (int i : {2, 3, 5}) EXPECT_EQ(lines[i]["params"]["level_number"], nlohmann::json({{"int", 12}}));
  EXPECT_EQ(lines[5]["params"]["time"], nlohmann::json({{"float", 20.0}}));
  // The sink is local and dies at the end of this body, before TearDown runs. Pointing back to the
  // fixture's SDK keeps the current pointer valid until then.
  AnalyticsSdk::SetCurrent(&sdk);
}
