// Developer shortcuts.
#include "content/DeveloperKeys.h"

#include "game/ads/ManagerAds.h"
#include "game/audio/AudioManager.h"
#include "game/audio/NameSounds.h"
#include "game/flow/GameController.h"
#include "game/player/HitPlayer.h"
#include "game/player/Player.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"

namespace fl {

void DeveloperKeys::Update() {
  // The ad manager's requests without placement, as a test scene of ads would make them.
  if (ManagerAds* ads = ManagerAds::Ins) {
    if (Input::GetKeyDown("V"))
      ads->ShowRewardedVideo([](bool earned) { Debug::Log(std::string("developer: reward ") + (earned ? "earned" : "not earned")); });
    if (Input::GetKeyDown("F")) ads->ShowInterstitial([] { Debug::Log("developer: interstitial closed"); });
    if (Input::GetKeyDown("B")) ads->ShowBanner();
  }
  GameController* gc = GameController::ins;
  // W wins the level being played, K kills the player where it stands: the
  // screens that follow can be looked at without playing up to them.
  if (Input::GetKeyDown("W") && gc && gc->gs == GameStage::Play) {
    Debug::Log("developer: win");
    gc->Win();
  }
  if (Input::GetKeyDown("K") && gc && gc->gs == GameStage::Play && gc->player && !gc->player->isDead)
    if (auto* body = gc->player->GetComponent<HitPlayer>()) {
      Debug::Log("developer: death");
      body->Die("developer", "K");
    }
  if (!Input::GetKeyDown("N") || !AudioManager::instance) return;
  const char* name = NameSounds::all[static_cast<size_t>(nextSound) % NameSounds::all.size()];
  nextSound = (nextSound + 1) % static_cast<int>(NameSounds::all.size());
  Debug::Log(std::string("developer: sound ") + name);
  AudioManager::instance->PlayOther(name);
}

void CreateDeveloperKeys(Scene& scene) { scene.CreateGameObject("DeveloperKeys")->AddComponent<DeveloperKeys>(); }

}  // namespace fl
