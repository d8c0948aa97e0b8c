// The progress store's stored-settings operations.
#include "game/flow/GameManager.h"

#include "game/level/CreateaMaps.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/Device.h"
#include "platform/storage/SettingsStore.h"

namespace fl {

void GameManager::Awake() {
  // A second store (a reloaded scene's) removes itself; the first one stays.
  if (ins && ins != this) {
    gameObject->scene().Destroy(gameObject);
    return;
  }
  ins = this;
}

void GameManager::OnDestroy() {
  if (ins == this) ins = nullptr;
}

void GameManager::SaveLevel() {
  if (CreateaMaps::ins) PlayerPrefs::SetInt("level", CreateaMaps::ins->level);
}

void GameManager::LoadLevel() {
  if (CreateaMaps::ins) CreateaMaps::ins->level = PlayerPrefs::GetInt("level", 1);
}

int32_t GameManager::LoadIdHandSelected() { return PlayerPrefs::GetInt("idhandselected", 0); }

void GameManager::VibrateOn() {
  if (PlayerPrefs::GetInt("vibrate", 1) != 0) Handheld::Vibrate();
}

}  // namespace fl
