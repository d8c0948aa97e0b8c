// The local ad network on its own: loads and their failures, the shown ads'
// clocks, the banner, the simulated viewer, the settings; and the overlay's taps
// on a real scene.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace fl;

namespace {

// What a handle raised, in order: "loaded", "failed: <text>", "opening", "reward", "closed".
struct Recorder {
  std::vector<std::string> events;
  // The handlers capture this Recorder by pointer, so it must stay in place for as long as the
  // handle can raise events. Only a RewardedAd has a reward event, hence the cast.
  void Watch(AdHandle& h) {
    h.OnAdLoaded += [this] { events.push_back("loaded"); };
    h.OnAdFailedToLoad += [this](const AdError& e) { events.push_back("failed: " + e.message); };
    h.OnAdOpening += [this] { events.push_back("opening"); };
    h.OnAdClosed += [this] { events.push_back("closed"); };
    if (auto* r = dynamic_cast<RewardedAd*>(&h)) r->OnUserEarnedReward += [this](const Reward&) { events.push_back("reward"); };
  }
};

// Starts from the default settings, so a test names just the values it cares about. A typo in the
// text fails the test here instead of quietly running with defaults.
AdSettings With(const std::string& text) {
  AdSettings s;
  EXPECT_TRUE(s.Apply(text));
  return s;
}

// Rounds to whole ticks of a sixtieth of a second: 1.9 seconds become 114 ticks and 0.2 become 12.
// Half a tick is added before the cast so that float error cannot drop one.
void Advance(LocalAdNetwork& n, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) n.Tick(1.0f / 60);
}

}  // namespace

