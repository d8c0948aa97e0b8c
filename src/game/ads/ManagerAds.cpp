// The ad manager: start-up, the three requests, their handlers, the game's requests.
#include "game/ads/ManagerAds.h"

#include "game/analytics/SendEventManager.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace fl {

namespace {

// Every request and callback of the manager goes to the trace beside the SDK's own records.
// The default is null, not an empty object, so a call made while nothing traces allocates nothing.
void TraceAd(const std::string& event, const char* format, nlohmann::json fields = nullptr) {
  if (!Log::Tracing()) return;
  // Indexing a null json value by a string key turns it into an object, so the null default works
  // here. A caller's own fields must already be an object, because nlohmann refuses string keys on
  // any other type that isn't null.
  fields["event"] = event;
  fields["format"] = format;
  Log::Trace("ad", fields);
}

// A request's trace fields: its placement, when it has one, and what became of it.
nlohmann::json Outcome(const std::string* placement, const char* outcome) {
  nlohmann::json fields;
  // Without a placement the key is left out rather than written as an empty string, so the two
  // kinds of request stay distinct in the trace.
  if (placement) fields["placement"] = *placement;
  fields["outcome"] = outcome;
  return fields;
}

}  // namespace

const char* ManagerAds::MaxAdContentName(MaxAdContent value) {
  switch (value) {
    case MaxAdContent::Unspecified: return "Unspecified";
    case MaxAdContent::G: return "G";
    case MaxAdContent::MA: return "MA";
    case MaxAdContent::PG: return "PG";
    case MaxAdContent::T: return "T";
  }
  // The switch has no default, so compilers that check enum switches can point out an unhandled
  // enumerator. This return covers a value outside the enumerators, such as a bad cast from scene
  // data.
  return "Unspecified";
}

void ManagerAds::Awake() {
  // The first manager stays for the whole run; a later copy removes itself.
  if (Ins && Ins != this) {
    gameObject->scene().Destroy(gameObject);
    // The copy never becomes Ins, so its own OnDestroy returns at once and leaves the first
    // manager's ads and availability hook alone.
    return;
  }
  Ins = this;
  // The hook captures nothing and reads Ins on each call, so it answers false rather than reaching
  // through a null instance.
  SendEventManager::rewardVideoAvailable = [] { return Ins && Ins->IsRewardVideoAvailable(); };
}

void ManagerAds::OnDestroy() {
  if (Ins != this) return;
  // No SDK event may reach a freed manager.
  for (AdHandle* h : {static_cast<AdHandle*>(bannerView.get()), static_cast<AdHandle*>(interstitial.get()),
                      static_cast<AdHandle*>(rewardBasedVideo.get())}) {
    // A slot is null when its request never created a handle, for instance when no SDK was
    // installed at Start.
    if (!h) continue;
    // The handlers hold a raw this, so they are cleared before Destroy; an event raised during the
    // destruction then finds no one to call.
    h->OnAdLoaded.Clear();
    h->OnAdFailedToLoad.Clear();
    h->OnAdOpening.Clear();
    h->OnAdClosed.Clear();
    h->Destroy();
  }
  // Only the rewarded handle gets this subscription, so it is cleared apart from the four events
  // the loop handles.
  if (rewardBasedVideo) rewardBasedVideo->OnUserEarnedReward.Clear();
  Ins = nullptr;
  SendEventManager::rewardVideoAvailable = nullptr;
}

