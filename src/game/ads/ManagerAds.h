// The ad manager: the one gateway between the game and the advertising SDK. It
// starts the SDK, keeps a banner, an interstitial and a rewarded ad loaded, shows
// them when a screen asks with its placement, and turns the SDK's events into the
// game's callbacks and analytics reports: 30 s between interstitials, a 20 s
// banner pause after the player opens it, five reloads one second apart for a
// rewarded ad that fails to load, and a rewarded callback one frame after the
// outcome. It also opens the game's store pages (ManagerAdsStore.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/sdk/AdSdk.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/seq/Sequence.h"

namespace fl {

enum class BannerType : int32_t { Banner = 0, SmartBanner = 1 };

// One named parameter of the second analytics SDK's events.
struct Parameter {
  std::string name;
  AnalyticsValue value;
};

class ManagerAds : public Behaviour {
 public:
  // The highest content rating an ad may have; its name goes to the SDK.
  enum class MaxAdContent : int32_t { Unspecified = 0, G = 1, MA = 2, PG = 3, T = 4 };
  static const char* MaxAdContentName(MaxAdContent value);

  static constexpr const char* USE_ADMOB = "USE_ADMOB";
  static constexpr const char* USE_FIREBASE = "USE_FIREBASE";
  static constexpr const char* USE_IAR = "USE_IAR";

  static inline ManagerAds* Ins = nullptr;

  // Settings.
  BannerType bannerType = BannerType::SmartBanner;
  std::string ID_BANNER = AdSdk::testBannerId;        // unit identifiers
  std::string ID_FULL = AdSdk::testInterstitialId;
  std::string ID_REWARD = AdSdk::testRewardedId;
  std::string ID_MORE = "Fistline+Games";             // the developer's page in the store
  // Kept with the settings, read by no code (docs/architecture.md).
  std::string ID_APP = AdSdk::testApplicationId;
  bool isUseAdmob = true, isUseIAR = false, isUseFireBase = true;  // build switches
  bool isStartBanner = true;                          // a loaded banner may stay on screen
  bool isUsingTestAds = false;                       // load the SDK's test units instead of the three settings
  bool isAutoShowBannerAfterCloseAds = true;         // show the banner again when its pause ends
  float timeToAutoShow = 20;                         // seconds of the banner pause
  float timeToReshowFull = 30;                       // seconds of the interstitial pause
  TagForChildDirectedTreatment forChildren = TagForChildDirectedTreatment::Unspecified;
  TagForUnderAgeOfConsent underAgeOfConsent = TagForUnderAgeOfConsent::Unspecified;
  MaxAdContent maxAdContent = MaxAdContent::Unspecified;

  // State the game and the SDK's handlers share.
  std::shared_ptr<BannerView> bannerView;            // empty before the first request
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<RewardedAd> rewardBasedVideo;
  std::function<void(bool)> OnLoadReward;            // told of every rewarded load (true loaded); the game sets none
  RequestConfiguration requestConfiguration;         // built at start-up
  std::string placementInter;                        // placement of the latest interstitial request

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Interstitials. `callback` runs when the ad has closed, or at once when none is
  // loaded; `cooldownShow` runs at once while the interstitial pause runs.
  void ShowInterstitial(const std::string& placement, std::function<void()> callback,
                        std::function<void()> cooldownShow);
  // Without placement, pause or reports.
  void ShowInterstitial(std::function<void()> callback);
  bool IsInterstitialAvailable() const;

  // Rewarded ads: `callback` gets true when the reward was earned.
  void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> callback);
  // Without placement and reports.
  void ShowRewardedVideo(std::function<void(bool)> callback);
  bool IsRewardVideoAvailable() const;

  void ShowBanner();
  void HideBanner();

  // One event with one parameter to the second analytics SDK.
  void LogEvent(const std::string& nameEv, const Parameter& parameter);

  // The store (ManagerAdsStore.cpp).
  void RateApp();
  void MoreGame();
  void ShareApp();

  // The private state, read by the simulator's state dump and by tests.
  struct Flags {
    bool isCanShowFull, isCanShowBanner, hideBanner, bannerLoaded, triggerCompleteMethod;
    int32_t currentRetryRewardedVideo, maxRetryCount;
    std::string placementReward, maxAdContentRating;
    bool rewardPending;  // OnCompleteRewardMethod is set
  };
  Flags flags() const;

 private:
  bool triggerCompleteMethod = false;  // a rewarded request waits and no reward came for it
  std::function<void(bool)> OnCompleteRewardMethod;  // the pending rewarded request's callback
  std::function<void()> OnInterstitialClosed;        // the pending interstitial request's close callback
  bool isCanShowFull = true;                         // no interstitial pause runs
  bool isCanShowBanner = true;                       // no banner pause runs
  bool hideBanner = false;                           // the banner was hidden on request
  bool bannerLoaded = false;                         // taking the banner away hides (true) or destroys it
  std::string maxAdContentRating;                    // from maxAdContent at start-up
  std::string placementReward;                       // placement of the pending rewarded request
  int32_t maxRetryCount = 5;                         // reloads of a failing rewarded ad
  int32_t currentRetryRewardedVideo = 0;             // reloads since the last rewarded load that filled
  SequenceHandle fullPause_;
  SequenceHandle bannerPause_;

  // The two forms of each request in one: `placement` null for the form without.
  void Interstitial(const std::string* placement, std::function<void()> callback, std::function<void()> cooldownShow);
  void RewardedVideo(const std::string* placement, std::function<void(bool)> callback);

  void RequestRewardBasedVideo();
  void RequestInterstitial();
  void RequestBanner();
  const std::string& UnitFor(AdFormat format) const;

  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const AdError& error);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoRewarded(const Reward& reward);
  void HandleRewardBasedVideoClosed();
  Routine RetryRewardedVideo();
  Routine CompleteMethodRewardedVideo(bool val);

  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const AdError& error);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  Routine DelayReshowFull();

  void HandleAdLoaded();
  void HandleAdFailedToLoad(const AdError& error);
  void HandleAdOpened();
  void HandleAdClosed();
  void TakeBannerAway();
  void AutoShowBanner();
  void PutBannerUp();  // shows the banner there is, or requests one
  Routine DelayAutoShowBanner();

  void NormalRate();
  std::string URL_RATE() const;
  std::string URL_MORE() const;
};

}  // namespace fl
