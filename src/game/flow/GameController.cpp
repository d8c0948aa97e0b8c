// The game-flow controller: stage, money counter, keys, win, next level, restart,
// return home, and the resume after a revive.
#include "game/flow/GameController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "game/ManagerInstance.h"
#include "game/ads/ManagerAds.h"
#include "game/audio/AudioManager.h"
#include "game/bosses/Boss.h"
#include "game/enemies/Enemy.h"
#include "game/flow/PopupManager.h"
#include "game/level/CreateaMaps.h"
#include "game/level/ManagerPool.h"
#include "game/player/Player.h"
#include "game/screens/PopupChest.h"
#include "game/traps/Trap.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/pool/Pool.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace fl {

namespace {
constexpr float normalWin = 50;        // money for a normal level
constexpr float bossWin = 75;          // money for a boss level, before the seconds left
constexpr float addMoneyShown = 1.5f;  // seconds the change label stays up
constexpr float homeReach = 120;       // the attack reach a run from home starts with
// Units around the place of death that are cleared when play goes on after a revive.
// The runner comes at 20 a second and a drone, rocket or stone homes at 10 to 25, so
// what stands this near would land within about half a second of the touch, before
// anyone could tap it; a brawler strikes from 10.
constexpr float reviveClearance = 25;

void SetText(Text* label, const std::string& text) {
  if (label) label->text = text;
}

void PlayMusicAt(int index) {
  AudioManager* am = AudioManager::instance;
  if (!am || index < 0 || index >= static_cast<int>(am->sounds.size())) return;
  am->PlayBackGround(am->sounds[index].name);
}

// A random level track, never entry 0 (the home music).
void PlayLevelMusic() {
  AudioManager* am = AudioManager::instance;
  if (!am) return;
  PlayMusicAt(Random::Range(1, static_cast<int>(am->sounds.size())));
}
}  // namespace

std::string GameController::FloatText(float value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}

void GameController::Awake() {
  RegisterInstance(ins, this);
  Application::targetFrameRate = 60;
  LoadMoney();
  LoadKey();
  if (btnHome) btnHome->SetActive(false);
}

void GameController::Start() {
  if (player) player->SelectShopOnStart();
  SetText(txtMoney, FloatText(totalMoney));
}

void GameController::OnDestroy() { UnregisterInstance(ins, this); }

void GameController::Update() {
  if (gs == GameStage::Play) {
    timePlay -= Time::deltaTime;
    timePlayPerLevel += Time::deltaTime;
  }
  AnimAddMoney();
  // After a revive the first touch that is not on a button resumes play: that one
  // touch only. Repeated on every later touch of the level it would throw the boss
  // back 70 ahead on each punch, and a tap during a death or after a win would stand
  // the player up again into play, so a level could go on for ever.
  if (waitResume && Input::GetMouseButton(0) && !canRevive &&
      !(EventSystem::current && EventSystem::current->currentSelectedGameObject())) {
    waitResume = false;
    OnClick();
    gs = GameStage::Play;
    TraceRunStart("resume");
  }
}

void GameController::ClearAroundPlayer() {
  ManagerPool* mp = ManagerPool::ins;
  if (!mp || !player) return;
  const Vector3 at = player->transform->position();
  for (Pool* pool : {mp->enemyPool, mp->trapPool}) {
    if (!pool) continue;
    // Gathered first: a take-back changes the pool's list of handed-out instances.
    std::vector<Transform*> near;
    for (int i = 0; i < pool->Count(); ++i) {
      Transform* t = pool->At(i);
      if (!t || Vec3::Distance(t->position(), at) >= reviveClearance) continue;
      // The boss gets up again on its own terms; a fallen enemy harms no one.
      if (auto* enemy = t->GetComponent<Enemy>(); enemy && (enemy->isDead || dynamic_cast<Boss*>(enemy))) continue;
      if (auto* trap = t->GetComponent<Trap>(); trap && trap->isDead) continue;
      near.push_back(t);
    }
    for (Transform* t : near) pool->Despawn(t);
  }
}

void GameController::TraceRunStart(const char* how) {
  if (Log::Tracing()) Log::Trace("runStart", {{"how", how}, {"level", cm ? cm->level : 0}});
}

void GameController::OnClick() {
  ClearAroundPlayer();
  if (player) player->Continue();
  CreateaMaps* maps = CreateaMaps::ins;
  if (maps && maps->wave == Wave::Boss && !maps->listBoss.empty())
    if (auto* boss = dynamic_cast<Boss*>(maps->listBoss[0])) boss->Revive();  // the boss gets up again with the player
}

