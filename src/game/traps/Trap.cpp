// The steps every trap kind shares: punches, the sound setting, effects, removal.
#include "game/traps/Trap.h"

#include "game/audio/AudioManager.h"
#include "game/flow/GameController.h"
#include "game/level/ManagerPool.h"
#include "game/player/Player.h"
#include "platform/physics/Collider.h"
#include "platform/pool/Pool.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/Tween.h"

namespace fl {

// Answers the trap kinds' questions from the collider's tag, the stored settings and the game
// controller, and acts on the trap's own transform for pausing, effects and removal. Without a
// controller the checks that need it answer false, and without a pool manager removal and effects
// do nothing.
bool Trap::IsPunch(const Collider& other) { return other.CompareTag("NamDam"); }

float Trap::VolumeBySound() { return PlayerPrefs::GetInt("sound", 1) != 0 ? 1.0f : 0.0f; }

bool Trap::PlayerPosition(Vector3& out) {
  GameController* gc = GameController::ins;
  if (!gc || !gc->player) return false;
  out = gc->player->transform->position();
  return true;
}

bool Trap::Holding() {
  const GameController* gc = GameController::ins;
  return gc && gc->gs == GameStage::Wait;
}

bool Trap::Hold() {
  const bool holding = Holding();
  // Only a change against `held` touches the moves, so a wait of many frames pauses them once and
  // its end plays them once.
  if (holding != held) {
    held = holding;
    if (holding)
      DOPause(transform);
    else
      DOPlay(transform);
  }
  return holding;
}

void Trap::Remove() {
  if (ManagerPool::ins && ManagerPool::ins->trapPool) ManagerPool::ins->trapPool->Despawn(transform);
}

void Trap::EffectHere(const Template* ManagerPool::*effect) {
  if (ManagerPool::ins) ManagerPool::ins->AddEffect(ManagerPool::ins->*effect, transform->position());
}

}  // namespace fl
