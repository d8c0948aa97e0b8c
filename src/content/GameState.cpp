// The state read back out of the managers, as one JSON object: what either
// program writes with --state at the end of a run.
#include "content/GameState.h"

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

// A braced list of plain numbers becomes a JSON array, so (1, 2, 3) is written as [1, 2, 3]
// without axis names.
nlohmann::json Vec(Vector3 v) { return {v.x, v.y, v.z}; }

// A missing point is null. A point without a PointsMove component still reports its position, with
// isJump false and idCube 0, so a 0 there does not prove that the component exists.
nlohmann::json PointJson(Transform* t) {
  if (!t) return nullptr;
  auto* pm = t->GetComponent<PointsMove>();
  return {{"position", Vec(t->position())}, {"isJump", pm && pm->isJump}, {"idCube", pm ? pm->idCube : 0}};
}

// Keeps the stored type visible in the output: integers and floats stay JSON numbers and text
// stays a string. The last line assumes a string, and std::get throws if the variant holds
// anything else, so a new alternative in SettingValue needs its own branch here.
nlohmann::json SettingJson(const SettingValue& v) {
  if (auto* i = std::get_if<int32_t>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) return *f;
  return std::get<std::string>(v);
}

// The ad manager's flags and what the ad network has loaded and on screen.
nlohmann::json AdsStateJson() {
  ManagerAds* ads = ManagerAds::Ins;
  if (!ads) return nullptr;
  // Taken once into a local, so the flag values below all come from the same reading.
  const ManagerAds::Flags f = ads->flags();
  // These entries are the manager's own view. bannerHandle has three values because a handle can
  // still be held after its banner was destroyed: "none" for no handle, "destroyed" and "live".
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
  // The network belongs to the engine, not to the manager, and there may be no current engine.
  // Then bannerOnScreen is false and fullScreen is null, while the manager's entries are still
  // written.
  const LocalAdNetwork* network = Engine::Current() ? Engine::Current()->ads.get() : nullptr;
  j["bannerOnScreen"] = network && network->banner();
  if (const auto* full = network ? network->fullScreen() : nullptr)
    j["fullScreen"] = {{"format", AdFormatName(full->format)}, {"placement", full->placement},
                       {"seconds", full->elapsed}, {"rewarded", full->rewarded}};
  else
    j["fullScreen"] = nullptr;
  return j;
}

// Looks at the whole parent chain, so a screen under an inactive parent does not count as shown,
// and neither does a null one.
bool Shown(const Component* screen) { return screen && screen->gameObject->activeInHierarchy(); }

