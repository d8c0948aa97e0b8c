// The game's start-up: every object of the game scene, in the order the managers
// need, and the state read back out of the managers.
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
#include "content/screens/ShopScreen.h"
#include "game/screens/PopupShop.h"
#include "content/screens/OverlayScreens.h"
#include "content/screens/ScaleIn.h"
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
  // Where the object stands once its screen has opened: screens open with a short
  // scale-in, and on a tall or wide screen a shrunk button is far from its place.
  std::vector<std::pair<Transform*, Vector3>> opening;
  for (Transform* t = uiObject->transform; t; t = t->parent())
    if (t->GetComponent<ScaleIn>()) {
      opening.emplace_back(t, t->localScale);
      t->localScale = {1, 1, 1};
    }
  Vector2 c = uiObject->GetComponent<RectTransform>()->screenRect().center();
  for (auto& [t, scale] : opening) t->localScale = scale;
  return ScreenToCanvas(c);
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

namespace {

nlohmann::json Vec(Vector3 v) { return {v.x, v.y, v.z}; }

nlohmann::json PointJson(Transform* t) {
  if (!t) return nullptr;
  auto* pm = t->GetComponent<PointsMove>();
  return {{"position", Vec(t->position())}, {"isJump", pm && pm->isJump}, {"idCube", pm ? pm->idCube : 0}};
}

nlohmann::json SettingJson(const SettingValue& v) {
  if (auto* i = std::get_if<int32_t>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) return *f;
  return std::get<std::string>(v);
}

// The ad manager's flags and what the ad network has loaded and on screen.
nlohmann::json AdsStateJson() {
  ManagerAds* ads = ManagerAds::Ins;
  if (!ads) return nullptr;
  const ManagerAds::Flags f = ads->flags();
  nlohmann::json j = {{"isCanShowFull", f.isCanShowFull},
                      {"isCanShowBanner", f.isCanShowBanner},
                      {"hideBanner", f.hideBanner},
                      {"bannerLoaded", f.bannerLoaded},
                      {"triggerCompleteMethod", f.triggerCompleteMethod},
                      {"currentRetryRewardedVideo", f.currentRetryRewardedVideo},
                      {"placementInter", ads->placementInter},
                      {"placementReward", f.placementReward},
                      {"interstitialLoaded", ads->IsInterstitialAvailable()},
                      {"rewardedLoaded", ads->IsRewardVideoAvailable()},
                      {"bannerHandle", ads->bannerView ? (ads->bannerView->destroyed() ? "destroyed" : "live") : "none"}};
  const LocalAdNetwork* network = Engine::Current() ? Engine::Current()->ads.get() : nullptr;
  j["bannerOnScreen"] = network && network->banner();
  if (const auto* full = network ? network->fullScreen() : nullptr)
    j["fullScreen"] = {{"format", AdFormatName(full->format)}, {"placement", full->placement},
                       {"seconds", full->elapsed}, {"rewarded", full->rewarded}};
  else
    j["fullScreen"] = nullptr;
  return j;
}

bool Shown(const Component* screen) { return screen && screen->gameObject->activeInHierarchy(); }

// The screen shown and what each overlay holds.
void ScreensJson(nlohmann::json& s) {
  PopupManager* pm = PopupManager::ins;
  std::string shown = "none";
  if (pm) {
    if (Shown(pm->rv)) shown = "Revive";
    else if (Shown(pm->end)) shown = "EndGame";
    else if (Shown(pm->shop)) shown = "Shop";
    else if (Shown(pm->chest)) shown = "Chest";
    else if (Shown(pm->home)) shown = "Home";
  }
  s["screen"] = shown;
  auto text = [](const Text* t) { return t ? t->text : std::string(); };
  if (Popup_Revive* rv = Popup_Revive::ins)
    s["revive"] = {{"time", rv->time},
                   {"txt", text(rv->txt)},
                   {"txtTime", text(rv->txtTime)},
                   {"btnRevive", rv->btnRevive && rv->btnRevive->activeSelf()}};
  else
    s["revive"] = nullptr;
  if (auto* end = pm ? dynamic_cast<Popup_EndGame*>(pm->end) : nullptr)
    s["endGame"] = {{"whileProgress", end->whileProgress},
                    {"id", end->id},
                    {"txtMoney", text(end->txtMoney)},
                    {"txtFill", text(end->txtFill)},
                    {"keyAdd", end->keyAdd && end->keyAdd->activeSelf()},
                    {"panelUnlock", end->panelUnlock && end->panelUnlock->activeSelf()}};
  else
    s["endGame"] = nullptr;
  if (PopupChest* room = PopupChest::ins) {
    nlohmann::json chests = nlohmann::json::array();
    for (Chest* c : room->listChest)
      if (c) chests.push_back({{"Opened", c->Opened}, {"amount", c->amount}});
    s["chestRoom"] = {{"canWatchAds", room->canWatchAds},
                      {"btnAds", room->btnAds && room->btnAds->activeSelf()},
                      {"chests", chests}};
  } else {
    s["chestRoom"] = nullptr;
  }
}

}  // namespace