void ManagerAds::Start() {
  // No interstitial has closed yet, so the first request with a placement must not find the pause
  // active.
  isCanShowFull = true;
  maxAdContentRating = MaxAdContentRatingFrom(MaxAdContentName(maxAdContent));
  AdSdk* sdk = AdSdk::Current();
  // Leaving here keeps all three handles null. The availability checks then answer false, and show
  // requests take their not-loaded path, so callers still get their callback.
  if (!sdk) {
    Debug::LogWarning("ManagerAds: no advertising SDK is installed; no ad will load");
    return;
  }
  // The callback only logs adapter states. The requests below are made without waiting for it.
  sdk->Initialize([](const AdapterStatusMap& adapters) {
    for (const auto& [name, status] : adapters) {
      if (status.initializationState == AdapterState::NotReady)
        Debug::Log("Adapter: " + name + " not ready.");
      else if (status.initializationState == AdapterState::Ready)
        Debug::Log("Adapter: " + name + " is initialized.");
    }
  });
  requestConfiguration = RequestConfiguration::Builder()
                             .SetTagForChildDirectedTreatment(forChildren)
                             .SetTagForUnderAgeOfConsent(underAgeOfConsent)
                             .SetMaxAdContentRating(maxAdContentRating)
                             .build();
  // Consent and the request configuration are handed over before the three requests, so that the
  // first loads are already made under them.
  for (const std::string& partner : AdSdk::mediationPartners()) sdk->SetMediationConsent(partner, true);
  sdk->SetRequestConfiguration(requestConfiguration);
  RequestRewardBasedVideo();
  RequestInterstitial();
  RequestBanner();
}

const std::string& ManagerAds::UnitFor(AdFormat format) const {
  // The test switch overrides the configured ids for every format, so it is checked first.
  if (isUsingTestAds) return AdSdk::TestUnitId(format);
  return format == AdFormat::Banner ? ID_BANNER : format == AdFormat::Interstitial ? ID_FULL : ID_REWARD;
}

// ---- rewarded ----

void ManagerAds::RequestRewardBasedVideo() {
  AdSdk* sdk = AdSdk::Current();
  if (!sdk) return;
  // The member holds one rewarded handle at a time. The old one is destroyed explicitly before the
  // assignment below replaces it, since after that nothing here could reach it.
  if (rewardBasedVideo) rewardBasedVideo->Destroy();
  rewardBasedVideo = sdk->CreateRewarded(UnitFor(AdFormat::Rewarded));
  rewardBasedVideo->OnAdLoaded += [this] { HandleRewardBasedVideoLoaded(); };
  rewardBasedVideo->OnAdFailedToLoad += [this](const AdError& e) { HandleRewardBasedVideoFailedToLoad(e); };
  rewardBasedVideo->OnUserEarnedReward += [this](const Reward& r) { HandleRewardBasedVideoRewarded(r); };
  rewardBasedVideo->OnAdClosed += [this] { HandleRewardBasedVideoClosed(); };
  rewardBasedVideo->OnAdOpening += [this] { HandleRewardBasedVideoOpened(); };
  // Loading comes last, after all the subscriptions, so even a load that finishes or fails at once
  // reaches the handlers.
  rewardBasedVideo->LoadAd(AdRequest{});
}

void ManagerAds::HandleRewardBasedVideoLoaded() {
  // A successful load gives the next run of failures its full number of retries again.
  currentRetryRewardedVideo = 0;
  if (OnLoadReward) OnLoadReward(true);
  Debug::Log("reward on load");
}

void ManagerAds::HandleRewardBasedVideoFailedToLoad(const AdError&) {
  Debug::Log("reward failed to load");
  if (OnLoadReward) OnLoadReward(false);
  StartCoroutine(RetryRewardedVideo());
}

Routine ManagerAds::RetryRewardedVideo() {
  // The count grows with each retry and only a successful load resets it. With maxRetryCount at 3,
  // the first three failures in a row raise it to 1, 2 and 3 and each load again; the fourth finds
  // 3 >= 3 and stops.
  if (currentRetryRewardedVideo >= maxRetryCount) co_return;
  currentRetryRewardedVideo += 1;
  // The wait spaces out the attempts, and it also means the failed handle is replaced after its
  // own failure event has returned.
  co_await Wait(1);
  RequestRewardBasedVideo();
}

void ManagerAds::HandleRewardBasedVideoOpened() { Debug::Log("OpenReward"); }