TEST(LocalAdNetwork, ALoadEndsAfterItsDelayAndFillsOrFailsWithAText) {
  LocalAdNetwork n(With("load=2"));
  auto ad = n.CreateInterstitial(AdSdk::testInterstitialId);
  Recorder r;
  r.Watch(*ad);
  ad->LoadAd({});
  Advance(n, 1.9f);
  EXPECT_TRUE(r.events.empty());
  EXPECT_FALSE(ad->IsLoaded());
  // 114 ticks stayed short of the 2 second delay; these 12 bring the clock to 2.1 and past it.
  Advance(n, 0.2f);
  EXPECT_EQ(r.events, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(ad->IsLoaded());

  // No fill, and an empty unit identifier, each fail with their own text.
  LocalAdNetwork empty(With("fill=0,load=0"));
  auto none = empty.CreateRewarded("local-test/rewarded");
  auto blank = empty.CreateRewarded("");
  Recorder a, b;
  a.Watch(*none);
  b.Watch(*blank);
  none->LoadAd({});
  blank->LoadAd({});
  // Even with no delay the answer comes from Tick, so one step ends both loads.
  empty.Tick(1.0f / 60);
  ASSERT_EQ(a.events.size(), 1u);
  // rfind with position 0 matches only at the start, which makes this a prefix test.
  EXPECT_EQ(a.events[0].rfind("failed: No fill", 0), 0u) << a.events[0];
  ASSERT_EQ(b.events.size(), 1u);
  EXPECT_NE(b.events[0].find("unit identifier is empty"), std::string::npos) << b.events[0];
}

TEST(LocalAdNetwork, TheFirstNLoadsOfEachFormatFailThenTheyFill) {
  LocalAdNetwork n(With("fail=2,load=0"));
  auto rewarded = n.CreateRewarded("r");
  auto banner = n.CreateBanner("b", AdSize::SmartBanner, AdPosition::Bottom);
  Recorder r, b;
  r.Watch(*rewarded);
  b.Watch(*banner);
  // Loads one to three: the first two use up fail=2 and the third fills. Each is answered by its
  // own tick before the next begins.
  for (int i = 0; i < 3; ++i) {
    rewarded->LoadAd({});
    n.Tick(1.0f / 60);
  }
  banner->LoadAd({});
  n.Tick(1.0f / 60);
  ASSERT_EQ(r.events.size(), 3u);
  EXPECT_NE(r.events[0].find("test failure 1 of 2"), std::string::npos) << r.events[0];
  EXPECT_NE(r.events[1].find("test failure 2 of 2"), std::string::npos) << r.events[1];
  EXPECT_EQ(r.events[2], "loaded");
  EXPECT_EQ(b.events.size(), 1u);  // the banner's first load fails on its own count
  // Failed loads count as started too.
  EXPECT_EQ(n.loadsStarted(AdFormat::Rewarded), 3);
}

TEST(LocalAdNetwork, AFillShareBetweenZeroAndOneFillsAboutThatShareReproducibly) {
  // Each call builds a new network, so the result depends on the seed alone and not on draws made
  // by an earlier run.
  auto fills = [](uint64_t seed) {
    LocalAdNetwork n(With("fill=0.3,load=0"), seed);
    auto ad = n.CreateInterstitial("i");
    int filled = 0;
    ad->OnAdLoaded += [&] { ++filled; };
    for (int i = 0; i < 1000; ++i) {
      ad->LoadAd({});
      n.Tick(1.0f / 60);
    }
    return filled;
  };
  int filled = fills(7);
  // A share of 0.3 over 1000 loads should give about 300. The margin of 50 is more than three
  // standard deviations (about 14.5), and the fixed seed keeps the result from varying between
  // runs.
  EXPECT_GT(filled, 250);
  EXPECT_LT(filled, 350);
  EXPECT_EQ(fills(7), filled);
}

TEST(LocalAdNetwork, AnInterstitialClosesOnlyAfterTwoSecondsAndIsShownOnce) {
  LocalAdNetwork n(With("load=0"));
  int covering = 0;
  // Adding and subtracting catches an unpaired or repeated call: 1 while the ad covers the screen,
  // 0 after it closes.
  n.onFullScreen = [&](bool on) { covering += on ? 1 : -1; };
  auto ad = n.CreateInterstitial("i");
  Recorder r;
  r.Watch(*ad);
  ad->LoadAd({});
  n.Tick(1.0f / 60);
  ad->Show("end_game");
  EXPECT_EQ(covering, 1);
  EXPECT_FALSE(ad->IsLoaded());  // the shown ad is used up
  ASSERT_NE(n.fullScreen(), nullptr);
  EXPECT_EQ(n.fullScreen()->placement, "end_game");
  n.Tick(1.0f / 60);
  EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "opening"}));
  // With the tick above this makes 109 ticks, about 1.82 seconds, still under the two second wait.
  // The next 12 make 121, about 2.02, and closing is allowed.
  Advance(n, 1.8f);
  EXPECT_FALSE(n.fullScreen()->canClose);
  // A refused close returns false and leaves the ad up, so the same call can succeed later.
  EXPECT_FALSE(n.CloseFullScreen());
  Advance(n, 0.2f);
  EXPECT_TRUE(n.fullScreen()->canClose);
  EXPECT_TRUE(n.CloseFullScreen());
  EXPECT_EQ(covering, 0);
  EXPECT_EQ(n.fullScreen(), nullptr);
  EXPECT_EQ(r.events.back(), "closed");
  ad->Show("end_game");  // nothing loaded any more
  EXPECT_EQ(n.fullScreen(), nullptr);
}