nlohmann::json GameStateJson() {
  nlohmann::json s = nlohmann::json::object();
  GameController* gc = GameController::ins;
  CreateaMaps* maps = CreateaMaps::ins;
  s["stage"] = gc ? GameStageName(gc->gs) : "Pause";
  s["level"] = maps ? maps->level : 0;
  s["wave"] = maps ? WaveName(maps->wave) : "Normal";
  s["countCube"] = maps ? maps->countCube : 0;
  s["countEnemy"] = maps ? maps->countEnemy : 0;
  s["countTrap"] = maps ? maps->countTrap : 0;

  nlohmann::json segments = nlohmann::json::array();
  nlohmann::json enemies = nlohmann::json::array();
  nlohmann::json boss = nullptr;
  if (maps) {
    for (Cube* c : maps->listCube) {
      if (!c) continue;
      segments.push_back({{"id", c->id},
                          {"z", c->transform->position().z},
                          {"countEnemy", c->countEnemy},
                          {"finishShown", c->dich && c->dich->activeSelf()},
                          {"posStart", PointJson(c->posStart)},
                          {"posEnd", PointJson(c->posEnd)}});
    }
    for (Enemy* e : maps->listEnemy) {
      if (!e) continue;
      enemies.push_back({{"class", ClassName(*e)},
                         {"position", Vec(e->transform->position())},
                         {"idCube", e->idCube},
                         {"isDead", e->isDead},
                         {"Healt", e->Healt},
                         {"timeAtk", e->timeAtk},
                         {"stEnemy", static_cast<int>(e->stEnemy)},
                         {"active", e->gameObject->activeInHierarchy()}});
    }
    if (!maps->listBoss.empty())
      if (auto* b = dynamic_cast<Boss*>(maps->listBoss[0])) boss = BossStateJson(*b);
  }
  s["segments"] = segments;
  s["enemies"] = enemies;

  nlohmann::json traps = nlohmann::json::array();
  if (ManagerPool::ins && ManagerPool::ins->trapPool) {
    Pool* pool = ManagerPool::ins->trapPool;
    for (int i = 0; i < pool->Count(); ++i) {
      Transform* t = pool->At(i);
      auto* trap = t ? t->GetComponentInChildren<Trap>(true) : nullptr;
      if (!trap) continue;
      traps.push_back({{"class", ClassName(*trap)},
                       {"position", Vec(trap->transform->position())},
                       {"isDead", trap->isDead},
                       {"active", trap->gameObject->activeInHierarchy()}});
    }
  }
  s["traps"] = traps;

  nlohmann::json projectiles = nlohmann::json::array();
  if (ManagerPool::ins && ManagerPool::ins->bulletPool) {
    Pool* pool = ManagerPool::ins->bulletPool;
    for (int i = 0; i < pool->Count(); ++i) {
      Transform* t = pool->At(i);
      auto* bullet = t ? t->GetComponentInChildren<Bullet>(true) : nullptr;
      if (!bullet) continue;
      projectiles.push_back({{"class", ClassName(*bullet)},
                             {"position", Vec(bullet->transform->position())},
                             {"counter", bullet->counter},
                             {"isDead", bullet->isDead},
                             {"active", bullet->gameObject->activeInHierarchy()}});
    }
  }
  s["projectiles"] = projectiles;
  s["boss"] = boss;

  Player* p = gc ? gc->player : nullptr;
  if (p)
    s["player"] = {{"position", Vec(p->transform->position())}, {"pos", p->pos},           {"idCube", p->idCube},
                   {"isDead", p->isDead},                       {"distance", p->distance}, {"baseDistance", p->baseDistance}};
  else
    s["player"] = nullptr;
  nlohmann::json hands = nlohmann::json::array();
  if (GameManager* gm = GameManager::ins)
    for (const Hand* h : gm->listHand)
      if (h)
        hands.push_back({{"id", h->id}, {"th", TypeHandName(h->th)}, {"cost", h->cost}, {"unlock", h->unlock},
                         {"progress", h->progress}});
  s["hands"] = hands;
  s["idhandselected"] = GameManager::ins ? GameManager::ins->LoadIdHandSelected() : 0;
  s["countWatchAds"] = GameManager::ins ? GameManager::ins->countWatchAds : 0;
  s["canRevive"] = gc && gc->canRevive;
  ScreensJson(s);
  s["money"] = gc ? gc->totalMoneyAnim : 0.0f;
  s["keys"] = gc ? gc->countKey : 0;
  s["timePlay"] = gc ? gc->timePlay : 0.0f;
  s["timePlayPerLevel"] = gc ? gc->timePlayPerLevel : 0.0f;
  s["ads"] = AdsStateJson();
  nlohmann::json settings = nlohmann::json::object();
  for (const auto& [key, value] : PlayerPrefs::Store().Entries()) settings[key] = SettingJson(value);
  s["settings"] = settings;
  return s;
}

}  // namespace fl
