// The mobile advertising SDK as the ad manager sees it: start-up with each
// mediation adapter's status, the request configuration (child-directed and
// under-age tags, the highest content rating), the consent flags of the mediation
// partners, and one handle per advertisement (banner, interstitial, rewarded) made
// with a unit identifier, that loads, says whether it is loaded, shows, hides (the
// banner), is destroyed, and raises its events on the main loop.
// The desktop program installs the local ad network (LocalAdNetwork.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Scratch.h"

namespace fl {

// Handlers subscribed to one SDK event, called in the order they subscribed. A
// raise walks a copy, so a handler may subscribe, clear or destroy its handle.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
  AdEvent& operator+=(Handler handler) {
    Subscribe(std::move(handler));
    return *this;
  }
  void Raise(Args... args) const {
    Scratch<Handler> copy;  // a handler may subscribe or clear
    copy->assign(handlers_.begin(), handlers_.end());
    for (const Handler& h : *copy) h(args...);
  }
  void Clear() { handlers_.clear(); }
  int count() const { return static_cast<int>(handlers_.size()); }

 private:
  std::vector<Handler> handlers_;
};

enum class AdFormat { Banner, Interstitial, Rewarded };
const char* AdFormatName(AdFormat format);  // "banner", "interstitial", "rewarded"

enum class AdSize { Banner, SmartBanner };  // the standard size; full width, adaptive height
enum class AdPosition { Top, Bottom };

struct AdRequest {};  // the default request: no keywords, no extras

struct AdError {
  std::string message;
};

struct Reward {
  std::string type = "coins";
  double amount = 1;
};

// One advertisement. Loading again replaces what was loaded; a destroyed handle
// raises nothing more, is never loaded and shows nothing.
class AdHandle {
 public:
  virtual ~AdHandle() = default;
  AdHandle() = default;
  AdHandle(const AdHandle&) = delete;
  AdHandle& operator=(const AdHandle&) = delete;

  AdEvent<> OnAdLoaded;
  AdEvent<const AdError&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;  // a full-screen ad covers the screen; a banner was tapped
  AdEvent<> OnAdClosed;   // a full-screen ad was closed; the player came back from a banner

  virtual AdFormat format() const = 0;
  virtual const std::string& unitId() const = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // `placement` names where in the game the request comes from (shown on test ads).
  virtual void Show(const std::string& placement = {}) = 0;
  virtual void Destroy() = 0;
  virtual bool destroyed() const = 0;
};

class BannerView : public AdHandle {
 public:
  virtual void Hide() = 0;
  virtual AdSize size() const = 0;
  virtual AdPosition position() const = 0;
};

class InterstitialAd : public AdHandle {};

class RewardedAd : public AdHandle {
 public:
  AdEvent<const Reward&> OnUserEarnedReward;
};

enum class AdapterState { NotReady, Ready };
struct AdapterStatus {
  AdapterState initializationState = AdapterState::Ready;
  std::string description;
  int latency = 0;  // milliseconds
};
// Adapter name and status, in the order the SDK lists them.
using AdapterStatusMap = std::vector<std::pair<std::string, AdapterStatus>>;

enum class TagForChildDirectedTreatment { Unspecified = -1, False = 0, True = 1 };
enum class TagForUnderAgeOfConsent { Unspecified = -1, False = 0, True = 1 };

struct RequestConfiguration {
  TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
  TagForUnderAgeOfConsent tagForUnderAgeOfConsent = TagForUnderAgeOfConsent::Unspecified;
  std::string maxAdContentRating;  // "", "G", "PG", "T" or "MA"; empty is unspecified

  class Builder {
   public:
    Builder& SetTagForChildDirectedTreatment(TagForChildDirectedTreatment tag) {
      child_ = tag;
      return *this;
    }
    Builder& SetTagForUnderAgeOfConsent(TagForUnderAgeOfConsent tag) {
      underAge_ = tag;
      return *this;
    }
    Builder& SetMaxAdContentRating(std::string rating) {
      rating_ = std::move(rating);
      return *this;
    }
    RequestConfiguration build() const;

   private:
    TagForChildDirectedTreatment child_ = TagForChildDirectedTreatment::Unspecified;
    TagForUnderAgeOfConsent underAge_ = TagForUnderAgeOfConsent::Unspecified;
    std::string rating_;
  };
};

inline RequestConfiguration RequestConfiguration::Builder::build() const {
  RequestConfiguration c;
  c.tagForChildDirectedTreatment = child_;
  c.tagForUnderAgeOfConsent = underAge_;
  c.maxAdContentRating = rating_;
  return c;
}

// The SDK's content rating from the name of a rating ("Unspecified" is the empty one).
std::string MaxAdContentRatingFrom(const std::string& name);

class AdSdk {
 public:
  virtual ~AdSdk() = default;

  // Starts the SDK; `onComplete` receives every adapter's status once it is done.
  virtual void Initialize(std::function<void(const AdapterStatusMap&)> onComplete) = 0;
  virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
  virtual const RequestConfiguration& requestConfiguration() const = 0;
  // The user's consent for one mediation partner's adapter (mediationPartners).
  virtual void SetMediationConsent(const std::string& partner, bool consent) = 0;

  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;

  // The two mediation partners whose adapters take a consent flag.
  static const std::vector<std::string>& mediationPartners();
  // The published test identifiers: one unit per format, and the sample application.
  static const std::string testBannerId, testInterstitialId, testRewardedId, testApplicationId;
  static const std::string& TestUnitId(AdFormat format);

  // The SDK the program installed (the engine installs the local ad network); may be null.
  static AdSdk* Current();
  static void SetCurrent(AdSdk* sdk);
};

}  // namespace fl