void GameController::StartLevelRun(const char* how) {
  // The last level's reward label goes with it (its 1.5 s may not be up when an
  // advertisement stopped the clock in between).
  CancelInvoke("DelayAddMoney");
  DelayAddMoney();
  gs = GameStage::Play;
  PlayLevelMusic();
  timePlay = 0;
  if (cm) cm->Onstart();
  if (player) player->OnStart();
  TraceRunStart(how);
}

void GameController::NextLevel() { StartLevelRun("next"); }

void GameController::RestartLevel() { StartLevelRun("restart"); }

void GameController::Win() {
  if (cam) cam->SetActive(false);
  if (ManagerPool::ins && player)
    ManagerPool::ins->AddEffect(ManagerPool::ins->phaoHoa, player->transform->position() + Vector3(0, 0, 10));
  PlaySound("star");
  gs = GameStage::Wait;
  if (cm && cm->wave == Wave::Boss) {
    if (CreateaMaps::ins) CreateaMaps::ins->idBoss = Random::Range(0, static_cast<int>(CreateaMaps::ins->listPrefabsBoss.size()));
    // The seconds left of the approach, rounded half to even.
    money = timePlay > 0 ? bossWin + std::nearbyint(timePlay) : bossWin;
    countKey += 1;
    SaveKey();
  } else {
    money = normalWin;
  }
  if (Log::Tracing())
    Log::Trace("win", {{"level", cm ? cm->level : 0}, {"wave", cm ? WaveName(cm->wave) : "Normal"}, {"money", money},
                       {"keys", countKey}});
  UpdateMoney(money);
  if (!PopupManager::ins) return;
  if (countKey < 3)
    PopupManager::ins->OpenEndGame();
  else
    PopupManager::ins->OpenChest();
}

void GameController::BackHome() {
  if (ManagerAds::Ins) ManagerAds::Ins->ShowInterstitial("backhome", nullptr, nullptr);
  if (cam) cam->SetActive(false);
  PlayClick();
  if (btnHome) btnHome->SetActive(false);
  if (player) {
    player->rangeAttack = homeReach;
    DOKill(player->transform);
  }
  // The death sequence the body trigger started runs here: a pending one no
  // longer opens the revive screen.
  StopAllCoroutines();
  if (player) {
    player->CancelInvoke();
    player->isDead = false;
    player->idCube = 0;
  }
  if (ManagerPool::ins) ManagerPool::ins->ReLoad();
  if (player && posStart) player->transform->SetPosition(posStart->position());
  if (PopupManager::ins) PopupManager::ins->Home();
}

void GameController::UpdateMoney(float value) {
  // Kept inside the float's exact whole numbers; below zero only when a caller
  // charges more than there is (the shop never does).
  totalMoneyAnim = std::clamp(totalMoneyAnim + value, -maxMoney, maxMoney);
  PlayerPrefs::SetFloat("Money", totalMoneyAnim);
  if (addMoney) {
    SetText(addMoney->GetComponentInChildren<Text>(true), value >= 0 ? "+" + FloatText(value) : FloatText(value));
    CancelInvoke("DelayAddMoney");
    addMoney->SetActive(true);
    Invoke("DelayAddMoney", addMoneyShown, [this] { DelayAddMoney(); });
  }
}

void GameController::AnimAddMoney() {
  if (totalMoney == totalMoneyAnim) return;
  totalMoney += Time::deltaTime * money;
  SetText(txtMoney, std::to_string(static_cast<long long>(std::trunc(totalMoney))));
  if ((money > 0 && totalMoney >= totalMoneyAnim) || (money < 0 && totalMoney <= totalMoneyAnim)) {
    totalMoney = totalMoneyAnim;
    SetText(txtMoney, std::to_string(static_cast<long long>(std::trunc(totalMoney))));
  }
}

void GameController::DelayAddMoney() {
  if (addMoney) addMoney->SetActive(false);
}

void GameController::SaveKey() { PlayerPrefs::SetInt("key", countKey); }

void GameController::LoadKey() { countKey = PlayerPrefs::GetIntWithin("key", 0, 0, PopupChest::keysPerVisit); }

void GameController::LoadMoney() { totalMoney = totalMoneyAnim = PlayerPrefs::GetFloatWithin("Money", 0, 0, maxMoney); }

}  // namespace fl
