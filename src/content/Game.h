// The game's start-up: builds the whole game scene (managers, level builder and
// pools, player and camera rig, canvas with the home screen and the play HUD) and
// reads the game's state back out for the simulator and tests.
#pragma once

#include <nlohmann/json.hpp>

#include "content/screens/ShopScreen.h"
#include "platform/core/Math.h"

namespace fl {

class Scene;
class GameController;
class Player;
class PopupHome;
class PopupManager;
class Popup_EndGame;
class Popup_Revive;
class PopupChest;
class GameObject;
class InputScript;

struct GameSetup {
  GameController* controller = nullptr;
  Player* player = nullptr;
  PopupHome* home = nullptr;
  PopupManager* popups = nullptr;
  GameObject* playButton = nullptr;  // the home screen's Play button
  GameObject* shopButton = nullptr;  // the home screen's Hands button
  GameObject* canvas = nullptr;
  ShopScreenContent shop;            // the hand shop and its buttons
  Popup_EndGame* endGame = nullptr;  // the overlays after a level
  Popup_Revive* revive = nullptr;
  PopupChest* chestRoom = nullptr;
};

// Builds every object of the game into `scene`, in the order the managers need
// (the progress store before the level builder). The first frame starts it.
GameSetup CreateGame(Scene& scene);

// The centre of the Play button in canvas coordinates (720 x 1280, origin bottom-left).
Vector2 PlayButtonCanvasPoint(const GameSetup& game);
// Queues a press on the Play button at `frame` and its release two frames later.
void AddPlayPress(InputScript& script, const GameSetup& game, long frame);
// The same on the home screen's Hands button: the hand shop opens.
void AddShopPress(InputScript& script, const GameSetup& game, long frame);
// A point to press a UI object at, in canvas coordinates (720 x 1280, origin
// bottom-left): its centre, or on a screen still opening a point inside it from
// now until it has opened.
Vector2 CanvasPointOf(const GameObject* uiObject);

}  // namespace fl
