// The shown test ads, drawn on a canvas above every other: the banner strip at
// the bottom, and the full-screen card ("Test Ad", the placement, the close
// button once it may be pressed, the rewarded countdown). It also takes the
// presses that land on an ad, so the game under it never sees them. The network
// makes it on first need and syncs it every tick; the scene frees it.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace fl {

class Scene;
class LocalAdNetwork;
class GameObject;
class RectTransform;
class Image;
class Text;

class AdOverlay : public Behaviour {
 public:
  static constexpr int sortingOrder = 1000;     // above every canvas of the game
  static constexpr float bannerHeight = 100;     // canvas units: 50 dp on a 360 dp wide phone
  static constexpr float standardBannerWidth = 640;  // canvas units: 320 dp
  static constexpr float cardScaleIn = 0.2f;     // seconds of the card's scale-in

  // The banner strip's height in window pixels on a screen of this size: its
  // canvas is fitted by width, so on a wide window the strip is taller than
  // `bannerHeight` units of a canvas fitted by height.
  static float BannerStripPixels(int screenWidth, int screenHeight);

  // A canvas object with the overlay on it, bound to `network`.
  static AdOverlay* Create(Scene& scene, LocalAdNetwork& network);

  void OnDestroy() override;

  // Shows what the network has on screen now.
  void Sync();
  // The frame's input step: presses on a shown ad are the ad's.
  void ProcessInput();
  // The network is going away first.
  void Detach() { network_ = nullptr; }

  // Window-pixel rects, for tests that tap the ads.
  RectTransform* bannerRect() const;
  RectTransform* closeButtonRect() const;
  RectTransform* cardRect() const;
  Text* placementLabel() const { return placement_; }
  Text* countdownLabel() const { return countdown_; }

 private:
  void Build();

  LocalAdNetwork* network_ = nullptr;
  GameObject* banner_ = nullptr;
  GameObject* full_ = nullptr;
  GameObject* card_ = nullptr;
  GameObject* header_ = nullptr;
  GameObject* close_ = nullptr;
  GameObject* timer_ = nullptr;
  GameObject* creative_ = nullptr;
  Image* headerImage_ = nullptr;
  Image* timerFill_ = nullptr;
  Text* format_ = nullptr;
  Text* placement_ = nullptr;
  Text* countdown_ = nullptr;
  Text* note_ = nullptr;
  enum class Press { None, Close, Card, Banner, Elsewhere } press_ = Press::None;
};

}  // namespace fl
