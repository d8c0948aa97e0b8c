// The ad manager in the whole game on the local ad network: start-up, the
// interstitial pause, the rewarded outcomes and their one-frame-late callbacks,
// the reloads of a failing rewarded ad, the banner's pause, and the analytics
// reports of each flow in the order they go out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Game.h"
#include "game/ads/ManagerAds.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/AppBridge.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/RectTransform.h"

namespace fl {
namespace {

// Each test calls Start, drives the engine frame by frame, and then compares three views of the
// same flow: the manager's flags, the state of the local network, and the trace records gathered
// by the sink. Start has to come first, because engine and manager are null until it runs and
// network() dereferences the engine.
class AdsGame : public ::testing::Test {
 public:
  void TearDown() override {
    // Stderr stays off until the engine is gone, so lines logged while it shuts down do not reach
    // the console.
    engine.reset();
    Log::SetStderr(true);
  }

  // Builds the game on the network set by `ads` (the --ads form); `tune` sets the
  // manager's settings before it starts.
  void Start(const std::string& ads = "", const std::function<void(ManagerAds&)>& tune = {}) {
    Log::SetStderr(false);
    PlayerPrefs::Reload();
    engine = std::make_unique<Engine>();
    // The network is set up before the game is created, so the first loads of the manager already
    // follow the given settings. An empty string leaves the engine's defaults in place.
    if (!ads.empty()) {
      ASSERT_TRUE(engine->ConfigureAds(ads));
    }
    game = CreateGame(engine->scene);
    manager = ManagerAds::Ins;
    ASSERT_NE(manager, nullptr);
    if (tune) tune(*manager);
    // This one frame carries the start-up through: the ads are requested when Start returns, but
    // with a load time of about one second none has arrived yet.
    engine->RunFrames(1);
  }
  void Frames(long n) { engine->RunFrames(n); }
  // The added half rounds to the nearest frame at 60 frames a second, since a cast alone cuts off
  // the fraction. Run(1.05f) gives 63 frames and Run(0.3f) gives 18.
  void Run(float seconds) { Frames(static_cast<long>(seconds * 60 + 0.5f)); }
  LocalAdNetwork& network() { return *engine->ads; }

  // The advertisement reports so far, "name ad_type placement result".
  std::vector<std::string> Reports() const {
    std::vector<std::string> out;
    for (const auto& r : sink.RecordsOf("event")) {
      const std::string name = r.fields.value("name", "");
      // A prefix test: rfind with position 0 can match at the start and nowhere else. Other events
      // are dropped before their parameters are read, because they need not have ad_type,
      // placement or result, and a const json must not be indexed with a missing key.
      if (name.rfind("video_ads_", 0) != 0) continue;
      const auto& p = r.fields["params"];
      out.push_back(name + " " + p["ad_type"]["string"].get<std::string>() + " " +
                    p["placement"]["string"].get<std::string>() + " " + p["result"]["string"].get<std::string>());
    }
    return out;
  }
  // The "ad" trace records of one event (and format, when given).
  int AdRecords(const std::string& event, const std::string& format = "") const {
    int n = 0;
    // The whole condition adds 0 or 1 per record. An empty format accepts any format, including
    // records that have none.
    for (const auto& r : sink.RecordsOf("ad"))
      n += r.fields.value("event", "") == event && (format.empty() || r.fields.value("format", "") == format);
    return n;
  }
  // Index of the first trace record matching, -1 when none.
  long FirstRecord(const std::string& kind, const std::string& key, const std::string& value) const {
    for (size_t i = 0; i < sink.records.size(); ++i)
      if (sink.records[i].kind == kind && sink.records[i].fields.value(key, "") == value) return static_cast<long>(i);
    return -1;
  }