void ManagerAds::HandleRewardBasedVideoRewarded(const Reward&) {
  // RewardedVideo sets this flag to true. Lowering it here tells the close handler that the
  // outcome is already settled, so it doesn't also report false.
  triggerCompleteMethod = false;
  RequestRewardBasedVideo();
  Debug::Log("nhan qua`");
  StartCoroutine(CompleteMethodRewardedVideo(true));
}

void ManagerAds::HandleRewardBasedVideoClosed() {
  RequestRewardBasedVideo();
  // The flag is still true only when no reward came since the request, so the player closed the
  // video early and the callback gets false.
  if (triggerCompleteMethod) {
    Debug::Log("bo qua`");
    StartCoroutine(CompleteMethodRewardedVideo(false));
  }
}

Routine ManagerAds::CompleteMethodRewardedVideo(bool val) {
  // Waiting a frame lets the SDK's event return before the game's callback runs, which may change
  // screens or ask for another ad.
  co_await NextFrame();
  // A completion that finds no callback, because none was given or an earlier one has used it,
  // ends without a trace or a report.
  if (!OnCompleteRewardMethod) co_return;
  TraceAd("callback", "rewarded", {{"placement", placementReward}, {"reward", val}});
  auto callback = OnCompleteRewardMethod;  // a copy: the callback may make a new request
  callback(val);
  if (!placementReward.empty()) {
    if (SendEventManager::ins)
      SendEventManager::ins->SendVideoAdsWatch("rewarded", placementReward, ResultVideoAdsWatch::watched);
    // Clearing the name keeps a later request without a placement from being reported under this
    // one.
    placementReward.clear();
  }
  OnCompleteRewardMethod = nullptr;
}

void ManagerAds::ShowRewardedVideo(const std::string& placement, std::function<void(bool)> callback) {
  RewardedVideo(&placement, std::move(callback));
}

void ManagerAds::ShowRewardedVideo(std::function<void(bool)> callback) { RewardedVideo(nullptr, std::move(callback)); }

void ManagerAds::RewardedVideo(const std::string* placement, std::function<void(bool)> callback) {
  // A null placement marks a request made without one; both public overloads meet here.
  if (placement) placementReward = *placement;
  // The callback is copied, not moved, because the not-loaded path below still calls the local
  // one.
  OnCompleteRewardMethod = callback;
  triggerCompleteMethod = true;
  // Only a request with a placement is reported.
  if (placement && SendEventManager::ins) SendEventManager::ins->SendVideoAvailableReward(placementReward);
  if (IsRewardVideoAvailable()) {
    TraceAd("request", "rewarded", Outcome(placement, "shown"));
    if (placement && SendEventManager::ins) SendEventManager::ins->SendAdsStarted("rewarded", placementReward);
    rewardBasedVideo->Show(placement ? placementReward : std::string());
    return;
  }
  TraceAd("request", "rewarded", Outcome(placement, "not_loaded"));
  if (!callback) return;
  if (placement) TraceAd("callback", "rewarded", {{"placement", *placement}, {"reward", false}});
  // With no ad ready the callback runs inside this call, not a frame later, so a caller must be
  // prepared for it before ShowRewardedVideo returns.
  callback(false);
}

bool ManagerAds::IsRewardVideoAvailable() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

// ---- interstitial ----

void ManagerAds::RequestInterstitial() {
  AdSdk* sdk = AdSdk::Current();
  if (!sdk) return;
  if (interstitial) interstitial->Destroy();
  interstitial = sdk->CreateInterstitial(UnitFor(AdFormat::Interstitial));
  interstitial->OnAdLoaded += [this] { HandleInterstitialLoaded(); };
  interstitial->OnAdFailedToLoad += [this](const AdError& e) { HandleInterstitialFailedToLoad(e); };
  interstitial->OnAdClosed += [this] { HandleInterstitialClosed(); };
  interstitial->OnAdOpening += [this] { HandleInterstitialOpened(); };
  // As with the rewarded video, the old handle goes first and the load starts only once every
  // handler is attached.
  interstitial->LoadAd(AdRequest{});
}

