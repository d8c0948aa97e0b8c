// The sand storm (see Trap_SandStom.h).
#include "game/traps/Trap_SandStom.h"

#include "game/flow/GameController.h"
#include "game/flow/PopupManager.h"
#include "game/level/ManagerPool.h"
#include "game/player/Player.h"
#include "game/traps/Trap.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/pool/Pool.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace fl {

void Trap_SandStom::OnStart() {
  DOKill(transform);
  transform->localScale = Vector3(scale);
}

void Trap_SandStom::Update() {
  Vector3 player;
  if (Trap::PlayerPosition(player)) DOMoveZ(transform, player.z, followTime);
}

void Trap_SandStom::OnTriggerEnter(Collider& other) {
  if (Trap::IsPunch(other)) {
    ManagerPool* mp = ManagerPool::ins;
    const Vector3 at = transform->position();
    if (mp && mp->bulletPool) mp->bulletPool->Despawn(transform);
    // Back to the pool after its second, as every short effect.
    if (mp && mp->effectPool && mp->smokeEffect)
      if (Transform* smoke = mp->AddEffect(mp->smokeEffect, at)) smoke->localScale = Vector3(smokeScale);
  }
  // Only a level in play is lost to it: a storm still blowing after the crocodile
  // fell must not open the revive screen over the win.
  const GameController* gc = GameController::ins;
  if (other.CompareTag("Player") && gc && gc->gs == GameStage::Play && PopupManager::ins) {
    TraceDeath(gc->player);
    PopupManager::ins->OpenRevive();
  }
}

void Trap_SandStom::TraceDeath(const Player* player) const {
  if (!Log::Tracing() || !player) return;
  // The death sequence, which writes "death", does not run for the storm: both
  // records come from here, so a storm's loss is counted with its cause.
  const Vector3 p = player->transform->position();
  Log::Trace("playerDeath", {{"cause", "storm"}, {"by", ClassName(*this)}, {"position", {p.x, p.y, p.z}}, {"idCube", player->idCube}});
  Log::Trace("death", {{"position", {p.x, p.y, p.z}}, {"idCube", player->idCube}, {"pos", player->pos}});
}

}  // namespace fl