// The screen shown and what each overlay holds.
void ScreensJson(nlohmann::json& s) {
  PopupManager* pm = PopupManager::ins;
  std::string shown = "none";
  if (pm) {
    // Several screens can be active at once, and the first match wins: with both Revive and Home
    // active, the result is "Revive". Home is tested last so that it is named only when none of
    // the others is up.
    if (Shown(pm->rv)) shown = "Revive";
    else if (Shown(pm->end)) shown = "EndGame";
    else if (Shown(pm->shop)) shown = "Shop";
    else if (Shown(pm->chest)) shown = "Chest";
    else if (Shown(pm->home)) shown = "Home";
  }
  s["screen"] = shown;
  // A text field that is not wired up reads as an empty string, which keeps the key in the output.
  auto text = [](const Text* t) { return t ? t->text : std::string(); };
  // The details of each overlay are written whenever its object exists, whether or not it is
  // shown; "screen" tells which one is up. Buttons are reported by their own active flag, so
  // btnRevive can be true while the screen around it is hidden.
  if (Popup_Revive* rv = Popup_Revive::ins)
    s["revive"] = {{"time", rv->time},
                   {"txt", text(rv->txt)},
                   {"txtTime", text(rv->txtTime)},
                   {"btnRevive", rv->btnRevive && rv->btnRevive->activeSelf()}};
  else
    s["revive"] = nullptr;
  // This overlay is reached through the PopupManager, unlike the other two, which have their own
  // instance pointers. Without a manager, or if end holds some other type, the cast gives null and
  // so does the entry.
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
    // Created as an array up front, so a room without chests writes [] and not null.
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
  // Stays null unless the level builder exists and its first listed boss turns out to be a Boss.
  nlohmann::json boss = nullptr;
  if (maps) {
    for (Cube* c : maps->listCube) {
      if (!c) continue;
      // Null list slots are skipped, so a segment's place in this array need not equal its index
      // in listCube; id is what identifies it. finishShown is the object's own flag and ignores
      // its parents.
      segments.push_back({{"id", c->id},
                          {"z", c->transform->position().z},
                          {"countEnemy", c->countEnemy},
                          {"finishShown", c->dich && c->dich->activeSelf()},
                          {"posStart", PointJson(c->posStart)},
                          {"posEnd", PointJson(c->posEnd)}});
    }
    for (Enemy* e : maps->listEnemy) {
      if (!e) continue;
      // Dead and inactive enemies are listed too, so the array's length is not the number still
      // fighting; isDead and active tell them apart. stEnemy is written as the enum's number, so
      // reordering that enum changes the output.
      enemies.push_back({{"class", ClassName(*e)},
                         {"position", Vec(e->transform->position())},
                         {"idCube", e->idCube},
                         {"isDead", e->isDead},
                         {"Healt", e->Healt},
                         {"timeAtk", e->timeAtk},
                         {"stEnemy", static_cast<int>(e->stEnemy)},
                         {"active", e->gameObject->activeInHierarchy()}});
    }
    // Only the first entry of listBoss is reported, and the empty check must come before indexing
    // it.
    if (!maps->listBoss.empty())
      if (auto* b = dynamic_cast<Boss*>(maps->listBoss[0])) boss = BossStateJson(*b);
  }
  s["segments"] = segments;
  s["enemies"] = enemies;

  nlohmann::json traps = nlohmann::json::array();
  // Traps are found through their pool, not through the level builder, so they are reported even
  // when maps is null.
  if (ManagerPool::ins && ManagerPool::ins->trapPool) {
    Pool* pool = ManagerPool::ins->trapPool;
    for (int i = 0; i < pool->Count(); ++i) {
      Transform* t = pool->At(i);
      auto* trap = t ? t->GetComponentInChildren<Trap>(true) : nullptr;
      if (!trap) continue;
      // Position and active come from the object that carries the Trap, which may be a child of
      // the pooled one. An inactive trap stays in the list with active false.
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
      // Pool entries without a Bullet are passed over, so positions in this array do not match
      // pool indices.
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

  // The player is reached through the controller, so without a controller it is reported as null
  // even if a Player object exists.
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
  // With no GameManager this is 0, the same as a stored selection of 0; an empty "hands" array can
  // hint at which case it is.
  s["idhandselected"] = GameManager::ins ? GameManager::ins->LoadIdHandSelected() : 0;
  s["countWatchAds"] = GameManager::ins ? GameManager::ins->countWatchAds : 0;
  s["canRevive"] = gc && gc->canRevive;
  ScreensJson(s);
  // The value comes from totalMoneyAnim, a float, so it is written as a JSON floating-point
  // number, and the fallback is 0.0f to keep that type.
  s["money"] = gc ? gc->totalMoneyAnim : 0.0f;
  s["keys"] = gc ? gc->countKey : 0;
  s["timePlay"] = gc ? gc->timePlay : 0.0f;
  s["timePlayPerLevel"] = gc ? gc->timePlayPerLevel : 0.0f;
  s["ads"] = AdsStateJson();
  nlohmann::json settings = nlohmann::json::object();
  // Copies every stored entry under its own key. The JSON object keeps its keys sorted, so the
  // output order does not depend on the order in which the store lists them.
  for (const auto& [key, value] : PlayerPrefs::Store().Entries()) settings[key] = SettingJson(value);
  s["settings"] = settings;
  return s;
}

}  // namespace fl