void ManagerAds::HandleInterstitialLoaded() { Debug::Log("inter load sucess"); }
void ManagerAds::HandleInterstitialFailedToLoad(const AdError&) { Debug::Log("inter failed to load"); }
void ManagerAds::HandleInterstitialOpened() { Debug::Log("OpenVideo"); }

void ManagerAds::HandleInterstitialClosed() {
  // A shown interstitial is spent, so the next one starts loading at once and has the whole pause
  // to arrive.
  RequestInterstitial();
  Debug::Log("admob close");
  if (OnInterstitialClosed) {
    TraceAd("callback", "interstitial", {{"placement", placementInter}, {"on", "closed"}});
    // The copy keeps the function alive while it runs, even if it assigns OnInterstitialClosed
    // itself.
    auto callback = OnInterstitialClosed;
    callback();
    OnInterstitialClosed = nullptr;
    if (!placementInter.empty()) {
      if (SendEventManager::ins)
        SendEventManager::ins->SendVideoAdsWatch("interstital", placementInter, ResultVideoAdsWatch::watched);
      placementInter.clear();
    }
  }
  isCanShowFull = false;
  // One pause at a time: a close during a pause starts it again rather than
  // leaving an older one to cut the new one short.
  if (fullPause_) StopCoroutine(fullPause_);
  fullPause_ = StartCoroutine(DelayReshowFull());
}

Routine ManagerAds::DelayReshowFull() {
  // Requests without a placement ignore the pause, so an ad can close during one. With a wait of
  // 30, closes at 0 and 20 let placement requests through again at 50, not at 30.
  co_await Wait(timeToReshowFull);
  isCanShowFull = true;
}

void ManagerAds::ShowInterstitial(const std::string& placement, std::function<void()> callback,
                                  std::function<void()> cooldownShow) {
  Interstitial(&placement, std::move(callback), std::move(cooldownShow));
}

// No cooldownShow is needed here, as a request without a placement never enters the cooldown
// branch.
void ManagerAds::ShowInterstitial(std::function<void()> callback) { Interstitial(nullptr, std::move(callback), nullptr); }

void ManagerAds::Interstitial(const std::string* placement, std::function<void()> callback,
                              std::function<void()> cooldownShow) {
  if (placement) placementInter = *placement;
  OnInterstitialClosed = callback;
  // Only a request with a placement waits for the pause and is reported.
  if (placement && !isCanShowFull) {
    TraceAd("request", "interstitial", Outcome(placement, "cooldown"));
    // During the pause no ad is shown, even if one is loaded; cooldownShow, when given, is called
    // at once.
    if (cooldownShow) cooldownShow();
    return;
  }
  if (IsInterstitialAvailable()) {
    TraceAd("request", "interstitial", Outcome(placement, "shown"));
    interstitial->Show(placement ? placementInter : std::string());
    if (placement && SendEventManager::ins) {
      SendEventManager::ins->SendAdsStarted("interstitial", placementInter);
      SendEventManager::ins->SendVideoAvailableInter(*placement, true);
    }
    return;
  }
  TraceAd("request", "interstitial", Outcome(placement, "not_loaded"));
  if (callback) {
    if (placement) TraceAd("callback", "interstitial", {{"placement", *placement}, {"on", "not_loaded"}});
    // The caller continues immediately when there is no ad, so game flow that waits for the close
    // isn't held up.
    callback();
  }
  if (placement && SendEventManager::ins) SendEventManager::ins->SendVideoAvailableInter(*placement, false);
}

bool ManagerAds::IsInterstitialAvailable() const { return interstitial && interstitial->IsLoaded(); }

// ---- banner ----

