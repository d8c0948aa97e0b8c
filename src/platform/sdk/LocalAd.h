// One advertisement of the local ad network: its load, its showing and, for a
// banner, whether it is on screen. LocalHandle puts it behind one of the SDK's
// three handle types; the network keeps a weak reference to every live one.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/sdk/AdSdk.h"

namespace fl {

class LocalAdNetwork;

class LocalAd {
 public:
  enum class Load { Idle, Loading, Loaded, Failed };

  LocalAd(LocalAdNetwork* owner, AdFormat format, std::string unitName, int number)
      : network(owner), kind(format), unit(std::move(unitName)), id(number) {}
  virtual ~LocalAd() = default;

  LocalAdNetwork* network;  // cleared when the network goes first
  const AdFormat kind;
  const std::string unit;
  const int id;             // numbers the handles in traces

  Load load = Load::Idle;
  float loadLeft = 0;        // seconds until the pending load's outcome
  int loadNumber = 0;        // the pending load's place among its format's loads, from 1
  bool isDestroyed = false;
  bool hasAd = false;        // an ad was filled (a banner keeps it when destroyed)
  // Full-screen.
  bool showing = false;
  bool openPending = false;  // the opening event goes out in the next tick
  float elapsed = 0;         // seconds shown
  bool rewardGiven = false;
  bool clicked = false;
  std::string placement;
  // Banner.
  AdSize bannerSize = AdSize::SmartBanner;
  AdPosition bannerPosition = AdPosition::Bottom;
  bool visible = true;         // a banner shows itself once it has an ad, until hidden
  bool returnPending = false;  // tapped: the player comes back from its page next tick
  std::weak_ptr<LocalAd> self;

  bool onScreen() const { return kind == AdFormat::Banner && hasAd && visible && !isDestroyed; }
  // Trace record "ad" with this handle's format, unit and number.
  void Trace(const std::string& event, nlohmann::json extra = nullptr) const;  // null: no fields (and no allocation)

  // The handle's SDK operations, shared by the three types.
  void DoLoad();
  void DoShow(const std::string& placement);
  void DoHide();
  void DoDestroy();
  bool DoIsLoaded() const;

  virtual void RaiseLoaded() = 0;
  virtual void RaiseFailed(const AdError& error) = 0;
  virtual void RaiseOpening() = 0;
  virtual void RaiseClosed() = 0;
  virtual void RaiseReward(const Reward& reward) = 0;
};

// The SDK handle type `Base` (BannerView, InterstitialAd or RewardedAd) on a LocalAd.
template <class Base>
class LocalHandle : public Base, public LocalAd {
 public:
  using LocalAd::LocalAd;
  AdFormat format() const override { return kind; }
  const std::string& unitId() const override { return unit; }
  void LoadAd(const AdRequest&) override { DoLoad(); }
  bool IsLoaded() const override { return DoIsLoaded(); }
  void Show(const std::string& where = {}) override { DoShow(where); }
  void Destroy() override { DoDestroy(); }
  bool destroyed() const override { return isDestroyed; }

  void RaiseLoaded() override { Base::OnAdLoaded.Raise(); }
  void RaiseFailed(const AdError& error) override { Base::OnAdFailedToLoad.Raise(error); }
  void RaiseOpening() override { Base::OnAdOpening.Raise(); }
  void RaiseClosed() override { Base::OnAdClosed.Raise(); }
  void RaiseReward(const Reward& reward) override {
    if constexpr (std::is_base_of_v<RewardedAd, Base>) Base::OnUserEarnedReward.Raise(reward);
  }
};

class LocalBannerView final : public LocalHandle<BannerView> {
 public:
  using LocalHandle::LocalHandle;
  void Hide() override { DoHide(); }
  AdSize size() const override { return bannerSize; }
  AdPosition position() const override { return bannerPosition; }
};

}  // namespace fl
