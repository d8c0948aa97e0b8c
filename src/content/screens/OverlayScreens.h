// The layouts of the three overlay screens that follow a level: the end-of-level
// screen, the revive screen and the chest room, on the game's canvas. Each dims
// the scene behind it and opens with a short scale-in of its panel.
#pragma once

namespace fl {

class GameObject;
class Popup_EndGame;
class Popup_Revive;
class PopupChest;
class Scene;
class Transform;

struct EndGameContent {
  Popup_EndGame* screen = nullptr;
  GameObject* nextButton = nullptr;
  GameObject* unlockClose = nullptr;  // the unlock panel's close button
};
struct ReviveContent {
  Popup_Revive* screen = nullptr;
  GameObject* restartButton = nullptr;
};
struct ChestContent {
  PopupChest* screen = nullptr;
  GameObject* backButton = nullptr;
};

// Each builds its screen hidden under `canvas`, its buttons bound to the screen.
EndGameContent CreateEndGameScreen(Scene& scene, Transform* canvas);
ReviveContent CreateReviveScreen(Scene& scene, Transform* canvas);
ChestContent CreateChestRoom(Scene& scene, Transform* canvas);

}  // namespace fl