TEST(LocalAdNetwork, ARewardComesWhenTheCountdownEndsAndNotWhenClosedBefore) {
  struct Case {
    const char* what;
    float closeAfter;
    std::vector<std::string> events;
  } cases[] = {
      {"watched to the end", 5.3f, {"loaded", "opening", "reward", "closed"}},
      {"closed at three seconds", 3.0f, {"loaded", "opening", "closed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LocalAdNetwork n(With("load=0"));
    auto ad = n.CreateRewarded("r");
    Recorder r;
    r.Watch(*ad);
    ad->LoadAd({});
    n.Tick(1.0f / 60);
    ad->Show("revive");
    Advance(n, c.closeAfter);
    EXPECT_TRUE(n.CloseFullScreen());
    // Brings the early case to six seconds after the show, later than the watched case needed for
    // its reward, so a countdown that kept running after the close would be caught.
    Advance(n, 3);
    EXPECT_EQ(r.events, c.events);
  }
}

TEST(LocalAdNetwork, AShowingAdDestroyedByItsOwnerStillClosesAndSaysSo) {
  LocalAdNetwork n(With("load=0"));
  auto ad = n.CreateRewarded("r");
  Recorder r;
  r.Watch(*ad);
  ad->LoadAd({});
  n.Tick(1.0f / 60);
  ad->Show("revive");
  // The owner asks for the next ad when the reward comes, destroying this handle
  // and letting go of it.
  std::weak_ptr<RewardedAd> watched = ad;
  ad->OnUserEarnedReward += [&](const Reward&) {
    // This runs inside the handle's own event and drops the test's last owning pointer. The
    // network must hold its own reference while the ad is on screen, or the handle would be freed
    // in the middle of raising the event.
    ad->Destroy();
    ad.reset();
  };
  Advance(n, 5.2f);
  ASSERT_FALSE(watched.expired());
  // Destroyed only marks the handle here; the object lives on so that its closed event can still
  // be raised.
  EXPECT_TRUE(watched.lock()->destroyed());
  ASSERT_NE(n.fullScreen(), nullptr);
  EXPECT_TRUE(n.CloseFullScreen());
  EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
  EXPECT_TRUE(watched.expired());  // let go once it is off the screen
  // A destroyed handle's pending load is never answered.
  auto other = n.CreateInterstitial("i");
  Recorder o;
  o.Watch(*other);
  other->LoadAd({});
  other->Destroy();
  Advance(n, 2);
  EXPECT_TRUE(o.events.empty());
}

TEST(LocalAdNetwork, TheSimulatedViewerWatchesClosesEarlyOrClicks) {
  struct Case {
    const char* watch;
    AdFormat format;
    bool rewarded;
    bool clicked;
    // The close is bracketed, not matched exactly: for 5.6 the ad must be open at 5.4 seconds and
    // closed by 5.65.
    float closedBy;  // seconds after the show
  } cases[] = {
      {"full", AdFormat::Rewarded, true, false, 5.6f},
      {"close-early", AdFormat::Rewarded, false, false, 2.1f},
      {"click", AdFormat::Interstitial, false, true, 2.6f},
      {"full", AdFormat::Interstitial, false, false, 2.6f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.watch) + " " + AdFormatName(c.format));
    MemorySink log;
    ScopedSink scope(log);
    LocalAdNetwork n(With(std::string("load=0,watch=") + c.watch));
    // Both arms are converted to the base pointer because the conditional operator needs one
    // common type.
    std::shared_ptr<AdHandle> ad = c.format == AdFormat::Rewarded ? std::shared_ptr<AdHandle>(n.CreateRewarded("r"))
                                                                  : std::shared_ptr<AdHandle>(n.CreateInterstitial("i"));
    bool rewarded = false, closed = false;
    if (auto* r = dynamic_cast<RewardedAd*>(ad.get())) r->OnUserEarnedReward += [&](const Reward&) { rewarded = true; };
    ad->OnAdClosed += [&] { closed = true; };
    ad->LoadAd({});
    n.Tick(1.0f / 60);
    ad->Show("p");
    Advance(n, c.closedBy - 0.2f);
    EXPECT_FALSE(closed);
    Advance(n, 0.25f);
    EXPECT_TRUE(closed);
    EXPECT_EQ(rewarded, c.rewarded);
    bool clickRecord = false;
    // The empty default covers records that have no event field, so other ad records are passed
    // over.
    for (const auto& rec : log.RecordsOf("ad")) clickRecord |= rec.fields.value("event", "") == "click";
    EXPECT_EQ(clickRecord, c.clicked);
  }
}

TEST(LocalAdNetwork, ABannerShowsOnceLoadedHidesAndComesBackWithItsAdAfterADestroy) {
  LocalAdNetwork n(With("load=0"));
  auto banner = n.CreateBanner("b", AdSize::Banner, AdPosition::Bottom);
  Recorder r;
  r.Watch(*banner);
  banner->LoadAd({});
  EXPECT_EQ(n.banner(), nullptr);  // nothing to show before the load
  n.Tick(1.0f / 60);
  ASSERT_NE(n.banner(), nullptr);
  EXPECT_EQ(n.banner()->size, AdSize::Banner);
  // Hiding keeps the loaded ad, so the Show below brings the banner back without another load.
  banner->Hide();
  EXPECT_EQ(n.banner(), nullptr);
  banner->Show();
  EXPECT_NE(n.banner(), nullptr);

  // A tap opens it; the player is back from its page a tick later.
  EXPECT_TRUE(n.TapBanner());
  EXPECT_EQ(r.events.back(), "opening");
  n.Tick(1.0f / 60);
  EXPECT_EQ(r.events.back(), "closed");

  banner->Destroy();
  EXPECT_EQ(n.banner(), nullptr);
  EXPECT_FALSE(n.TapBanner());
  banner->Show();  // this network brings a destroyed banner back with the ad it had
  EXPECT_NE(n.banner(), nullptr);
  EXPECT_FALSE(banner->destroyed());
}

TEST(LocalAdNetwork, PartnerAdaptersAreReadyOnlyWithConsentAndTheCompletionComesInATick) {
  LocalAdNetwork n;
  AdapterStatusMap got;
  n.Initialize([&](const AdapterStatusMap& m) { got = m; });
  // Consent arrives after Initialize and still counts, because the statuses are handed over in the
  // tick that follows.
  n.SetMediationConsent(AdSdk::mediationPartners()[0], true);
  EXPECT_TRUE(got.empty());
  n.Tick(1.0f / 60);
  ASSERT_EQ(got.size(), 3u);
  // The first entry comes before the partners and is ready without any consent. The partner with
  // consent follows it, and the one without stays NotReady.
  EXPECT_EQ(got[0].second.initializationState, AdapterState::Ready);
  EXPECT_EQ(got[1].first, AdSdk::mediationPartners()[0]);
  EXPECT_EQ(got[1].second.initializationState, AdapterState::Ready);
  EXPECT_EQ(got[2].second.initializationState, AdapterState::NotReady);
}

TEST(AdSettings, TheFlagAndTheFileSetEachValueAndSkipBadOnes) {
  struct Case {
    const char* text;
    bool ok;
    float fill, load;
    int fail;
    AdWatch watch;
  } cases[] = {
      {"fill=0.25,load=2,fail=3,watch=close-early", true, 0.25f, 2, 3, AdWatch::CloseEarly},
      {"watch=click", true, 1, 1, 0, AdWatch::Click},
      {"fill=1.5,load=-1,fail=x", false, 1, 1, 0, AdWatch::None},
      {"fill=nan,watch=sometimes,colour=red,loadless", false, 1, 1, 0, AdWatch::None},
      {"fill=0,fail=2,bogus=1", false, 0, 1, 2, AdWatch::None},
      // Blanks around keys and values are not part of them, at either end.
      {"fill= 0.5 , load =2,\tfail=1\t, watch=full ", true, 0.5f, 2, 1, AdWatch::Full},
      {"fill=0.5 ", true, 0.5f, 1, 0, AdWatch::None},
      {"fill=0x1p-1,load=1e1,fail=2.5", false, 1, 10, 0, AdWatch::None},
  };
  Log::SetStderr(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    AdSettings s;
    EXPECT_EQ(s.Apply(c.text), c.ok);
    EXPECT_FLOAT_EQ(s.fill, c.fill);
    EXPECT_FLOAT_EQ(s.load, c.load);
    EXPECT_EQ(s.fail, c.fail);
    EXPECT_EQ(s.watch, c.watch);
  }

  TempDataFolder folder;
  MemorySink log;
  ScopedSink scope(log);
  {
    std::ofstream(folder.path() / "ads.json") << R"({"fill": 0.5, "fail": 2, "watch": "full", "storeHost": "x y",
                                                   "applicationId": "com.example.fist", "load": "soon"})";
  }
  AdSettings s = AdSettings::Load(folder.path());
  EXPECT_FLOAT_EQ(s.fill, 0.5f);
  EXPECT_EQ(s.fail, 2);
  EXPECT_EQ(s.watch, AdWatch::Full);
  EXPECT_TRUE(s.watchSet);
  EXPECT_EQ(s.applicationId, "com.example.fist");
  EXPECT_EQ(s.storeHost, AdSettings{}.storeHost);  // "x y" is no host
  EXPECT_FLOAT_EQ(s.load, AdSettings{}.load);
  EXPECT_EQ(log.lines.size(), 2u);

  // A share written as a number is that number, however small (not "0.000000").
  { std::ofstream(folder.path() / "ads.json") << R"({"fill": 1e-7, "load": 2.5e-3})"; }
  AdSettings small = AdSettings::Load(folder.path());
  EXPECT_EQ(small.fill, 1e-7f);
  EXPECT_EQ(small.load, 2.5e-3f);

  // Thousands of bad items: twenty named, one line for the rest.
  std::string many;
  for (int i = 0; i < 32000; ++i) many += "x" + std::to_string(i) + "=1,";
  log.Clear();
  EXPECT_FALSE(AdSettings().Apply(many + "fill=0.5"));
  ASSERT_EQ(log.lines.size(), size_t(maxNamedBadItems) + 1);
  EXPECT_NE(log.lines.back().text.find("31980 more items skipped"), std::string::npos) << log.lines.back().text;

  // A damaged file means the defaults and a line, and is left as it was.
  { std::ofstream(folder.path() / "ads.json") << "{\"fill\": 0.5,"; }
  log.Clear();
  AdSettings d = AdSettings::Load(folder.path());
  EXPECT_FLOAT_EQ(d.fill, 1);
  EXPECT_EQ(log.lines.size(), 1u);
  std::ifstream in(folder.path() / "ads.json");
  std::string kept((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(kept, "{\"fill\": 0.5,");

  // Nesting a hundred thousand deep, and a file far larger than settings, are refused unread.
  for (const std::string& text : {"{\"fill\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
                                  "{\"fill\": 0.5" + std::string(200 * 1024, ' ') + "}"}) {
    { std::ofstream(folder.path() / "ads.json") << text; }
    log.Clear();
    EXPECT_FLOAT_EQ(AdSettings::Load(folder.path()).fill, 1);
    EXPECT_EQ(log.lines.size(), 1u);
  }
  Log::SetStderr(true);
}

// The overlay on a scene: a press on the banner opens it and never reaches the
// game; under a full-screen ad the game sees no pointer, and the close button
// works once it is shown.
TEST(AdOverlay, PressesOnAnAdBelongToTheAd) {
  Scene scene;
  // Input is process-wide, so state from an earlier test is cleared here and this test's own at
  // the end.
  Input::Reset();
  Input::SetScreenSize(720, 1280);
  // Passing a scene is what gives this network an overlay to draw and tap.
  LocalAdNetwork n(With("load=0"), 1, &scene);
  auto banner = n.CreateBanner("b", AdSize::SmartBanner, AdPosition::Bottom);
  bool opened = false;
  banner->OnAdOpening += [&] { opened = true; };
  banner->LoadAd({});
  n.Tick(1.0f / 60);
  ASSERT_NE(n.overlay(), nullptr);

  // One frame of input, in the order it depends on: Advance makes the queued event current, then
  // ProcessInput lets the ad claim it before the game's queries are read.
  auto press = [&](Vector2 at, PointerEvent::Kind kind) {
    Input::QueuePointer({kind, at});
    Input::Advance();
    n.ProcessInput();
  };
  const Vector2 onBanner = n.overlay()->bannerRect()->screenRect().center();
  // The banner sits at the bottom of a 1280 high screen and its centre is below 100, so y grows
  // upwards.
  EXPECT_LT(onBanner.y, 100);
  press(onBanner, PointerEvent::Down);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  // The claimed press is hidden from the game's button queries only; the raw pointer still reports
  // it.
  EXPECT_TRUE(Input::RawPointer().down);
  press(onBanner, PointerEvent::Up);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(opened);

  // Elsewhere the game gets the press.
  press({360, 640}, PointerEvent::Down);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  press({360, 640}, PointerEvent::Up);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  auto ad = n.CreateRewarded("r");
  bool closed = false;
  ad->OnAdClosed += [&] { closed = true; };
  ad->LoadAd({});
  n.Tick(1.0f / 60);
  ad->Show("addmoney_shop");
  // The label is read after a tick that follows Show, once the overlay has had a chance to take up
  // the new ad.
  n.Tick(1.0f / 60);
  EXPECT_EQ(n.overlay()->placementLabel()->text, "addmoney_shop");
  Advance(n, 0.5f);  // the card has grown in
  const Vector2 close = n.overlay()->closeButtonRect()->screenRect().center();
  press(close, PointerEvent::Down);  // the close button is not there yet: nothing, and nothing for the game
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  press(close, PointerEvent::Up);
  EXPECT_FALSE(closed);
  Advance(n, 1.6f);
  // 1, 30 and 96 ticks make 127, about 2.1 seconds after the show: late enough for the close
  // button, with 3 still on the countdown.
  EXPECT_EQ(n.overlay()->countdownLabel()->text, "3");
  press(close, PointerEvent::Down);
  press(close, PointerEvent::Up);
  // The release that closes the ad is withheld as well, so the game never sees half of a click.
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(closed);
  Input::Reset();
}
