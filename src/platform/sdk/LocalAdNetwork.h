// The advertising SDK's desktop form: a local ad network inside the program.
// A load finishes `load` seconds (unscaled time) after it was asked for and fills
// with the `fill` share (the first `fail` loads of each format fail); a failure
// carries an error text. A shown interstitial covers the screen with a "Test Ad"
// card naming its placement, closable after 2 s; a rewarded one counts down 5 s,
// earns its reward when the countdown ends and can be closed earlier, without it;
// the banner is a strip at the bottom. A tap on an ad opens it. Events arrive on
// the main loop: loads, rewards and a simulated viewer in Tick, taps in
// ProcessInput. Every call and event goes to the trace as an "ad" record.
// With a scene, the shown ads are drawn on a canvas above everything (AdOverlay).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/AdSdk.h"
#include "platform/sdk/AdSettings.h"

namespace fl {

class Scene;
class AdOverlay;
class LocalAd;

class LocalAdNetwork : public AdSdk {
 public:
  static constexpr float closeDelay = 2;        // seconds before a full-screen ad can be closed
  static constexpr float rewardCountdown = 5;   // seconds a rewarded ad runs before its reward
  static constexpr float viewerPause = 0.5f;    // seconds the simulated viewer takes to press close
  static constexpr float viewerClickAt = 1;     // seconds into an ad the clicking viewer taps it

  // `seed` feeds the network's own fill draws (the game's generator is never drawn
  // from); `scene` (may be null) is where the shown ads are drawn.
  explicit LocalAdNetwork(AdSettings settings = {}, uint64_t seed = 1, Scene* scene = nullptr);
  ~LocalAdNetwork() override;
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  // AdSdk.
  void Initialize(std::function<void(const AdapterStatusMap&)> onComplete) override;
  void SetRequestConfiguration(const RequestConfiguration& configuration) override;
  const RequestConfiguration& requestConfiguration() const override { return configuration_; }
  void SetMediationConsent(const std::string& partner, bool consent) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;

  // The frame's input step, before the UI: a press on a shown ad goes to the ad,
  // and while a full-screen ad shows the game sees no pointer at all.
  void ProcessInput();
  // Once a frame with unscaled seconds: the initialisation's completion, loads that
  // are due, the shown ad's clock and reward, the simulated viewer, the drawing.
  void Tick(float seconds);

  // What a person (or the simulated viewer) does with a shown ad.
  bool CloseFullScreen();   // false while the close button is not there yet
  void ClickFullScreen();
  bool TapBanner();         // false when no banner is on screen

  // What is on screen, for the overlay, the simulator and tests.
  struct FullScreenView {
    AdFormat format = AdFormat::Interstitial;
    std::string placement;
    float elapsed = 0;        // seconds shown
    bool canClose = false;
    bool rewarded = false;    // the reward has been earned
    float countdown = 0;      // seconds left before the reward (rewarded only)
  };
  const FullScreenView* fullScreen() const;   // null when none shows
  struct BannerViewState {
    AdSize size = AdSize::SmartBanner;
    AdPosition position = AdPosition::Bottom;
  };
  const BannerViewState* banner() const;      // null when no banner is on screen
  bool fullScreenShowing() const { return fullScreen() != nullptr; }

  // Told when a full-screen ad starts (true) and stops (false) covering the screen.
  std::function<void(bool)> onFullScreen;

  const AdSettings& settings() const { return settings_; }
  void Configure(const AdSettings& settings) { settings_ = settings; }
  bool consent(const std::string& partner) const;
  int loadsStarted(AdFormat format) const { return loadsStarted_[static_cast<int>(format)]; }
  int handleCount() const;  // live handles, destroyed ones included until freed
  AdOverlay* overlay() const { return overlay_; }

 private:
  friend class LocalAd;
  friend class AdOverlay;
  void Register(const std::shared_ptr<LocalAd>& ad);
  void StartLoad(LocalAd& ad);
  void Show(LocalAd& ad, const std::string& placement);
  void FinishLoad(const std::shared_ptr<LocalAd>& ad);
  void Close(const std::shared_ptr<LocalAd>& ad);
  // Every handle still held somewhere, into `out` (kept alive while a walk's callbacks run).
  void Live(std::vector<std::shared_ptr<LocalAd>>& out);
  std::shared_ptr<LocalAd> Shown() const;
  std::shared_ptr<LocalAd> VisibleBanner() const;
  bool DrawFill();
  void SyncOverlay();

  AdSettings settings_;
  uint64_t rng_;
  Scene* scene_ = nullptr;
  AdOverlay* overlay_ = nullptr;  // made on first need; the scene frees it, which clears this
  RequestConfiguration configuration_;
  std::vector<std::pair<std::string, bool>> consent_;
  std::function<void(const AdapterStatusMap&)> pendingInit_;
  bool initialized_ = false;
  std::vector<std::weak_ptr<LocalAd>> ads_;
  // The full-screen ad on screen: held here, since its owner may let go of the
  // handle (asking for the next ad) while it is still being watched.
  std::shared_ptr<LocalAd> shown_;
  mutable FullScreenView fullView_;
  mutable BannerViewState bannerView_;
  int loadsStarted_[3] = {0, 0, 0};
  int nextHandle_ = 1;
  bool pointerOnAd_ = false;      // the current press started on an ad
};

}  // namespace fl
