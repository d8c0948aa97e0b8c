// The game's start-up: every object of the game scene, in the order the managers
// need (the state read back out of them is GameState.cpp).
#include "content/Game.h"


#include <cstdlib>
#include <string>
#include <typeinfo>

#include "content/Layers.h"
#include "content/audio/AudioContent.h"
#include "content/bosses/BossState.h"
#include "content/hand/DefaultHand.h"
#include "content/hand/HandTable.h"
#include "content/level/LevelContent.h"
#include "content/player/PlayerContent.h"
#include "content/screens/HomeScreen.h"
#include "content/screens/ScaleIn.h"
#include "content/screens/ShopScreen.h"
#include "game/screens/PopupShop.h"
#include "content/screens/OverlayScreens.h"
#include "game/screens/Chest.h"
#include "game/screens/PopupChest.h"
#include "game/screens/Popup_EndGame.h"
#include "game/screens/Popup_Revive.h"
#include "game/adapt/ScalerUI.h"
#include "game/ads/ManagerAds.h"
#include "game/analytics/SendEventManager.h"
#include "game/bosses/Boss.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/player/Hand.h"
#include "game/flow/PopupManager.h"
#include "content/DeveloperKeys.h"
#include "game/level/CreateaMaps.h"
#include "game/level/Cube.h"
#include "game/level/ManagerPool.h"
#include "game/level/PointsMove.h"
#include "game/level/UI_ProcessMoveMap.h"
#include "game/player/Player.h"
#include "game/screens/PopupHome.h"
#include "game/traps/Trap.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/pool/Pool.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fl {

namespace {
constexpr int gameCanvasOrder = 10;  // above the level's own bar canvas, below ads
}

GameSetup CreateGame(Scene& scene) {
  GameSetup out;
  Layers::SetupCollisionMatrix(scene);  // before any collider: which layers meet is scene data
  // The progress store first: the level builder reads the stored level when it wakes.
  // It wakes with the hand table in place, so it loads the hands at once.
  HandTableContent hands = CreateHandTable(scene);
  {
    BuildScope scope(scene);
    FillHandLists(*scene.CreateGameObject("GameManager")->AddComponent<GameManager>(), hands);
  }
  CreateAudioContent(scene);
  scene.CreateGameObject("SendEventManager")->AddComponent<SendEventManager>();
  {
    auto* ads = scene.CreateGameObject("ManagerAds")->AddComponent<ManagerAds>();
    // Cartoon fist fights: ads rated for teens at most.
    ads->maxAdContent = ManagerAds::MaxAdContent::T;
  }
  CreateDeveloperKeys(scene);

  GameObject* canvas = CreateCanvas(scene, "GameCanvas", gameCanvasOrder);
  canvas->AddComponent<ScalerUI>();  // the layout fits across any phone's shape
  out.canvas = canvas;
  PlayerContent player = CreatePlayerContent(scene);
  CreateDefaultHand(scene, *player.player, player.playCamera ? player.playCamera->GetComponent<Camera>() : nullptr,
                    hands.rest.get());
  LevelContent level = CreateLevelContent(scene, player.player, canvas->transform);
  // The bar stands on the home screen too, with the level number and the keys.
  if (level.maps && level.maps->procesMap) level.maps->procesMap->SetActive(true);
  // The HUD first, so the home screen's settings drawer draws over the money.
  PlayHudContent hud = CreatePlayHud(scene, canvas->transform);
  HomeScreenContent home = CreateHomeScreen(scene, canvas->transform);
  ShopScreenContent shop = CreateShopScreen(scene, canvas->transform);
  // The overlays after the home screen, so they draw over it and the HUD.
  EndGameContent endGame = CreateEndGameScreen(scene, canvas->transform);
  ReviveContent revive = CreateReviveScreen(scene, canvas->transform);
  ChestContent chestRoom = CreateChestRoom(scene, canvas->transform);

  {
    BuildScope scope(scene);  // both wake with every field in place
    GameObject* flow = scene.CreateGameObject("GameController");
    auto* gc = flow->AddComponent<GameController>();
    gc->cm = level.maps;
    gc->player = player.player;
    gc->posStart = player.posStart;
    gc->txtMoney = hud.txtMoney;
    gc->btnHome = hud.btnHome;
    gc->cam = player.playCamera;
    gc->addMoney = hud.addMoney;
    hud.btnHome->GetComponent<Button>()->onClick.AddListener([gc] { gc->BackHome(); });

    GameObject* screens = scene.CreateGameObject("PopupManager");
    auto* pm = screens->AddComponent<PopupManager>();
    pm->home = home.home;
    pm->shop = shop.shop;
    pm->rv = revive.screen;
    pm->end = endGame.screen;
    pm->chest = chestRoom.screen;
    out.controller = gc;
    out.popups = pm;
  }
  out.player = player.player;
  out.home = home.home;
  out.playButton = home.playButton;
  out.shopButton = home.shopButton;
  out.shop = shop;
  out.endGame = endGame.screen;
  out.revive = revive.screen;
  out.chestRoom = chestRoom.screen;
  return out;
}

Vector2 PlayButtonCanvasPoint(const GameSetup& game) { return CanvasPointOf(game.playButton); }

Vector2 CanvasPointOf(const GameObject* uiObject) {
  if (!uiObject) return {0, 0};
  // A scripted press comes while a screen that just opened is still scaling in, and
  // its release a few frames later, or after the opening on a slow first frame. The
  // button slides in a straight line from where it stands now to its place: half-way
  // between the two lies inside it all along (on a tall window either end alone can
  // miss it at the other).
  auto centre = [uiObject] { return uiObject->GetComponent<RectTransform>()->screenRect().center(); };
  const Vector2 now = centre();
  std::vector<std::pair<Transform*, Vector3>> opening;
  for (Transform* t = uiObject->transform; t; t = t->parent())
    if (const ScaleIn* in = t->GetComponent<ScaleIn>()) {
      opening.emplace_back(t, t->localScale);
      t->localScale = {in->size, in->size, 1};
    }
  const Vector2 opened = centre();
  for (auto& [t, scale] : opening) t->localScale = scale;
  return ScreenToCanvas((now + opened) * 0.5f);
}

void AddPlayPress(InputScript& script, const GameSetup& game, long frame) {
  Vector2 p = PlayButtonCanvasPoint(game);
  InputScript::Event down{frame, InputScript::Event::Down, p, {}};
  InputScript::Event up{frame + 2, InputScript::Event::Up, p, {}};
  script.Add(down);
  script.Add(up);
}

void AddShopPress(InputScript& script, const GameSetup& game, long frame) {
  Vector2 p = CanvasPointOf(game.shopButton);
  script.Add(InputScript::Event{frame, InputScript::Event::Down, p, {}});
  script.Add(InputScript::Event{frame + 2, InputScript::Event::Up, p, {}});
}

}  // namespace fl