  // Members are built from the top down and destroyed from the bottom up. The folder therefore
  // exists before the engine starts and outlives it, and the scope lets go of the sink before the
  // sink dies.
  TempDataFolder folder;
  MemorySink sink;
  ScopedSink scope{sink};
  std::unique_ptr<Engine> engine;
  GameSetup game;
  // Borrowed from the scene inside the engine. The pointer is stale after engine.reset() until
  // Start fetches the new one.
  ManagerAds* manager = nullptr;
};

TEST_F(AdsGame, StartUpConfiguresTheSdkThenRequestsRewardedInterstitialAndBanner) {
  Start();
  std::vector<std::string> order;
  for (const auto& r : sink.RecordsOf("ad")) {
    const std::string e = r.fields.value("event", "");
    // Load records are left out so that the list compares just the set-up steps and the creates.
    if (e == "load") continue;
    order.push_back(e + (r.fields.contains("format") ? " " + r.fields.value("format", "") : ""));
  }
  // Consent and the request configuration have to precede the first create. The closing
  // "initialized" comes after the three creates, so the requests do not wait for the SDK's answer.
  const std::vector<std::string> expected = {"initialize",        "consent",           "consent",
                                             "requestConfiguration", "create rewarded", "create interstitial",
                                             "create banner",     "initialized"};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(network().requestConfiguration().maxAdContentRating, "T");
  for (const std::string& partner : AdSdk::mediationPartners()) {
    EXPECT_TRUE(network().consent(partner));
    EXPECT_TRUE(sink.Contains("Adapter: " + partner + " is initialized."));
  }
  for (const auto& r : sink.RecordsOf("ad")) EXPECT_EQ(r.kind, "ad");  // never overwritten by a field
  EXPECT_FALSE(manager->IsRewardVideoAvailable());
  // 63 frames, just past the one-second load.
  Run(1.05f);
  EXPECT_TRUE(manager->IsRewardVideoAvailable());
  EXPECT_TRUE(manager->IsInterstitialAvailable());
  EXPECT_TRUE(sink.Contains("reward on load"));
  EXPECT_TRUE(sink.Contains("inter load sucess"));
  EXPECT_TRUE(sink.Contains("banner on load"));
  EXPECT_NE(network().banner(), nullptr);
}

TEST_F(AdsGame, AfterAShownInterstitialRequestsAreSkippedSilentlyForThirtySeconds) {
  Start();
  Run(1.1f);
  // The very first request shows: started, then available.
  manager->ShowInterstitial("end_game", nullptr, nullptr);
  ASSERT_NE(network().fullScreen(), nullptr);
  EXPECT_EQ(network().fullScreen()->placement, "end_game");
  // An interstitial reports started before available, while a rewarded ad reports them the other
  // way round. The exact order is part of the check.
  EXPECT_EQ(Reports(), (std::vector<std::string>{"video_ads_started interstitial end_game start",
                                                  "video_ads_available interstitial end_game success"}));
  Run(3);  // the viewer closes it after its two seconds
  EXPECT_EQ(network().fullScreen(), nullptr);
  EXPECT_TRUE(sink.Contains("admob close"));
  EXPECT_FALSE(manager->flags().isCanShowFull);
  EXPECT_EQ(Reports().size(), 2u);  // no close callback: no watch report, the placement kept
  EXPECT_EQ(manager->placementInter, "end_game");

  int cooldowns = 0, callbacks = 0;
  // The ad closed about one second before the end of Run(3), so these requests fall roughly 3 and
  // 29.5 seconds after the close, both inside the pause. The third argument runs for each skipped
  // request, and the second, the close callback, does not.
  for (float wait : {2.0f, 26.5f}) {
    Run(wait);
    manager->ShowInterstitial("backhome", [&] { ++callbacks; }, [&] { ++cooldowns; });
  }
  EXPECT_EQ(cooldowns, 2);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(Reports().size(), 2u);
  EXPECT_EQ(network().fullScreen(), nullptr);

  // The total since the close is now about 31 seconds.
  Run(1.6f);  // thirty seconds after the close
  EXPECT_TRUE(manager->flags().isCanShowFull);
  manager->ShowInterstitial("revive", nullptr, nullptr);
  ASSERT_NE(network().fullScreen(), nullptr);
  EXPECT_EQ(Reports().back(), "video_ads_available interstitial revive success");
}

TEST_F(AdsGame, AnInterstitialCloseCallbackRunsThenTheWatchIsReportedAsInterstital) {
  Start();
  Run(1.1f);
  // Keeps the number of reports at the moment the callback runs. A value of 2 means started and
  // available were already out and the watch report was not.
  size_t reportsAtCallback = 0;
  manager->ShowInterstitial("openchest", [&] { reportsAtCallback = Reports().size(); }, nullptr);
  Run(3);
  EXPECT_EQ(reportsAtCallback, 2u);
  // The watch report carries the type as "interstital", while started and available carry
  // "interstitial". The strings are compared exactly, so whoever reads the reports has to match
  // both.
  EXPECT_EQ(Reports().back(), "video_ads_watch interstital openchest watched");
  // With a close callback given, the placement is cleared by the time the watch has been reported.
  EXPECT_EQ(manager->placementInter, "");
  EXPECT_EQ(AdRecords("callback", "interstitial"), 1);
}

TEST_F(AdsGame, AnInterstitialRequestWithNothingLoadedRunsItsCallbackThenReportsNotAvailable) {
  Start("fill=0");
  Run(1.1f);
  EXPECT_TRUE(sink.Contains("inter failed to load"));
  // Starts at 99, so a callback that did not run cannot be mistaken for one that ran with zero
  // reports out.
  size_t reportsAtCallback = 99;
  manager->ShowInterstitial("revive", [&] { reportsAtCallback = Reports().size(); }, nullptr);
  EXPECT_EQ(reportsAtCallback, 0u);
  EXPECT_EQ(Reports(), std::vector<std::string>{"video_ads_available interstitial revive not_available"});
  EXPECT_TRUE(manager->flags().isCanShowFull);  // nothing showed, so no pause
}

TEST_F(AdsGame, TheFormsWithoutPlacementReportNothingAndTheInterstitialOneIgnoresThePause) {
  Start();
  Run(1.1f);
  int closes = 0;
  manager->ShowInterstitial([&] { ++closes; });
  ASSERT_NE(network().fullScreen(), nullptr);
  Run(3);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(manager->flags().isCanShowFull);  // its close still starts the pause...
  // Long enough for the next interstitial to load, and still far inside the thirty-second pause.
  Run(1.1f);
  manager->ShowInterstitial([&] { ++closes; });  // ...which this form does not wait for
  ASSERT_NE(network().fullScreen(), nullptr);
  Run(3);
  EXPECT_EQ(closes, 2);

  std::vector<bool> got;
  manager->ShowRewardedVideo([&](bool ok) { got.push_back(ok); });
  // Seven seconds outlast the whole rewarded ad: the reward, the close and the late answer.
  Run(7);
  EXPECT_EQ(got, std::vector<bool>{true});
  EXPECT_TRUE(Reports().empty());
}

TEST_F(AdsGame, ARewardedRequestWithNothingLoadedAnswersFalseInTheSameFrame) {
  Start("fill=0");
  Run(1.1f);
  std::vector<bool> got;
  manager->ShowRewardedVideo("addmoney_shop", [&](bool ok) { got.push_back(ok); });
  // No frame has run since the request, so the answer came from inside the call itself. After an
  // ad that did show, it comes one frame late.
  EXPECT_EQ(got, std::vector<bool>{false});
  EXPECT_EQ(Reports(), std::vector<std::string>{"video_ads_available rewarded addmoney_shop not_available"});
  // A further second shows that no second answer follows from the late path.
  Run(1);
  EXPECT_EQ(got.size(), 1u);
  EXPECT_EQ(Reports().size(), 1u);  // no start, no watch
}

TEST_F(AdsGame, ARewardedAdWatchedToTheEndPaysOneFrameAfterTheReward) {
  Start();
  Run(1.1f);
  std::vector<bool> got;
  long rewardedAt = -1, calledAt = -1;
  manager->ShowRewardedVideo("x2reward_endgame", [&](bool ok) {
    got.push_back(ok);
    calledAt = engine->frame();
  });
  EXPECT_EQ(Reports(), (std::vector<std::string>{"video_ads_available rewarded x2reward_endgame success",
                                                  "video_ads_started rewarded x2reward_endgame start"}));
  // The start-up has already created one rewarded ad, so just the difference from here on counts.
  const int createdBefore = AdRecords("create", "rewarded");
  // Steps one frame at a time to learn the exact frame of the reward. The limit of 420 frames ends
  // the loop when no reward comes, and rewardedAt then stays -1 and fails the assertion below.
  for (int i = 0; i < 7 * 60 && rewardedAt < 0; ++i) {
    Frames(1);
    if (AdRecords("reward") > 0) rewardedAt = engine->frame();
  }
  ASSERT_GT(rewardedAt, 0);
  // In the frame of the reward the game has not been told yet. Code that expects the answer in the
  // same frame would break here.
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(sink.Contains("nhan qua`"));
  Run(2);
  EXPECT_EQ(got, std::vector<bool>{true});
  EXPECT_EQ(calledAt, rewardedAt + 1);
  EXPECT_EQ(Reports().back(), "video_ads_watch rewarded x2reward_endgame watched");
  EXPECT_EQ(Reports().size(), 3u);
  // This line belongs to the path of an ad closed early, which the next test covers, and must not
  // appear after a reward.
  EXPECT_FALSE(sink.Contains("bo qua`"));
  // One load on the reward, one on the close; the second replaced the first.
  EXPECT_EQ(AdRecords("create", "rewarded") - createdBefore, 2);
  // The load that began on the close needs its own second before an ad is available again.
  Run(1.1f);
  EXPECT_TRUE(manager->IsRewardVideoAvailable());
}

TEST_F(AdsGame, ARewardedAdClosedEarlyAnswersFalseOneFrameAfterTheCloseAndStillReportsWatched) {
  Start("watch=close-early");
  Run(1.1f);
  std::vector<bool> got;
  long calledAt = -1;
  manager->ShowRewardedVideo("revive", [&](bool ok) {
    got.push_back(ok);
    calledAt = engine->frame();
  });
  long closedAt = -1;
  // Watches for the close frame by frame, for at most 240 frames, so that calledAt can be compared
  // with an exact frame number.
  for (int i = 0; i < 4 * 60 && closedAt < 0; ++i) {
    Frames(1);
    if (AdRecords("closed", "rewarded") > 0) closedAt = engine->frame();
  }
  ASSERT_GT(closedAt, 0);
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(sink.Contains("bo qua`"));
  // The first frame brings the answer, and the second shows that it is not given twice.
  Frames(2);
  EXPECT_EQ(got, std::vector<bool>{false});
  EXPECT_EQ(calledAt, closedAt + 1);
  // The bool is what tells this outcome from a full view: no reward was recorded, yet the watch
  // report below reads the same as for an ad seen to its end.
  EXPECT_EQ(AdRecords("reward"), 0);
  EXPECT_EQ(Reports().back(), "video_ads_watch rewarded revive watched");
}

TEST_F(AdsGame, SixFailedRewardedLoadsInARowAndThenNoMore) {
  Start("fill=0");
  // A load takes one second and the wait before the next one another second, so the failures fall
  // at about 1, 3, 5, 7, 9 and 11 seconds.
  Run(12);
  EXPECT_EQ(network().loadsStarted(AdFormat::Rewarded), 6);
  EXPECT_EQ(sink.Count("reward failed to load"), 6);
  // The counter holds retries, not loads: the first load plus five retries makes six.
  EXPECT_EQ(manager->flags().currentRetryRewardedVideo, 5);
  // The failed banner and interstitial are not retried.
  EXPECT_EQ(network().loadsStarted(AdFormat::Interstitial), 1);
  EXPECT_EQ(network().loadsStarted(AdFormat::Banner), 1);
  for (const char* placement : {"revive", "addkey_openchest"}) {
    // Starts as true, so a callback that did not run fails the check as well.
    bool answer = true;
    manager->ShowRewardedVideo(placement, [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
  }
  std::vector<bool> loads;
  manager->OnLoadReward = [&](bool ok) { loads.push_back(ok); };
  // Five seconds would let a new load finish and reach OnLoadReward. The empty list shows that
  // neither the waiting nor the two requests above started one.
  Run(5);
  EXPECT_TRUE(loads.empty());

  // A load that fills again resets the count.
  sink.Clear();
  // Start builds the new engine before it assigns it over the old one. Without this reset two
  // engines, and two managers competing for Ins, would exist at the same time.
  engine.reset();
  Start("fail=3");
  Run(9);  // three failures, each a one-second load and a one-second wait
  // The loads end at about 1, 3, 5 and 7 seconds. The fourth fills, and no further load follows
  // while that ad waits to be shown.
  EXPECT_EQ(network().loadsStarted(AdFormat::Rewarded), 4);
  EXPECT_TRUE(manager->IsRewardVideoAvailable());
  EXPECT_EQ(manager->flags().currentRetryRewardedVideo, 0);
}

TEST_F(AdsGame, ATappedBannerGoesAwayForTwentySecondsAndComesBackByItself) {
  Start();
  Run(1.1f);
  ASSERT_NE(network().banner(), nullptr);
  ASSERT_NE(network().overlay(), nullptr);
  // Tap its middle, in canvas coordinates, as a player would.
  const Vector2 at = network().overlay()->bannerRect()->screenRect().center();
  // Input scripts take canvas units on a 720 by 1280 canvas, while the rectangle is in screen
  // pixels. On a screen 1080 wide, x = 540 becomes 540 * 720 / 1080 = 360.
  const Vector2 canvas{at.x * 720.0f / Input::screenWidth(), at.y * 1280.0f / Input::screenHeight()};
  engine->script.Add({engine->frame() + 1, InputScript::Event::Down, canvas, {}});
  engine->script.Add({engine->frame() + 3, InputScript::Event::Up, canvas, {}});
  // Covers the press in frame 1 and the release in frame 3, with one frame to spare.
  Frames(4);
  EXPECT_TRUE(sink.Contains("HandleAdOpened event received"));
  EXPECT_EQ(network().banner(), nullptr);
  EXPECT_FALSE(manager->flags().isCanShowBanner);
  EXPECT_TRUE(manager->bannerView->destroyed());  // it was never shown on request: destroyed, kept
  // During the pause a request just logs its refusal. It does not bring the banner back early.
  manager->ShowBanner();
  EXPECT_TRUE(sink.Contains("can't show because cooldown show"));
  EXPECT_EQ(network().banner(), nullptr);

  // Together with the next step this brackets the twenty seconds: still gone at about 19.8, back
  // by about 20.1.
  Run(19.8f);
  EXPECT_EQ(network().banner(), nullptr);
  Run(0.3f);
  EXPECT_NE(network().banner(), nullptr);
  EXPECT_TRUE(manager->flags().isCanShowBanner);
  EXPECT_TRUE(manager->flags().bannerLoaded);
}

TEST_F(AdsGame, WithoutStartBannerTheBannerIsTakenAwayAsSoonAsItLoads) {
  // The setting does not stop the load. The banner is still requested and takes effect on the flag
  // once it has arrived.
  Start("", [](ManagerAds& m) { m.isStartBanner = false; });
  Run(1.1f);
  EXPECT_TRUE(sink.Contains("banner on load"));
  EXPECT_EQ(network().banner(), nullptr);
  EXPECT_TRUE(manager->flags().hideBanner);
  ASSERT_TRUE(manager->bannerView);
  EXPECT_TRUE(manager->bannerView->destroyed());
  // Asking for it brings it back, and from then on it is hidden rather than destroyed.
  manager->ShowBanner();
  EXPECT_NE(network().banner(), nullptr);
  manager->HideBanner();
  EXPECT_EQ(network().banner(), nullptr);
  // A hidden and a destroyed banner both leave network().banner() null, so destroyed() is needed
  // to tell them apart.
  EXPECT_FALSE(manager->bannerView->destroyed());
}

TEST_F(AdsGame, AFullScreenAdStopsTheGamesTimeAndSoundUntilItCloses) {
  Start();
  Run(1.1f);
  manager->ShowRewardedVideo("revive", [](bool) {});
  // One frame lets the pause take hold before the game time is sampled.
  Frames(1);
  const float gameTime = Time::time;
  AudioSystem& audio = engine->scene.System<AudioSystem>();
  EXPECT_TRUE(audio.muted());
  Run(3);
  EXPECT_FLOAT_EQ(Time::time, gameTime);
  Run(3);  // the viewer closes it after the reward
  EXPECT_EQ(network().fullScreen(), nullptr);
  EXPECT_FALSE(audio.muted());
  // The ad closed somewhere within the last three seconds, and this adds a full second of running
  // time. The check below asks for 0.9 to leave room for rounding.
  Run(1);
  EXPECT_GT(Time::time, gameTime + 0.9f);
}

TEST_F(AdsGame, UnderAFullScreenAdTheGameSeesNoPress) {
  Start("watch=none");
  Run(1.1f);
  manager->ShowInterstitial("end_game", nullptr, nullptr);
  // A tap in the middle of the screen lands on the ad's card, not on the game.
  engine->script.Add({engine->frame() + 1, InputScript::Event::Down, {360, 640}, {}});
  engine->script.Add({engine->frame() + 3, InputScript::Event::Up, {360, 640}, {}});
  bool gameSawPress = false;
  // Looks at the input late in each frame and gathers it with |=, so a press seen in a single
  // frame is not lost by the time of the check.
  engine->loop.lateHooks.push_back([&] { gameSawPress |= Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0); });
  Frames(4);
  EXPECT_FALSE(gameSawPress);
  // The tap was not swallowed without effect: the ad took it as a click.
  EXPECT_EQ(AdRecords("click"), 1);
  Run(10);  // nobody closes it
  ASSERT_NE(network().fullScreen(), nullptr);
  // The close button, once it shows.
  const Vector2 at = network().overlay()->closeButtonRect()->screenRect().center();
  const Vector2 canvas{at.x * 720.0f / Input::screenWidth(), at.y * 1280.0f / Input::screenHeight()};
  engine->script.Add({engine->frame() + 1, InputScript::Event::Down, canvas, {}});
  engine->script.Add({engine->frame() + 3, InputScript::Event::Up, canvas, {}});
  Frames(4);
  EXPECT_EQ(network().fullScreen(), nullptr);
  // The press that closes the ad must not leak through to the game either, although the ad
  // disappears because of it.
  EXPECT_FALSE(gameSawPress);
  // The hook refers to a local variable, and the engine lives on until TearDown, so it is taken
  // off here. pop_back relies on it still being the last hook in the list.
  engine->loop.lateHooks.pop_back();
}

TEST_F(AdsGame, StoreLinksOpenTheStorePagesAndShareDoesNothingHere) {
  Start("store=store.example.org,app=com.example.fistline");
  std::vector<std::string> opened;
  // Captures the addresses in place of opening them.
  AppBridge::SetOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  manager->RateApp();
  manager->MoreGame();
  manager->ShareApp();
  // The opener refers to the local list and is set through a static call, so it would outlast this
  // test. The store settings are reset for the same reason.
  AppBridge::SetOpener(nullptr);
  AppBridge::Configure(AdSettings{});
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example.org/store/apps/details?id=com.example.fistline",
                                               "https://store.example.org/store/apps/developer?id=" + manager->ID_MORE}));
  const auto shares = sink.RecordsOf("share");
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_FALSE(shares[0].fields["shared"].get<bool>());
}

