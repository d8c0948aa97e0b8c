// The home screen: its switches, the settings panel, Play and the hand-shop button.
#include "game/screens/PopupHome.h"

#include <string>

#include "game/ManagerInstance.h"
#include "game/analytics/LevelStart.h"
#include "game/analytics/SendEventManager.h"
#include "game/audio/AudioManager.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameController.h"
#include "game/flow/PopupManager.h"
#include "game/level/CreateaMaps.h"
#include "game/level/Cube.h"
#include "game/level/ManagerPool.h"
#include "game/level/UI_ProcessMoveMap.h"
#include "game/player/Player.h"
#include "platform/core/Random.h"
#include "platform/pool/Pool.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTween.h"

namespace fl {

namespace {
// Runs the home screen: three stored switches drive their button looks and the music's mute, the
// settings panel slides between two heights, and Play hands over to a level. A tap on a switch
// goes from BtnSMV through CheckSound into PlayerPrefs, so the stored values follow each tap.
// ReSpawn is a separate endless loop that resets the background segment and has CreateEnemy place
// new enemies on it.
constexpr float homeReach = 120;        // the attack reach every run from home starts with
constexpr float respawnEvery = 10;      // seconds between refreshes of the background enemies

void SetShown(GameObject* o, bool value) {
  if (o) o->SetActive(value);
}
// An index outside the sound list plays nothing, so callers may pass one without checking how many
// sounds there are.
void PlayMusicAt(int index) {
  AudioManager* am = AudioManager::instance;
  if (!am || index < 0 || index >= static_cast<int>(am->sounds.size())) return;
  am->PlayBackGround(am->sounds[index].name);
}
}  // namespace

void PopupHome::Awake() { RegisterInstance(ins, this); }

void PopupHome::Start() {
  // Loading must come first: CheckSound ends by saving, so called before this it would overwrite
  // the stored choices with the members' defaults.
  LoadSMV();
  CheckSound();
  PlayMusicAt(0);
}

void PopupHome::OnDestroy() { UnregisterInstance(ins, this); }

void PopupHome::Show(bool value) {
  ControlUI::Show(value);
  if (!value) return;
  if (UI_ProcessMoveMap::ins && UI_ProcessMoveMap::ins->fill) UI_ProcessMoveMap::ins->fill->fillAmount = 0;
  // The panel is closed at every opening; onSetting keeps what the toggle last knew.
  if (panelSound) panelSound->anchoredPosition = {0, panelClosedY};
}

void PopupHome::LoadSMV() {
  // A key that was never stored counts as on; a stored value other than 1 counts as off.
  sound = PlayerPrefs::GetInt("sound", 1) == 1;
  music = PlayerPrefs::GetInt("music", 1) == 1;
  vibra = PlayerPrefs::GetInt("vibrate", 1) == 1;
}

void PopupHome::SaveSMV() {
  PlayerPrefs::SetInt("sound", sound ? 1 : 0);
  PlayerPrefs::SetInt("music", music ? 1 : 0);
  PlayerPrefs::SetInt("vibrate", vibra ? 1 : 0);
}

void PopupHome::CheckSound() {
  SetShown(vibraOff, !vibra);
  SetShown(vibraOn, vibra);
  SetShown(musicOff, !music);
  SetShown(musicOn, music);
  // Only the music switch acts on audio here; sound and vibration are just shown and stored.
  if (AudioManager::instance && AudioManager::instance->sourceBackGround)
    AudioManager::instance->sourceBackGround->mute = !music;
  SetShown(soundOff, !sound);
  SetShown(soundOn, sound);
  SaveSMV();
}

void PopupHome::BtnSMV(int value) {
  PlayClick();
  // Values 1, 2 and 3 flip sound, music and vibration. Another value flips nothing, but the looks
  // are still refreshed and saved.
  if (value == 3)
    vibra = !vibra;
  else if (value == 2)
    music = !music;
  else if (value == 1)
    sound = !sound;
  CheckSound();
}

void PopupHome::Btn_Setting() {
  PlayClick();
  // The old state is read before the flip and picks the target: from closed the panel slides to y
  // 0, on the next tap back to 200. The flag flips even when there is no panel to move.
  bool wasOpen = onSetting;
  onSetting = !onSetting;
  if (!panelSound) return;
  DOAnchorPos(panelSound, Vector2(0, wasOpen ? panelClosedY : panelOpenY), panelSlideTime);
}

void PopupHome::Btn_Skin() {
  PlayClick();
  if (PopupManager::ins) PopupManager::ins->OpenShop();
}

void PopupHome::Btn_Play() {
  CreateaMaps* maps = CreateaMaps::ins;
  GameController* gc = GameController::ins;
  int level = maps ? maps->level : 0;
  AnalyticsParams parameters{{LevelStartParameters::game_mode, std::string(WaveName(maps ? maps->wave : Wave::Normal))},
                             {LevelStartParameters::level_number, level},
                             {LevelStartParameters::level_name, "level_" + std::to_string(level)}};
  // The parameters go in before GetEventAppmetrica is asked for the event to send.
  LevelStart::CustomParameters(std::move(parameters));
  if (gc) gc->timePlayPerLevel = 0;
  if (SendEventManager::ins) SendEventManager::ins->SendEventBuffer(LevelStart::GetEventAppmetrica());
  if (gc) SetShown(gc->btnHome, true);
  PlayClick();
  // The draw starts at 1 because sound 0 is the one this screen plays for itself in Start.
  if (AudioManager* am = AudioManager::instance) PlayMusicAt(Random::Range(1, static_cast<int>(am->sounds.size())));
  if (cube) cube->gameObject->SetActive(false);
  gameObject->SetActive(false);
  // Assigned before the player's OnStart further down, so that call already sees the new reach.
  if (gc && gc->player) gc->player->rangeAttack = homeReach;
  if (gc) gc->gs = GameStage::Play;
  if (PopupManager::ins) PopupManager::ins->ShowPopup(MenuPopup::Close);
  if (gc && gc->player) gc->player->OnStart();
  if (maps) SetShown(maps->procesMap, true);
  if (gc) gc->TraceRunStart("play");
}

void PopupHome::CreateEnemy() {
  // This only drops the pointers; it despawns nothing. It comes before the checks, so an early
  // return leaves an empty list, not last round's enemies.
  list.clear();
  CreateaMaps* maps = CreateaMaps::ins;
  if (!cube || !maps || !ManagerPool::ins || !ManagerPool::ins->enemyPool || maps->listPrefabsEnemy.empty()) return;
  // The upper bound is exclusive, so 5 to 8 enemies are wanted. The loop also stops when the
  // places run out: with three places, a draw of 7 still gives three.
  int n = Random::Range(5, 9);
  for (int i = 0; i < n && !cube->posSpawn.empty(); ++i) {
    int a = Random::Range(0, static_cast<int>(cube->posSpawn.size()));
    int b = Random::Range(0, static_cast<int>(maps->listPrefabsEnemy.size()));
    Transform* place = cube->posSpawn[a];
    Transform* spawned = ManagerPool::ins->enemyPool->Spawn(*maps->listPrefabsEnemy[b], place->position(),
                                                            Quat::Euler(0, 180, 0));
    // The cube's own list gets shorter here, not a copy, and the place is used up even if the
    // spawned object turns out to have no Enemy.
    cube->posSpawn.erase(cube->posSpawn.begin() + a);  // no place is used twice
    auto* enemy = spawned ? spawned->GetComponent<Enemy>() : nullptr;
    if (!enemy) continue;
    enemy->OnStart();
    list.push_back(enemy);
  }
}

// Goes round for as long as it runs: each round is what a fresh start of it would
// do, at the frame one would start.
Routine PopupHome::ReSpawn() {
  for (;;) {
    if (ManagerPool::ins) ManagerPool::ins->ReLoad();
    // The cube restarts before CreateEnemy, which draws from the cube's posSpawn and takes entries
    // out of it.
    if (cube) cube->OnStart();
    CreateEnemy();
    co_await Wait(respawnEvery);
  }
}

}  // namespace fl
