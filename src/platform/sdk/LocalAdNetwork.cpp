// The local ad network: handles, loads, the shown ad's clock, the simulated viewer.
#include "platform/sdk/LocalAdNetwork.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Scratch.h"
#include "platform/input/Input.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/LocalAd.h"

namespace fl {

namespace {

// splitmix64: the network's own draws, apart from the game's generator.
double NextUnit(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits divided by 2^53 fit a double exactly and give a value from 0 up to but not
  // including 1.
  return static_cast<double>(z >> 11) / static_cast<double>(1ull << 53);
}

constexpr const char* networkAdapter = "LocalAdNetwork";

}  // namespace

// ---- one advertisement ----

void LocalAd::Trace(const std::string& event, nlohmann::json extra) const {
  if (!Log::Tracing()) return;
  nlohmann::json f = {{"event", event}, {"format", AdFormatName(kind)}, {"unit", unit}, {"handle", id}};
  // The extra fields are copied last, so one with the same key as a standard field would replace
  // it.
  for (auto it = extra.begin(); it != extra.end(); ++it) f[it.key()] = it.value();
  Log::Trace("ad", f);
}

// A load already pending is not refused: StartLoad gives it a new number and restarts its wait, so
// the two requests end in one outcome.
void LocalAd::DoLoad() {
  if (!network) return;
  if (isDestroyed) {
    Trace("load", {{"refused", "destroyed"}});
    return;
  }
  if (showing) {
    Trace("load", {{"refused", "showing"}});
    return;
  }
  network->StartLoad(*this);
}

// Show sets the load back to Idle, so an ad that has been shown reports false until another load
// succeeds.
bool LocalAd::DoIsLoaded() const { return !isDestroyed && load == Load::Loaded && !showing; }

void LocalAd::DoShow(const std::string& where) {
  if (!network) return;
  if (kind == AdFormat::Banner) {
    // A destroyed banner shown again comes back with the ad it had.
    Trace("show", {{"restored", isDestroyed}});
    isDestroyed = false;
    // This only lifts an earlier hide; a banner with no filled ad still stays off screen, because
    // onScreen also needs hasAd.
    visible = true;
    return;
  }
  network->Show(*this, where);
}

void LocalAd::DoHide() {
  if (kind != AdFormat::Banner) return;
  Trace("hide");
  visible = false;
  // A banner tapped and then hidden before the next tick raises no closed event.
  returnPending = false;
}

// The handle object stays valid after this. Destroying again does nothing, later loads are
// refused, and a banner can still be revived through DoShow because hasAd is kept.
void LocalAd::DoDestroy() {
  if (isDestroyed) return;
  Trace("destroy", {{"showing", showing}});
  isDestroyed = true;
  if (load == Load::Loading) load = Load::Idle;  // its outcome is never raised
  returnPending = false;
  // A full-screen ad on screen stays there until it is closed, and says so.
}

// ---- the network ----

LocalAdNetwork::LocalAdNetwork(AdSettings settings, uint64_t seed, Scene* scene)
    : settings_(std::move(settings)), rng_(seed * 0x2545F4914F6CDD1Dull + 0xAD), scene_(scene) {}

LocalAdNetwork::~LocalAdNetwork() {
  // Callers own the handles and may keep them longer than the network. With the pointer cleared,
  // their load and show calls return early instead of reaching a dead object.
  for (auto& weak : ads_)
    if (auto ad = weak.lock()) ad->network = nullptr;
  if (overlay_) overlay_->Detach();
  if (AdSdk::Current() == this) AdSdk::SetCurrent(nullptr);
}

// The callback is only stored here and runs in the next Tick, not inside this call. A second call
// before that tick replaces the first callback, and with an empty one Tick skips the
// initialisation step.
void LocalAdNetwork::Initialize(std::function<void(const AdapterStatusMap&)> onComplete) {
  if (Log::Tracing()) Log::Trace("ad", {{"event", "initialize"}});
  pendingInit_ = std::move(onComplete);
  initialized_ = false;
}

void LocalAdNetwork::SetRequestConfiguration(const RequestConfiguration& configuration) {
  configuration_ = configuration;
  if (Log::Tracing())
    Log::Trace("ad", {{"event", "requestConfiguration"},
                      {"tagForChildDirectedTreatment", static_cast<int>(configuration.tagForChildDirectedTreatment)},
                      {"tagForUnderAgeOfConsent", static_cast<int>(configuration.tagForUnderAgeOfConsent)},
                      {"maxAdContentRating", configuration.maxAdContentRating}});
}

void LocalAdNetwork::SetMediationConsent(const std::string& partner, bool consent) {
  if (Log::Tracing()) Log::Trace("ad", {{"event", "consent"}, {"partner", partner}, {"consent", consent}});
  // Each partner has one entry, so a repeated call overwrites the earlier answer rather than
  // adding a second.
  for (auto& [name, value] : consent_)
    if (name == partner) {
      value = consent;
      return;
    }
  consent_.emplace_back(partner, consent);
}

// A partner that was never given an answer counts as not consenting.
bool LocalAdNetwork::consent(const std::string& partner) const {
  for (const auto& [name, value] : consent_)
    if (name == partner) return value;
  return false;
}

void LocalAdNetwork::Register(const std::shared_ptr<LocalAd>& ad) {
  // The self reference must be weak, since a strong one would keep the ad alive for good. Show
  // needs it to get a shared pointer from a plain reference.
  ad->self = ad;
  // Expired entries are removed only here, so the list can hold dead ones between creations and
  // its readers must lock or test each entry.
  ads_.erase(std::remove_if(ads_.begin(), ads_.end(), [](const std::weak_ptr<LocalAd>& w) { return w.expired(); }),
             ads_.end());
  ads_.push_back(ad);
  ad->Trace("create");
}

std::shared_ptr<BannerView> LocalAdNetwork::CreateBanner(const std::string& unitId, AdSize size, AdPosition position) {
  auto handle = std::make_shared<LocalBannerView>(this, AdFormat::Banner, unitId, nextHandle_++);
  handle->bannerSize = size;
  handle->bannerPosition = position;
  // This pointer shares the handle's reference count while pointing at its LocalAd base, so the
  // weak entries expire when the last owner lets the handle go.
  Register(std::shared_ptr<LocalAd>(handle, static_cast<LocalAd*>(handle.get())));
  return handle;
}

std::shared_ptr<InterstitialAd> LocalAdNetwork::CreateInterstitial(const std::string& unitId) {
  auto handle = std::make_shared<LocalHandle<InterstitialAd>>(this, AdFormat::Interstitial, unitId, nextHandle_++);
  Register(std::shared_ptr<LocalAd>(handle, static_cast<LocalAd*>(handle.get())));
  return handle;
}

std::shared_ptr<RewardedAd> LocalAdNetwork::CreateRewarded(const std::string& unitId) {
  auto handle = std::make_shared<LocalHandle<RewardedAd>>(this, AdFormat::Rewarded, unitId, nextHandle_++);
  Register(std::shared_ptr<LocalAd>(handle, static_cast<LocalAd*>(handle.get())));
  return handle;
}

int LocalAdNetwork::handleCount() const {
  return static_cast<int>(std::count_if(ads_.begin(), ads_.end(), [](const auto& w) { return !w.expired(); }));
}

// Strong copies let Tick walk the ads while event handlers create or drop handles; iterating ads_
// itself would break when Register changes it.
void LocalAdNetwork::Live(std::vector<std::shared_ptr<LocalAd>>& out) {
  out.clear();
  for (auto& weak : ads_)
    if (auto ad = weak.lock()) out.push_back(std::move(ad));
}

void LocalAdNetwork::StartLoad(LocalAd& ad) {
  // Loads are counted per format across all handles, so the number is the load's place among, say,
  // all banner loads, not among those of this ad.
  int& count = loadsStarted_[static_cast<int>(ad.kind)];
  ad.loadNumber = ++count;
  ad.load = LocalAd::Load::Loading;
  ad.loadLeft = settings_.load;
  ad.Trace("load", {{"number", ad.loadNumber}, {"seconds", settings_.load}});
}

// At the two extremes no random number is drawn, so the generator's state does not move.
bool LocalAdNetwork::DrawFill() {
  if (settings_.fill >= 1) return true;
  if (settings_.fill <= 0) return false;
  return NextUnit(rng_) < settings_.fill;
}

void LocalAdNetwork::FinishLoad(const std::shared_ptr<LocalAd>& ad) {
  std::string error;
  // The order matters: an empty unit fails first, then the planned failures, and only a load past
  // both draws for a fill. With fail=2, loads 1 and 2 of a format fail and load 3 goes to the
  // draw.
  if (ad->unit.empty())
    error = "Invalid request: the ad unit identifier is empty";
  else if (ad->loadNumber <= settings_.fail)
    error = "Internal error: test failure " + std::to_string(ad->loadNumber) + " of " +
            std::to_string(settings_.fail) + " (fail=" + std::to_string(settings_.fail) + ")";
  else if (!DrawFill())
    error = "No fill: the local ad network had no ad for this request";
  if (!error.empty()) {
    // The state is final before the event is raised, so a handler may call LoadAd at once and its
    // new Loading state is not overwritten.
    ad->load = LocalAd::Load::Failed;
    // A banner whose reload fails loses the ad it had and leaves the screen.
    ad->hasAd = false;
    ad->Trace("failedToLoad", {{"message", error}});
    ad->RaiseFailed(AdError{error});
    return;
  }
  ad->load = LocalAd::Load::Loaded;
  ad->hasAd = true;
  ad->Trace("loaded");
  ad->RaiseLoaded();
}

void LocalAdNetwork::Show(LocalAd& ad, const std::string& placement) {
  auto refuse = [&](const std::string& why) {
    Debug::LogWarning("ads: " + std::string(AdFormatName(ad.kind)) + " not shown: " + why);
    ad.Trace("show", {{"placement", placement}, {"refused", why}});
  };
  if (ad.isDestroyed) return refuse("the handle was destroyed");
  // A loaded state is required, so a second show without a new load ends here.
  if (ad.load != LocalAd::Load::Loaded || ad.showing) return refuse("no ad is loaded");
  if (Shown()) return refuse("another full-screen ad is on screen");
  ad.showing = true;
  ad.load = LocalAd::Load::Idle;  // an ad is shown once; the next one must be loaded
  ad.openPending = true;
  ad.elapsed = 0;
  ad.rewardGiven = false;
  ad.clicked = false;
  ad.placement = placement;
  // This strong reference keeps the ad alive while it is on screen, even if the caller drops its
  // handle.
  shown_ = ad.self.lock();
  ad.Trace("show", {{"placement", placement}});
  if (onFullScreen) onFullScreen(true);
  SyncOverlay();
}

std::shared_ptr<LocalAd> LocalAdNetwork::Shown() const {
  return shown_ && shown_->showing ? shown_ : nullptr;
}

std::shared_ptr<LocalAd> LocalAdNetwork::VisibleBanner() const {
  // The latest banner on screen wins; an app normally has one.
  for (auto it = ads_.rbegin(); it != ads_.rend(); ++it)
    if (auto ad = it->lock(); ad && ad->onScreen()) return ad;
  return nullptr;
}

// The ad is off screen before either callback runs, so a closed handler can show another ad
// without being refused. Callers must pass their own shared pointer, not shown_ itself, because
// the reset below would empty the parameter while it is still in use.
void LocalAdNetwork::Close(const std::shared_ptr<LocalAd>& ad) {
  ad->showing = false;
  shown_.reset();
  ad->Trace("closed", {{"placement", ad->placement}, {"rewarded", ad->rewardGiven}, {"seconds", ad->elapsed}});
  if (onFullScreen) onFullScreen(false);
  SyncOverlay();
  ad->RaiseClosed();
}

bool LocalAdNetwork::CloseFullScreen() {
  auto ad = Shown();
  // The small tolerance absorbs rounding from adding up frame times, so a close right at
  // closeDelay is not refused.
  if (!ad || ad->elapsed + 1e-4f < closeDelay) return false;
  Close(ad);
  return true;
}

void LocalAdNetwork::ClickFullScreen() {
  auto ad = Shown();
  if (!ad) return;
  ad->clicked = true;
  ad->Trace("click", {{"placement", ad->placement}});
  Debug::Log("ads: test ad clicked (" + std::string(AdFormatName(ad->kind)) + ", " + ad->placement + ")");
}

bool LocalAdNetwork::TapBanner() {
  auto ad = VisibleBanner();
  if (!ad) return false;
  ad->Trace("opening");
  // Set before the event is raised, so a handler that hides or destroys the banner also cancels
  // the pending return.
  ad->returnPending = true;  // the player is back from the ad's page next tick
  ad->RaiseOpening();
  return true;
}

void LocalAdNetwork::ProcessInput() {
  if (overlay_) overlay_->ProcessInput();
}

void LocalAdNetwork::Tick(float seconds) {
  // Negative time counts as zero, so a clock never runs backwards.
  seconds = std::max(0.0f, seconds);
  if (pendingInit_ && !initialized_) {
    initialized_ = true;
    AdapterStatusMap status;
    status.push_back({networkAdapter, {AdapterState::Ready, "local test ads", 0}});
    // A partner's adapter comes up only with the user's consent for it.
    for (const std::string& partner : mediationPartners())
      status.push_back({partner, consent(partner) ? AdapterStatus{AdapterState::Ready, "consent given", 0}
                                                  : AdapterStatus{AdapterState::NotReady, "no consent", 0}});
    if (Log::Tracing()) {
      nlohmann::json adapters = nlohmann::json::object();
      for (const auto& [name, s] : status) adapters[name] = s.initializationState == AdapterState::Ready;
      Log::Trace("ad", {{"event", "initialized"}, {"adapters", adapters}});
    }
    // The callback is moved out before it is called, so it may call Initialize again; that stores
    // a new callback and the next tick reports once more.
    auto done = std::move(pendingInit_);
    pendingInit_ = nullptr;
    done(status);
  }

  Scratch<std::shared_ptr<LocalAd>> live;
  Live(*live);
  for (const auto& ad : *live) {
    // Checked as each ad's turn comes, since a handler run for an earlier ad may have destroyed
    // this one.
    if (ad->isDestroyed || ad->load != LocalAd::Load::Loading) continue;
    ad->loadLeft -= seconds;
    if (ad->loadLeft <= 1e-6f) FinishLoad(ad);
  }
  // The list is taken again so that it includes handles created by the load handlers.
  Live(*live);
  for (const auto& ad : *live) {
    if (!ad->returnPending) continue;
    ad->returnPending = false;
    if (ad->isDestroyed) continue;
    ad->Trace("closed");
    ad->RaiseClosed();
  }
  // Drops the strong references now, so handles released by their owners can expire before the
  // full-screen step.
  live->clear();

  if (auto ad = Shown()) {
    // The opening event goes out before this frame's time is counted, so it precedes any reward or
    // close, even in a long first frame.
    if (ad->openPending) {
      ad->openPending = false;
      ad->Trace("opening", {{"placement", ad->placement}});
      ad->RaiseOpening();
    }
    ad->elapsed += seconds;
    if (ad->kind == AdFormat::Rewarded && !ad->rewardGiven && ad->elapsed + 1e-4f >= rewardCountdown) {
      // Set before the event is raised, so the reward is given at most once per showing.
      ad->rewardGiven = true;
      Reward reward;
      ad->Trace("reward", {{"placement", ad->placement}, {"type", reward.type}, {"amount", reward.amount}});
      ad->RaiseReward(reward);
    }
    // The reward handler may have closed the ad, so showing is tested again before the simulated
    // viewer acts.
    if (ad->showing && settings_.watch != AdWatch::None) {
      // A viewer who watches to the end waits for the later of the close delay and the reward
      // countdown, so a rewarded ad pays out before it is closed.
      const float watchedAt = ad->kind == AdFormat::Rewarded ? std::max(closeDelay, rewardCountdown) : closeDelay;
      if (settings_.watch == AdWatch::Click && !ad->clicked && ad->elapsed + 1e-4f >= viewerClickAt) ClickFullScreen();
      // CloseFullScreen refuses until closeDelay has passed, so calling it every tick closes the
      // ad at the first moment allowed, with or without a reward.
      if (settings_.watch == AdWatch::CloseEarly)
        CloseFullScreen();
      else if (ad->elapsed + 1e-4f >= watchedAt + viewerPause)
        CloseFullScreen();
    }
  }
  SyncOverlay();
}

// The result points at one member that each call refills, so a caller must not keep it as a
// snapshot; null means no full-screen ad is shown.
const LocalAdNetwork::FullScreenView* LocalAdNetwork::fullScreen() const {
  auto ad = Shown();
  if (!ad) return nullptr;
  fullView_.format = ad->kind;
  fullView_.placement = ad->placement;
  fullView_.elapsed = ad->elapsed;
  fullView_.canClose = ad->elapsed + 1e-4f >= closeDelay;
  fullView_.rewarded = ad->rewardGiven;
  // Stops at zero once the countdown is over; other formats have no countdown and report 0.
  fullView_.countdown = ad->kind == AdFormat::Rewarded ? std::max(0.0f, rewardCountdown - ad->elapsed) : 0;
  return &fullView_;
}

// Like fullScreen, this refills and returns a single shared view, or null when no banner is on
// screen.
const LocalAdNetwork::BannerViewState* LocalAdNetwork::banner() const {
  auto ad = VisibleBanner();
  if (!ad) return nullptr;
  bannerView_.size = ad->bannerSize;
  bannerView_.position = ad->bannerPosition;
  return &bannerView_;
}

void LocalAdNetwork::SyncOverlay() {
  if (!scene_) return;
  // The overlay is created the first time there is something to show. From then on it is synced
  // even when nothing is visible, so it learns that an ad has gone.
  if (!overlay_ && (fullScreen() || banner())) overlay_ = AdOverlay::Create(*scene_, *this);
  if (overlay_) overlay_->Sync();
}

}  // namespace fl
