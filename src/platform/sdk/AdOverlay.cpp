// The drawn test ads and the presses they take.
#include "platform/sdk/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/CanvasSpace.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSprites.h"

namespace fl {

namespace {

// A test ad looks like no part of the game: plain white card, dark text, one
// accent colour per format, and the "Ad" badge the stores ask for.
const Color backdrop{0.03f, 0.04f, 0.08f, 0.94f};
const Color cardWhite = Color::Hex(0xfbfbfd);
const Color ink = Color::Hex(0x1d2230);
const Color greyInk = Color::Hex(0x6b7080);
const Color interstitialAccent = Color::Hex(0x1a8fd6);
const Color rewardedAccent = Color::Hex(0x8e44ff);
const Color rewardGold = Color::Hex(0xf5b301);
const Color badgeYellow = Color::Hex(0xf7c948);
const Color bannerFill = Color::Hex(0xeef1f7);

// `anchor` is also the pivot: `position` places that point of the child from that point of its parent.
GameObject* Child(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* o = CreateUiObject(name, parent);
  o->GetComponent<RectTransform>()->Place(anchor, position, size);
  return o;
}

Image* Fill(GameObject* o, Color color, float radius = 0) {
  auto* image = o->AddComponent<Image>();
  image->color = color;
  image->cornerRadius = radius;
  image->raycastTarget = false;  // the overlay hit-tests its own presses
  return image;
}

Text* Label(Transform* parent, const std::string& text, float size, Color color, Vector2 anchor, Vector2 position,
            Vector2 box, TextAnchor alignment = TextAnchor::MiddleCenter) {
  GameObject* o = Child("label", parent, anchor, position, box);
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->effect = TextEffect::None;  // dark text on a light card needs no outline
  t->alignment = alignment;
  t->bestFit = true;
  // Best fit may shrink the text to half the asked size at the least: a 96 label goes no lower
  // than 48.
  t->minSize = size * 0.5f;
  return t;
}

// A plain white disc with a soft edge, for the rewarded countdown's ring.
int Disc() {
  // Drawn once under this name; later calls reuse the sprite.
  if (UiSprites::Known("adDisc")) return UiSprites::Get("adDisc");
  return UiSprites::Draw("adDisc", 128, [](Vector2 p) {
    // Distance from the rim, scaled by half of the 128 size: -64 at the centre, 0 at radius 1 and
    // positive outside.
    const float a = UiSprites::Coverage((std::sqrt(p.x * p.x + p.y * p.y) - 1) * 64, 1);
    return Color{1, 1, 1, a};
  });
}

Image* DiscImage(GameObject* o, Color color) {
  Image* image = Fill(o, color);
  image->sprite = Disc();
  return image;
}

// Rounds up, so 4.2 shows "5" and "0" appears only when the time is used up. The small subtraction
// keeps a float a hair above 3 from showing "4"; negative times show "0".
std::string Seconds(float s) { return std::to_string(static_cast<int>(std::ceil(std::max(0.0f, s) - 1e-4f))); }

}  // namespace

float AdOverlay::BannerStripPixels(int screenWidth, int screenHeight) {
  // The overlay's canvas keeps CreateCanvas's scaler: the reference, fitted by width.
  return bannerHeight * CanvasSpace::ScaleFor(screenWidth, screenHeight);
}

// The overlay is a component of the canvas object and lives as long as it does, so the caller gets
// a pointer it must not delete. AddComponent runs before network_ is set and before Build has made
// the child objects.
AdOverlay* AdOverlay::Create(Scene& scene, LocalAdNetwork& network) {
  GameObject* canvas = CreateCanvas(scene, "AdCanvas", sortingOrder);
  auto* overlay = canvas->AddComponent<AdOverlay>();
  overlay->network_ = &network;
  overlay->Build();
  return overlay;
}

// Clears the network's pointer only if it still names this overlay, so one that has taken its
// place stays connected. With network_ null, Sync and ProcessInput return at once.
void AdOverlay::OnDestroy() {
  if (network_ && network_->overlay_ == this) network_->overlay_ = nullptr;
  network_ = nullptr;
}

void AdOverlay::Build() {
  Transform* root = transform;

  // The banner: a strip along the bottom edge.
  banner_ = Child("AdBanner", root, {0.5f, 0}, {0, bannerHeight / 2}, {720, bannerHeight});
  Fill(banner_, bannerFill);
  Fill(Child("edge", banner_->transform, {0.5f, 1}, {0, -1.5f}, {720, 3}), Color::Hex(0xc8cedb));
  GameObject* badge = Child("badge", banner_->transform, {0, 0.5f}, {24, 0}, {76, 48});
  Fill(badge, badgeYellow, 10);
  Label(badge->transform, "Ad", 30, ink, {0.5f, 0.5f}, {0, 0}, {70, 44});
  Label(banner_->transform, "Test Ad", 44, ink, {0, 0.5f}, {124, 14}, {400, 52}, TextAnchor::MiddleLeft);
  Label(banner_->transform, "local ad network - tap to open", 24, greyInk, {0, 0.5f}, {124, -26}, {560, 30},
        TextAnchor::MiddleLeft);

  // The full-screen ad: a dimmed backdrop and a card.
  full_ = CreateUiObject("AdFullScreen", root);
  full_->GetComponent<RectTransform>()->Stretch();
  full_->GetComponent<RectTransform>()->fullScreen = true;  // the ad covers the whole screen, notch and all
  Fill(full_, backdrop);
  card_ = Child("card", full_->transform, {0.5f, 0.5f}, {0, 0}, {600, 820});
  Fill(card_, cardWhite, 36);
  header_ = Child("header", card_->transform, {0.5f, 1}, {0, 0}, {600, 220});
  headerImage_ = Fill(header_, interstitialAccent, 36);
  // Square the header's lower corners off so it meets the white body in a line.
  Fill(Child("headerBase", header_->transform, {0.5f, 0}, {0, 0}, {600, 40}), interstitialAccent);
  Text* title = Label(header_->transform, "Test Ad", 96, Color{1, 1, 1, 1}, {0.5f, 0.5f}, {0, 22}, {520, 120});
  title->effect = TextEffect::Shadow;
  title->effectColor = Color{0, 0, 0, 0.35f};
  format_ = Label(header_->transform, "Interstitial", 34, Color{1, 1, 1, 0.92f}, {0.5f, 0}, {0, 22}, {520, 44});

  Label(card_->transform, "placement", 30, greyInk, {0.5f, 1}, {0, -256}, {520, 40});
  placement_ = Label(card_->transform, "", 64, ink, {0.5f, 1}, {0, -298}, {540, 78});

  // The interstitial's stand-in creative: where an advertiser's picture would be.
  creative_ = Child("creative", card_->transform, {0.5f, 0.5f}, {0, -90}, {480, 250});
  Fill(creative_, Color::Hex(0xe3f1fb), 28);
  Image* gem = Fill(Child("gem", creative_->transform, {0.5f, 0.5f}, {0, 40}, {110, 110}), interstitialAccent);
  gem->sprite = UiSprites::Get("gem");
  gem->preserveAspect = true;
  Label(creative_->transform, "Your ad here", 44, interstitialAccent, {0.5f, 0}, {0, 30}, {440, 56});

  timer_ = Child("timer", card_->transform, {0.5f, 0.5f}, {0, -90}, {220, 220});
  DiscImage(timer_, Color::Hex(0xe6e1f5));
  timerFill_ = DiscImage(Child("fill", timer_->transform, {0.5f, 0.5f}, {0, 0}, {220, 220}), rewardedAccent);
  timerFill_->fillMethod = FillMethod::Radial360;
  timerFill_->fillOrigin = 2;  // from the top, like a clock
  DiscImage(Child("hole", timer_->transform, {0.5f, 0.5f}, {0, 0}, {170, 170}), cardWhite);
  countdown_ = Label(timer_->transform, "5", 80, ink, {0.5f, 0.5f}, {0, 0}, {150, 100});

  note_ = Label(card_->transform, "", 28, greyInk, {0.5f, 0}, {0, 56}, {560, 40});

  // The close button sits on the header's corner once it may be pressed.
  close_ = Child("close", card_->transform, {1, 1}, {-18, -18}, {84, 84});
  Fill(close_, Color{0, 0, 0, 0.45f}, 42);
  Text* x = Label(close_->transform, "X", 46, Color{1, 1, 1, 1}, {0.5f, 0.5f}, {0, 0}, {70, 70});
  x->bestFit = false;

  banner_->SetActive(false);
  full_->SetActive(false);
}

// Brings the drawn ads in line with the network's state, where a null view means that nothing of
// that kind is showing. It can run again and again: the SetActive calls are made only on a
// difference, so an unchanged state switches no object.
void AdOverlay::Sync() {
  if (!network_) return;
  const LocalAdNetwork::BannerViewState* banner = network_->banner();
  const LocalAdNetwork::FullScreenView* full = network_->fullScreen();

  if (banner_->activeSelf() != (banner != nullptr)) banner_->SetActive(banner != nullptr);
  if (banner) {
    auto* rt = banner_->GetComponent<RectTransform>();
    const bool top = banner->position == AdPosition::Top;
    // A smart banner spans the width; the standard one is 320 dp, centred.
    const float width = banner->size == AdSize::SmartBanner ? 0 : standardBannerWidth;
    if (width == 0) {
      // Anchors at 0 and 1 tie the banner to both sides of its parent, and a horizontal sizeDelta
      // of 0 then makes it exactly as wide. Width 0 serves above only as the mark for this case.
      rt->anchorMin = {0, top ? 1.0f : 0.0f};
      rt->anchorMax = {1, top ? 1.0f : 0.0f};
      rt->sizeDelta = {0, bannerHeight};
    } else {
      rt->anchorMin = rt->anchorMax = {0.5f, top ? 1.0f : 0.0f};
      rt->sizeDelta = {width, bannerHeight};
    }
    // Pivot and anchor lie on the same edge, so a zero offset puts the banner flush against it,
    // inside the screen.
    rt->pivot = {0.5f, top ? 1.0f : 0.0f};
    rt->anchoredPosition = {0, 0};
  }

  if (full_->activeSelf() != (full != nullptr)) full_->SetActive(full != nullptr);
  if (!full) return;
  const bool rewarded = full->format == AdFormat::Rewarded;
  headerImage_->color = rewarded ? rewardedAccent : interstitialAccent;
  // Reaches the headerBase strip as well, which would otherwise keep the interstitial colour under
  // a rewarded header.
  for (Image* image : header_->GetComponentsInChildren<Image>(true)) image->color = headerImage_->color;
  format_->text = rewarded ? "Rewarded video" : "Interstitial";
  placement_->text = full->placement.empty() ? "(none)" : full->placement;
  if (timer_->activeSelf() != rewarded) timer_->SetActive(rewarded);
  // Equal flags mean the creative is in the wrong state, since it shows only when the ad is not
  // rewarded.
  if (creative_->activeSelf() == rewarded) creative_->SetActive(!rewarded);
  if (rewarded) {
    // The ring fills as the countdown falls: with a quarter of the time left it is at 0.75. Once
    // the reward is earned it stays full, whatever the countdown holds.
    timerFill_->fillAmount = full->rewarded ? 1 : 1 - full->countdown / LocalAdNetwork::rewardCountdown;
    timerFill_->color = full->rewarded ? rewardGold : rewardedAccent;
    countdown_->text = full->rewarded ? "OK" : Seconds(full->countdown);
    note_->text = full->rewarded ? "Reward earned!" : "Reward in " + Seconds(full->countdown) + " s - closing now gives none";
  } else {
    note_->text = "A test ad of the local ad network - tap to open";
  }
  if (close_->activeSelf() != full->canClose) close_->SetActive(full->canClose);
  // The card grows in over its first fifth of a second (unscaled time: the game's is stopped).
  const float t = std::clamp(full->elapsed / cardScaleIn, 0.0f, 1.0f);
  // Fast at first, then slowing: t of 0, 0.5 and 1 gives 0.85, 0.9625 and 1. The clamp on t holds
  // the card at full size afterwards.
  const float s = 0.85f + 0.15f * (1 - (1 - t) * (1 - t));
  card_->transform->localScale = {s, s, 1};
}

// Turns a press and its release into one action on the network. press_ remembers between calls
// where the press began, and the release counts only over that same target, so sliding off cancels
// it.
void AdOverlay::ProcessInput() {
  if (!network_) return;
  const Input::PointerState p = Input::RawPointer();
  if (!p.down && !p.held && !p.up) {
    // With the pointer idle, a press whose release was never seen is forgotten.
    press_ = Press::None;
    return;
  }
  const LocalAdNetwork::FullScreenView* full = network_->fullScreen();
  const bool bannerOn = network_->banner() != nullptr;

  // Not exclusive with the release below: a press and release reported together are handled in one
  // call.
  if (p.down) {
    if (full) {
      auto* close = close_->GetComponent<RectTransform>();
      // The close button lies within the card, so it is tested first; while closing is not
      // allowed, a press there counts as one on the card. Elsewhere triggers nothing on release.
      press_ = full->canClose && close->ContainsScreenPoint(p.position) ? Press::Close
               : card_->GetComponent<RectTransform>()->ContainsScreenPoint(p.position) ? Press::Card
                                                                                       : Press::Elsewhere;
    } else if (bannerOn && banner_->GetComponent<RectTransform>()->ContainsScreenPoint(p.position)) {
      press_ = Press::Banner;
    } else {
      press_ = Press::None;
    }
  }
  // A full-screen ad takes every press, including one that began before it showed.
  if (full || press_ != Press::None) Input::CapturePointer();
  if (!p.up) return;

  const Press released = press_;
  // Cleared before the network is called, so the press is spent whatever that call changes.
  press_ = Press::None;
  // A press begun on the banner does nothing if a full-screen ad has appeared by the release, and
  // one begun on the card does nothing if the ad has gone.
  if (full) {
    if (released == Press::Close && close_->GetComponent<RectTransform>()->ContainsScreenPoint(p.position))
      network_->CloseFullScreen();
    else if (released == Press::Card && card_->GetComponent<RectTransform>()->ContainsScreenPoint(p.position))
      network_->ClickFullScreen();
  } else if (released == Press::Banner && bannerOn &&
             banner_->GetComponent<RectTransform>()->ContainsScreenPoint(p.position)) {
    network_->TapBanner();
  }
}

RectTransform* AdOverlay::bannerRect() const { return banner_->GetComponent<RectTransform>(); }
RectTransform* AdOverlay::closeButtonRect() const { return close_->GetComponent<RectTransform>(); }
RectTransform* AdOverlay::cardRect() const { return card_->GetComponent<RectTransform>(); }

}  // namespace fl
