// The hand shop's layout: the selected hand's preview, two tabs (the grid of every
// hand, and the rewards tab that shows the progress hands and how to earn them),
// the random buy with its price, the advertisement button with its daily count,
// the draw's highlight frame and the panel that presents a won hand.
#pragma once

#include <vector>

namespace fl {

class GameObject;
class PopupShop;
class Scene;
class Transform;

struct ShopScreenContent {
  PopupShop* shop = nullptr;
  GameObject* buyButton = nullptr;
  GameObject* adsButton = nullptr;
  GameObject* backButton = nullptr;
  GameObject* claimButton = nullptr;   // the won hand's panel: keep it for later
  GameObject* wearButton = nullptr;    // ... or wear it at once
  std::vector<GameObject*> tabButtons;  // tab 0, tab 1
  std::vector<GameObject*> cells;       // one per hand, in hand-table order
};

// The shop under `canvas`, its cells built from the progress store's hand table
// (GameManager::ins must exist).
ShopScreenContent CreateShopScreen(Scene& scene, Transform* canvas);

}  // namespace fl
