// The home screen's layout (with the settings panel's switches and store links) and
// the play HUD (money counter, change label, in-play home button, the first-run punch
// hint and the "Tap to continue" of a revived run), on the game's canvas. Chunky
// rounded buttons with a darker bottom edge that sinks when pressed, bold white text
// with a dark outline.
#pragma once

namespace fl {

class GameObject;
class PopupHome;
class Scene;
class Text;
class Transform;

struct HomeScreenContent {
  PopupHome* home = nullptr;
  GameObject* playButton = nullptr;
  GameObject* shopButton = nullptr;
  GameObject* settingsButton = nullptr;
  GameObject* soundButton = nullptr;  // the three switches, bound to BtnSMV(1), (2), (3)
  GameObject* musicButton = nullptr;
  GameObject* vibraButton = nullptr;
  GameObject* rateButton = nullptr;   // the store links under the switches
  GameObject* moreButton = nullptr;
  GameObject* shareButton = nullptr;
};

struct PlayHudContent {
  Text* txtMoney = nullptr;
  GameObject* addMoney = nullptr;
  GameObject* btnHome = nullptr;  // bound to GameController::BackHome
};

// The home screen under `canvas`; its buttons call the PopupHome it carries.
HomeScreenContent CreateHomeScreen(Scene& scene, Transform* canvas);
// The money counter, its change label, the in-play home button, the punch hint and
// the resume prompt under `canvas`.
PlayHudContent CreatePlayHud(Scene& scene, Transform* canvas);

}  // namespace fl