void ManagerAds::RequestBanner() {
  AdSdk* sdk = AdSdk::Current();
  if (!sdk) return;
  if (bannerView) bannerView->Destroy();
  // Any type other than Banner gets the smart size.
  const AdSize size = bannerType == BannerType::Banner ? AdSize::Banner : AdSize::SmartBanner;
  bannerView = sdk->CreateBanner(UnitFor(AdFormat::Banner), size, AdPosition::Bottom);
  bannerView->OnAdLoaded += [this] { HandleAdLoaded(); };
  bannerView->OnAdFailedToLoad += [this](const AdError& e) { HandleAdFailedToLoad(e); };
  bannerView->OnAdOpening += [this] { HandleAdOpened(); };
  bannerView->OnAdClosed += [this] { HandleAdClosed(); };
  bannerView->LoadAd(AdRequest{});
}

void ManagerAds::HandleAdLoaded() {
  Debug::Log("banner on load");
  if (!isStartBanner) HideBanner();
}

void ManagerAds::HandleAdFailedToLoad(const AdError& error) {
  Debug::Log("banner : HandleFailedToReceiveAd event received with message: " + error.message);
}

void ManagerAds::HandleAdOpened() {
  Debug::Log("HandleAdOpened event received");
  // This calls TakeBannerAway and not HideBanner, because hideBanner records the game's own
  // choice. Left as it was, it lets the banner return by itself after the pause.
  TakeBannerAway();
  isCanShowBanner = false;
  // An older pause is stopped first, or it would lift the block before the new one has run its
  // time.
  if (bannerPause_) StopCoroutine(bannerPause_);
  bannerPause_ = StartCoroutine(DelayAutoShowBanner());
}

void ManagerAds::HandleAdClosed() { Debug::Log("HandleAdClosed event received"); }

void ManagerAds::TakeBannerAway() {
  if (!bannerView) return;
  if (bannerLoaded)
    bannerView->Hide();
  else
    bannerView->Destroy();  // the destroyed handle stays in bannerView
}

void ManagerAds::HideBanner() {
  // The flag outlasts the pause: AutoShowBanner checks it, so a banner the game hid isn't brought
  // back by the timer.
  hideBanner = true;
  TakeBannerAway();
}

void ManagerAds::ShowBanner() {
  // A request during the pause is dropped before hideBanner changes, so the flag keeps the last
  // choice that was accepted.
  if (!isCanShowBanner) {
    Debug::Log("can't show because cooldown show");
    return;
  }
  hideBanner = false;
  PutBannerUp();
}

void ManagerAds::PutBannerUp() {
  bannerLoaded = false;
  if (!bannerView) {
    RequestBanner();
    return;
  }
  bannerLoaded = true;
  bannerView->Show();
}

Routine ManagerAds::DelayAutoShowBanner() {
  co_await Wait(timeToAutoShow);
  // The block must be lifted before AutoShowBanner runs, since that method checks the same flag.
  isCanShowBanner = true;
  if (isAutoShowBannerAfterCloseAds) AutoShowBanner();
}

void ManagerAds::AutoShowBanner() {
  if (hideBanner) {
    Debug::Log("can't show because banner is hide");
    return;
  }
  if (isCanShowBanner) PutBannerUp();
}

// ---- the second analytics SDK ----

void ManagerAds::LogEvent(const std::string& nameEv, const Parameter& parameter) {
  AnalyticsSdk* sdk = AnalyticsSdk::EventLog();
  if (!sdk) {
    Debug::LogWarning("ManagerAds: no event log SDK for \"" + nameEv + "\"");
    return;
  }
  AnalyticsParams params;
  // Each event carries exactly one parameter, the pair passed in.
  params.Set(parameter.name, parameter.value);
  sdk->ReportEvent(nameEv, params);
}

ManagerAds::Flags ManagerAds::flags() const {
  // The values are matched to the members of Flags by position. Several neighbours are bools, so a
  // changed order would still compile and silently swap them. The callback is reported only as set
  // or not set.
  return {isCanShowFull,      isCanShowBanner,    hideBanner,    bannerLoaded,
          triggerCompleteMethod, currentRetryRewardedVideo, maxRetryCount, placementReward,
          maxAdContentRating, static_cast<bool>(OnCompleteRewardMethod)};
}

}  // namespace fl
