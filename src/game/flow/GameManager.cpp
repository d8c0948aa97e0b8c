// The progress store: the hand table's save file, the daily reset and the stored
// settings it owns.
#include "game/flow/GameManager.h"

#include <algorithm>
#include <string>

#include "game/ManagerInstance.h"
#include "game/flow/GameController.h"
#include "game/flow/PathSave.h"
#include "game/flow/SaveHand.h"
#include "game/flow/SaveSystem.h"
#include "game/level/CreateaMaps.h"
#include "game/player/Hand.h"
#include "game/screens/PopupShop.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/Device.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SettingsStore.h"

namespace fl {

void GameManager::Awake() {
  // A second store (a reloaded scene's) removes itself; the first one stays.
  if (ins && ins != this) {
    gameObject->scene().Destroy(gameObject);
    return;
  }
  RegisterInstance(ins, this);
  GetDataHand();
  NewDay();
  countWatchAds = PlayerPrefs::GetIntWithin("countads", adsPerDay, 0, adsPerDay);
  SettleUnfinishedDraw();
}

void GameManager::SettleUnfinishedDraw() {
  if (!PlayerPrefs::HasKey(PopupShop::unfinishedDrawKey)) return;
  // Before the game controller loads the balance, so it starts with the refund.
  // The price counts the money hands owned when it was paid: one more in the save
  // file means the draw stored its hand before the game ended, and the price stands.
  const float price = PlayerPrefs::GetFloat(PopupShop::unfinishedDrawKey, 0);
  size_t owned = 0;
  for (const Hand* h : listHandNormal) owned += h && h->unlock;
  PlayerPrefs::Batch oneWrite;  // the refund and the note's end together
  if (owned > 0 && price == PopupShop::DrawPrice(owned - 1)) {
    Debug::Log("GameManager: the last shop draw stored its hand before the game ended; its price stands");
  } else if (price == PopupShop::DrawPrice(owned)) {
    PlayerPrefs::SetFloat("Money", std::min(PlayerPrefs::GetFloatWithin("Money", 0, 0, GameController::maxMoney) + price,
                                            GameController::maxMoney));
    Debug::LogWarning("GameManager: the last shop draw ended before its hand was stored; " +
                      GameController::FloatText(price) + " money given back");
  } else {
    Debug::LogWarning("GameManager: \"" + std::string(PopupShop::unfinishedDrawKey) +
                      "\" holds no price of a draw with " + std::to_string(owned) + " money hands owned; nothing given back");
  }
  PlayerPrefs::DeleteKey(PopupShop::unfinishedDrawKey);
}

void GameManager::Update() {
  if (Input::GetKeyDown("S")) SaveH();
  if (Input::GetKeyDown("L")) LoadH();
}

void GameManager::OnDestroy() { UnregisterInstance(ins, this); }

void GameManager::SaveH() {
  Debug::Log("SaveH");
  SaveSystem::SaveData(SaveHand(*this), PathSave::DataHand());
}

void GameManager::LoadH() {
  Debug::Log("LoadH");
  const auto path = PathSave::DataHand();
  // A save killed before its rename leaves its temporary file, with or without an
  // older save beside it; it is never read, only swept.
  AtomicFile::SweepTemporaries(path);
  // A fresh start: the authored state stands. Anything else that is there, even a
  // file that cannot be read or a folder, is the save system's to judge and keep.
  if (AtomicFile::Check(path) == AtomicFile::Presence::Missing) return;
  std::optional<SaveHand> record = SaveSystem::LoadData<SaveHand>(path);
  if (!record) return;
  // Hands added after the file was written keep their authored state.
  for (size_t i = 0; i < listDataHand.size(); ++i) {
    if (i < record->unlock.size()) listDataHand[i].unlock = record->unlock[i];
    if (i < record->progress.size()) listDataHand[i].progress = record->progress[i];
  }
}

void GameManager::GetDataHand() {
  LoadH();
  for (size_t i = 0; i < listHand.size() && i < listDataHand.size(); ++i) {
    if (!listHand[i]) continue;
    listHand[i]->unlock = listDataHand[i].unlock;
    listHand[i]->progress = listDataHand[i].progress;
  }
}

void GameManager::NewDay() {
  const int today = Device::Today().day;
  // The default makes a first start a new day. Only the day of the month is
  // compared, so a start a month later on the same day is no new day.
  if (PlayerPrefs::GetInt("day", today - 1) == today) return;
  PlayerPrefs::SetInt("day", today);
  countWatchAds = adsPerDay;
  PlayerPrefs::SetInt("countads", adsPerDay);
  Debug::Log("newday");
}

void GameManager::SaveLevel() {
  if (CreateaMaps::ins) PlayerPrefs::SetInt("level", CreateaMaps::ins->level);
}

void GameManager::LoadLevel() {
  if (CreateaMaps::ins) CreateaMaps::ins->level = PlayerPrefs::GetIntWithin("level", 1, 1, CreateaMaps::maxLevel);
}

void GameManager::SaveIdHandSelected() {
  if (PopupShop::ins) PlayerPrefs::SetInt("idhandselected", PopupShop::ins->idSelect);
}

int32_t GameManager::LoadIdHandSelected() { return PlayerPrefs::GetInt("idhandselected", 0); }

void GameManager::VibrateOn(int milliseconds) {
  if (PlayerPrefs::GetInt("vibrate", 1) != 0) Handheld::Vibrate(milliseconds);
}

void GameManager::AddList() {
  listHandNormal.clear();
  listHandProgress.clear();
  for (Hand* h : listHand) {
    if (!h) continue;
    if (h->th == TypeHand::Money) listHandNormal.push_back(h);
    if (h->th == TypeHand::Progress) listHandProgress.push_back(h);
  }
}

}  // namespace fl