TEST_F(AdsGame, LogEventGoesToTheSecondAnalyticsSdkWithItsOneParameter) {
  Start();
  // The int32_t cast fixes the kind of the value, which the typed form below shows as "int".
  manager->LogEvent("shop_open", {"hand", int32_t(3)});
  const auto logged = sink.RecordsOf("logEvent");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].fields["name"], "shop_open");
  EXPECT_EQ(logged[0].fields["params"].dump(), R"({"hand":{"int":3}})");
  EXPECT_EQ(FirstRecord("event", "name", "shop_open"), -1);  // not the first SDK's
}

TEST_F(AdsGame, ASecondManagerRemovesItselfAndTheFirstKeepsServing) {
  Start();
  auto* second = engine->scene.CreateGameObject("ManagerAds (copy)")->AddComponent<ManagerAds>();
  // The duplicate is gone after this frame, so the pointer to it must not be used from here on.
  Frames(1);
  EXPECT_EQ(ManagerAds::Ins, manager);
  EXPECT_EQ(engine->scene.Find("ManagerAds (copy)"), nullptr);
  (void)second;
  // The first manager's loads were under way when the duplicate came, and they still arrive.
  Run(1.1f);
  EXPECT_TRUE(manager->IsRewardVideoAvailable());
}

}  // namespace
}  // namespace fl
